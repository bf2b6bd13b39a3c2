# The include check itself: a tree whose includes run down passes, and each
# include that runs up fails the check with the file and the rule named, however
# the include is spelt. The order carries print/, which no fixture has, so a
# listed folder may be missing and listing one is all it takes to check it.
# Run as: cmake -DCHECK=<tools/check_layers.cmake> -DWORK=<scratch dir> -P this file
cmake_minimum_required(VERSION 3.25)
set(order kit,services,dialogs,editor,codegen,print,menus,shell)
file(REMOVE_RECURSE "${WORK}")

# Each entry is file=include, the include as written after #include.
function(write_tree)
  file(REMOVE_RECURSE "${WORK}")
  foreach(entry IN LISTS ARGN)
    string(FIND "${entry}" "=" at)
    string(SUBSTRING "${entry}" 0 ${at} path)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${entry}" ${at} -1 include)
    file(WRITE "${WORK}/${path}" "// scratch\n#include ${include}\n#include <cstdio>\n")
  endforeach()
endfunction()

function(run_check out_result out_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK} -DLAYERS=${order} -P "${CHECK}"
                  RESULT_VARIABLE result ERROR_VARIABLE text OUTPUT_VARIABLE ignored)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

# Every layer using the one below it in each spelling, the kit only itself
# (also from a subfolder), tests anything.
write_tree("kit/a.cpp=\"kit/kit.h\"" "kit/sub/a2.h=\"../kit.h\"" "services/b.cpp=<kit/kit.h>"
           "dialogs/c.h=\"../services/b.h\"" "editor/d.cpp=\"./../dialogs/c.h\""
           "codegen/e.cpp=\"editor/d.h\"" "menus/f.cpp=<codegen/e.h>" "shell/g.cpp=\"menus/f.h\""
           "shell/g2.cpp=\"g.h\"" "tests/h.cpp=\"../shell/g.h\"")
run_check(result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a tree of downward includes was refused:\n${text}")
endif()

# One upward include at a time, from the bottom and from the middle, in each
# spelling: quoted, angle brackets, relative to the including file, by macro.
set(cases
    "kit/raster.cpp=\"services/screen_helpers.h\"|kit/raster.cpp includes services/screen_helpers.h: kit/ may use no other folder"
    "services/helpers.cpp=\"menus/menu_bar.h\"|services/helpers.cpp includes menus/menu_bar.h: services/ may use only kit"
    "dialogs/box.h=\"shell/main_loop.h\"|dialogs/box.h includes shell/main_loop.h: dialogs/ may use only kit, services"
    "editor/tools.cpp=\"codegen/writer.h\"|editor/tools.cpp includes codegen/writer.h: editor/ may use only kit, services, dialogs"
    "kit/raster.cpp=<shell/main_loop.h>|kit/raster.cpp includes <shell/main_loop.h>: kit/ may use no other folder"
    "dialogs/box.h=  <menus/menu_bar.h>|dialogs/box.h includes <menus/menu_bar.h>: dialogs/ may use only kit, services"
    "kit/raster.cpp=\"../shell/main_loop.h\"|kit/raster.cpp includes ../shell/main_loop.h (shell/main_loop.h): kit/ may use no other folder"
    "kit/raster.cpp=\"./../menus/x.h\"|kit/raster.cpp includes ./../menus/x.h (menus/x.h): kit/ may use no other folder"
    "kit/deep/inner.h=\"../../services/x.h\"|kit/deep/inner.h includes ../../services/x.h (services/x.h): kit/ may use no other folder"
    "editor/view.cpp=<../shell/x.h>|editor/view.cpp includes <../shell/x.h> (shell/x.h): editor/ may use only kit, services, dialogs"
    "editor/view.cpp=\"../kit/../codegen/x.h\"|editor/view.cpp includes ../kit/../codegen/x.h (codegen/x.h): editor/ may use only kit, services, dialogs"
    "codegen/writer.cpp=\"print/page.h\"|codegen/writer.cpp includes print/page.h: codegen/ may use only kit, services, dialogs, editor"
    "print/page.cpp=<menus/menu_bar.h>|print/page.cpp includes <menus/menu_bar.h>: print/ may use only kit, services, dialogs, editor, codegen"
    "kit/raster.cpp=SHELL_HEADER|kit/raster.cpp: '#include SHELL_HEADER' hides which header it includes")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 entry)
  list(GET parts 1 expected)
  write_tree("shell/main.cpp=\"menus/menu_bar.h\"" "print/page.cpp=\"codegen/e.h\"" "${entry}")
  run_check(result text)
  if(result EQUAL 0)
    message(FATAL_ERROR "the upward include ${entry} passed the check")
  endif()
  string(FIND "${text}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check of ${entry} did not say \"${expected}\" but:\n${text}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")

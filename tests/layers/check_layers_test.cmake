# The layer check itself: a tree whose includes run down passes, and each
# include that runs up fails the check with the file and the rule named.
# Run as: cmake -DCHECK=<tools/check_layers.cmake> -DWORK=<scratch dir> -P this file
file(REMOVE_RECURSE "${WORK}")

function(write_tree)
  file(REMOVE_RECURSE "${WORK}")
  foreach(entry IN LISTS ARGN)
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 path)
    list(GET parts 1 include)
    file(WRITE "${WORK}/${path}" "// scratch\n#include \"${include}\"\n#include <cstdio>\n")
  endforeach()
endfunction()

function(run_check out_result out_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${WORK} -P "${CHECK}"
                  RESULT_VARIABLE result ERROR_VARIABLE text OUTPUT_VARIABLE ignored)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

# Every layer using the one below it, the kit only itself, tests anything.
write_tree("kit/a.cpp=kit/kit.h" "services/b.cpp=kit/kit.h" "dialogs/c.h=services/b.h"
           "editor/d.cpp=dialogs/c.h" "codegen/e.cpp=editor/d.h" "menus/f.cpp=codegen/e.h"
           "shell/g.cpp=menus/f.h" "tests/h.cpp=shell/g.h")
run_check(result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a tree of downward includes was refused:\n${text}")
endif()

# One upward include at a time, from the bottom and from the middle.
set(cases
    "kit/raster.cpp=services/screen_helpers.h|kit/raster.cpp includes services/screen_helpers.h: kit/ may use no other folder"
    "services/helpers.cpp=menus/menu_bar.h|services/helpers.cpp includes menus/menu_bar.h: services/ may use only kit"
    "dialogs/box.h=shell/main_loop.h|dialogs/box.h includes shell/main_loop.h: dialogs/ may use only kit, services"
    "editor/tools.cpp=codegen/writer.h|editor/tools.cpp includes codegen/writer.h: editor/ may use only kit, services, dialogs")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 entry)
  list(GET parts 1 expected)
  write_tree("shell/main.cpp=menus/menu_bar.h" "${entry}")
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

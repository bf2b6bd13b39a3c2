# The symbol check itself, over scratch folders compiled with the project's
# compiler into one static library each: code that calls and reads only
# downward passes, even when it declares what it uses by hand; a function or
# variable of a higher folder declared by hand and used fails the check with
# both places named. print/ is listed without a folder, as a new layer would be.
# Run as: cmake -DCHECK=<tools/check_layer_symbols.cmake> -DWORK=<scratch dir>
#         -DCXX=<compiler> -DAR=<ar> -DNM=<nm> -P this file
cmake_minimum_required(VERSION 3.25)
set(order kit services dialogs editor codegen print menus shell)
file(REMOVE_RECURSE "${WORK}")

# Each fault is switched on by its macro, so every case compiles the same files.
file(WRITE "${WORK}/src/kit/low.cpp" [=[
int lowFunction() { return 1; }
inline int shared() { return 7; }
int lowShares() { return shared(); }
#ifdef CALL_UP
int highFunction();
int lowCallsUp() { return highFunction(); }
#endif
#ifdef OVERLOAD_UP
void draw(int) {}
void draw(double);
void lowDraws() { draw(2.0); }
#endif
#ifdef INLINE_UP
int highInline();
int lowUsesInline() { return highInline(); }
#endif
]=])
file(WRITE "${WORK}/src/services/mid.cpp" [=[
int lowFunction();
int midFunction() { return lowFunction() + 1; }
#ifdef READ_UP
namespace menu_state { extern int openCount; }
int midReads() { return menu_state::openCount; }
#endif
]=])
file(WRITE "${WORK}/src/menus/menu.cpp" [=[
namespace menu_state { int openCount = 3; }
]=])
file(WRITE "${WORK}/src/shell/high.cpp" [=[
int lowFunction();
int midFunction();
inline int shared() { return 7; }
inline int highInline() { return 9; }
namespace menu_state { extern int openCount; }
int highFunction() { return lowFunction() + midFunction() + shared() + highInline() + menu_state::openCount; }
void draw(double) {}
]=])

# Builds the scratch folders with the given macro and lists them for the check,
# as static libraries or (as the build lists the real tree) as CMake objects.
function(build_layers define form)
  file(REMOVE_RECURSE "${WORK}/build")
  set(list "")
  foreach(layer IN LISTS order)
    string(APPEND list "layer ${layer}\n")
    file(GLOB sources "${WORK}/src/${layer}/*.cpp")
    set(objects "")
    foreach(source IN LISTS sources)
      get_filename_component(name "${source}" NAME)
      set(object "${WORK}/build/CMakeFiles/${layer}.dir/${layer}/${name}.o")
      get_filename_component(dir "${object}" DIRECTORY)
      file(MAKE_DIRECTORY "${dir}")
      execute_process(COMMAND "${CXX}" -std=c++20 -c ${define} "${source}" -o "${object}"
                      RESULT_VARIABLE failed ERROR_VARIABLE err)
      if(failed)
        message(FATAL_ERROR "the scratch ${layer}/${name} did not compile:\n${err}")
      endif()
      list(APPEND objects "${object}")
    endforeach()
    if(objects STREQUAL "")
      continue()
    endif()
    if(form STREQUAL "objects")
      list(JOIN objects "\n" lines)
      string(APPEND list "${lines}\n")
    else()
      set(library "${WORK}/build/lib${layer}.a")
      execute_process(COMMAND "${AR}" rcs "${library}" ${objects} RESULT_VARIABLE failed)
      if(failed)
        message(FATAL_ERROR "${AR} could not make ${library}")
      endif()
      string(APPEND list "${library}\n")
    endif()
  endforeach()
  file(WRITE "${WORK}/build/objects.txt" "${list}")
endfunction()

function(run_check out_result out_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DOBJECTS=${WORK}/build/objects.txt -DNM=${NM}
                          -DROOT=${WORK}/src -P "${CHECK}"
                  RESULT_VARIABLE result ERROR_VARIABLE text OUTPUT_VARIABLE ignored)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

# Downward calls and reads, hand-declared, and an inline function shared by
# the kit and the shell.
foreach(form IN ITEMS archives objects)
  build_layers("" ${form})
  run_check(result text)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "scratch folders calling only downward were refused (${form}):\n${text}")
  endif()
endforeach()

# One upward use at a time: a function, an overload that differs only in its
# parameter, a variable from the middle, an inline function emitted only above.
set(cases
    "-DCALL_UP|archives|libkit.a(low.cpp.o) uses highFunction() [_Z12highFunctionv], defined in shell/ by libshell.a(high.cpp.o): kit/ may use no other folder"
    "-DCALL_UP|objects|kit/low.cpp uses highFunction() [_Z12highFunctionv], defined in shell/ by shell/high.cpp: kit/ may use no other folder"
    "-DOVERLOAD_UP|objects|kit/low.cpp uses draw(double) [_Z4drawd], defined in shell/"
    "-DREAD_UP|objects|services/mid.cpp uses menu_state::openCount [_ZN10menu_state9openCountE], defined in menus/ by menus/menu.cpp: services/ may use only kit"
    "-DINLINE_UP|objects|kit/low.cpp uses highInline() [_Z10highInlinev], defined in shell/")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 define)
  list(GET parts 1 form)
  list(GET parts 2 expected)
  build_layers(${define} ${form})
  run_check(result text)
  if(result EQUAL 0)
    message(FATAL_ERROR "the upward use ${define} (${form}) passed the check")
  endif()
  string(FIND "${text}" "${expected}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the check of ${define} (${form}) did not say \"${expected}\" but:\n${text}")
  endif()
endforeach()

# A folder with sources whose objects went unlisted would be checked for
# nothing; the check says so rather than pass.
build_layers("-DCALL_UP" objects)
file(READ "${WORK}/build/objects.txt" list)
string(REGEX REPLACE "[^\n]*/kit/low.cpp.o\n" "" list "${list}")
file(WRITE "${WORK}/build/objects.txt" "${list}")
run_check(result text)
string(FIND "${text}" "kit/ has sources but no objects were listed" at)
if(result EQUAL 0 OR at LESS 0)
  message(FATAL_ERROR "an unlisted kit/ was not refused:\n${text}")
endif()
file(REMOVE_RECURSE "${WORK}")

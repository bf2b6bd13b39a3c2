# Fails when compiled code of one folder calls a function or reads a variable
# that only a folder above it defines. The include check cannot see a
# declaration written by hand; the objects can: every symbol a folder's code
# leaves undefined, and some folder defines, must be defined by that folder or
# one below it. Names are compared mangled, so overloads stay apart. Weak
# definitions (inline functions, templates) count too: they are emitted in
# every object that uses them, so code that merely shares one with a folder
# above is defined at home and passes.
# Run as: cmake -DOBJECTS=<list file> -DNM=<nm> [-DROOT=<source tree>] -P this file
# The list file names the folders lowest first, each followed by its objects
# or static libraries, one a line:
#   layer kit
#   /build/CMakeFiles/kit_core.dir/kit/raster.cpp.o
#   layer services
#   ...
# A folder with nothing listed is fine (it may not exist yet); with ROOT given,
# a folder that has sources but no objects is refused, so that a change in how
# objects are found cannot quietly empty the check.
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED OBJECTS OR NOT DEFINED NM)
  message(FATAL_ERROR "check_layer_symbols: pass -DOBJECTS=<list file> -DNM=<nm>")
endif()

file(STRINGS "${OBJECTS}" entries)
set(layers "")
foreach(entry IN LISTS entries)
  if(entry MATCHES "^layer (.+)$")
    set(layer "${CMAKE_MATCH_1}")
    list(APPEND layers "${layer}")
    set(files_${layer} "")
  elseif(NOT entry STREQUAL "")
    list(APPEND files_${layer} "${entry}")
  endif()
endforeach()

# Where a symbol sits, for the report: the source of a CMake object, or the
# member of a static library.
function(place_of file out)
  if(file MATCHES "\\.dir/(.+)\\.o(bj)?$")
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  elseif(file MATCHES "^(.*):([^:/]+)$")
    get_filename_component(archive "${CMAKE_MATCH_1}" NAME)
    set(${out} "${archive}(${CMAKE_MATCH_2})" PARENT_SCOPE)
  else()
    get_filename_component(name "${file}" NAME)
    set(${out} "${name}" PARENT_SCOPE)
  endif()
endfunction()

# One pass of nm over every file: definitions record the lowest folder and the
# place defining each symbol; undefined references are kept per folder.
set(rank 0)
set(missing "")
foreach(layer IN LISTS layers)
  if(DEFINED ROOT AND files_${layer} STREQUAL "")
    file(GLOB_RECURSE sources "${ROOT}/${layer}/*.c" "${ROOT}/${layer}/*.cc" "${ROOT}/${layer}/*.cpp"
         "${ROOT}/${layer}/*.cxx")
    if(NOT sources STREQUAL "")
      string(APPEND missing "  ${layer}/ has sources but no objects were listed\n")
    endif()
  endif()
  set(refs_${layer} "")
  foreach(file IN LISTS files_${layer})
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "check_layer_symbols: ${file} is not built yet; build the project first")
    endif()
    execute_process(COMMAND "${NM}" -A -g "${file}" RESULT_VARIABLE failed OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(failed)
      message(FATAL_ERROR "check_layer_symbols: ${NM} failed on ${file}:\n${err}")
    endif()
    string(REPLACE "\n" ";" out "${out}")
    foreach(row IN LISTS out)
      if(NOT row MATCHES "^(.*):[0-9a-fA-F ]* ([A-Za-z]) ([^ ]+)$")
        continue()
      endif()
      set(where "${CMAKE_MATCH_1}")
      set(type "${CMAKE_MATCH_2}")
      set(symbol "${CMAKE_MATCH_3}")
      if(type MATCHES "^[Uvw]$")
        list(APPEND refs_${layer} "${symbol}")
        set(user "user_${layer}_${symbol}")
        if(NOT DEFINED ${user})
          set(${user} "${where}")
        endif()
      elseif(type MATCHES "^[ABCDGRSTiuVW]$")
        set(owner "owner_${symbol}")
        if(NOT DEFINED ${owner} OR ${owner} GREATER rank)
          set(${owner} ${rank})
          set(place "place_${symbol}")
          set(${place} "${where}")
        endif()
      endif()
    endforeach()
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

find_program(CXXFILT NAMES c++filt llvm-cxxfilt)
set(problems "")
set(rank 0)
foreach(layer IN LISTS layers)
  list(SUBLIST layers 0 ${rank} below)
  list(JOIN below ", " allowed)
  if(allowed STREQUAL "")
    set(allowed "no other folder")
  else()
    set(allowed "only ${allowed}")
  endif()
  list(REMOVE_DUPLICATES refs_${layer})
  foreach(symbol IN LISTS refs_${layer})
    set(owner "owner_${symbol}")
    if(NOT DEFINED ${owner} OR NOT ${owner} GREATER rank)
      continue()
    endif()
    list(GET layers ${${owner}} higher)
    set(user "user_${layer}_${symbol}")
    set(place "place_${symbol}")
    place_of("${${user}}" from)
    place_of("${${place}}" to)
    set(name "${symbol}")
    if(CXXFILT)
      execute_process(COMMAND "${CXXFILT}" "${symbol}" OUTPUT_VARIABLE name
                      OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(NOT name STREQUAL symbol)
        set(name "${name} [${symbol}]")
      endif()
    endif()
    string(APPEND problems
           "  ${from} uses ${name}, defined in ${higher}/ by ${to}: ${layer}/ may use ${allowed}\n")
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

if(NOT missing STREQUAL "")
  message(FATAL_ERROR "The symbol check would see nothing of some folders:\n${missing}")
endif()
if(NOT problems STREQUAL "")
  message(FATAL_ERROR "Compiled code uses a symbol of a folder above its own:\n${problems}")
endif()

# Refuses a relative include ("../x.h", or "./x.h") in the sources under
# ROOT: it would reach a header past the include roots of the layer rules
# (cmake/Layers.cmake), which only a "<folder>/<header>" include goes
# through. Stops with one line per offending include.
#
# Run at build time: cmake -DROOT=<folder> -P check_includes.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "check_includes.cmake needs -DROOT=<folder>")
endif()
file(GLOB_RECURSE sources LIST_DIRECTORIES false
     ${ROOT}/*.h ${ROOT}/*.hpp ${ROOT}/*.inc ${ROOT}/*.c ${ROOT}/*.cpp ${ROOT}/*.m ${ROOT}/*.mm ${ROOT}/*.in)
list(SORT sources)
set(refused "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*(include|import)[ \t]*[\"<]\\.\\.?/")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH shown ${ROOT} ${source})
    string(STRIP "${line}" line)
    string(APPEND refused "\n  ${shown}: ${line}")
  endforeach()
endforeach()
if(refused)
  message(FATAL_ERROR "relative includes are refused; include \"<folder>/<header>\" instead:${refused}")
endif()

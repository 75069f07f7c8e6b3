# Writes text files (the bridge's .js files, the shell's page templates) into
# a C++ header and source as string constants, one per file, named after the
# file ("drag_region.js" becomes lexora::bridge::embedded::drag_region).
#
# Run at build time: cmake -DOUTPUT_DIR=... -DSCRIPTS=a.js;b.js -P embed_scripts.cmake
# Optional: -DLIBRARY=shell -DBASENAME=embedded_pages (default: bridge,
# embedded_scripts) name the namespace lexora::LIBRARY::embedded and the
# files OUTPUT_DIR/BASENAME.h and .cpp, included as "LIBRARY/BASENAME.h".
# -DWIRE_NAMES=src/base/wire_names.h fills each "__WIRE_<Name>__" of the
# files with the value of `inline constexpr char <Name>[] = "<value>";` of
# that header; a placeholder the header does not name stops the build.

cmake_minimum_required(VERSION 3.25)

if(NOT LIBRARY)
  set(LIBRARY bridge)
endif()
if(NOT BASENAME)
  set(BASENAME embedded_scripts)
endif()
set(delimiter "lexora_js")
set(header "#pragma once\n// Generated at build time from the files it names. Do not edit.\n\n#include <string_view>\n\nnamespace lexora::${LIBRARY}::embedded {\n\n")
set(source "// Generated at build time. Do not edit.\n\n#include \"${LIBRARY}/${BASENAME}.h\"\n\nnamespace lexora::${LIBRARY}::embedded {\n\n")
set(wire_names "")
if(WIRE_NAMES)
  file(STRINGS "${WIRE_NAMES}" wire_lines REGEX "^inline constexpr char [A-Za-z]+\\[\\] = \"")
  foreach(line IN LISTS wire_lines)
    # A comment's ";" splits a line into list items; the first holds the name.
    if(NOT line MATCHES "^inline constexpr char ([A-Za-z]+)\\[\\] = \"([^\"]*)\"")
      continue()
    endif()
    set(wire_name "${CMAKE_MATCH_1}")
    set(wire_value "${CMAKE_MATCH_2}")
    if(NOT wire_value MATCHES "^[A-Za-z0-9_.:/|-]+$")
      message(FATAL_ERROR "${WIRE_NAMES}: the value of ${wire_name} may hold letters, digits and -_.:/| only")
    endif()
    list(APPEND wire_names ${wire_name})
    set(wire_value_${wire_name} "${wire_value}")
  endforeach()
endif()

foreach(script IN LISTS SCRIPTS)
  get_filename_component(name "${script}" NAME_WE)
  file(READ "${script}" text)
  foreach(wire_name IN LISTS wire_names)
    string(REPLACE "__WIRE_${wire_name}__" "${wire_value_${wire_name}}" text "${text}")
  endforeach()
  string(REGEX MATCH "__WIRE_[A-Za-z0-9_]*__" unknown "${text}")
  if(unknown)
    message(FATAL_ERROR "${script}: ${unknown} names no wire name of ${WIRE_NAMES}")
  endif()
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${script} contains the raw-string delimiter )${delimiter}\"")
  endif()
  string(APPEND header "extern const std::string_view ${name};\n")
  string(APPEND source "const std::string_view ${name} = R\"${delimiter}(${text})${delimiter}\";\n\n")
endforeach()
string(APPEND header "\n}  // namespace lexora::${LIBRARY}::embedded\n")
string(APPEND source "}  // namespace lexora::${LIBRARY}::embedded\n")

# Only rewrite what changed, so that an unchanged script rebuilds nothing.
function(write_if_changed path text)
  set(old "")
  if(EXISTS "${path}")
    file(READ "${path}" old)
  endif()
  if(NOT old STREQUAL text)
    file(WRITE "${path}" "${text}")
  endif()
endfunction()
write_if_changed("${OUTPUT_DIR}/${BASENAME}.h" "${header}")
write_if_changed("${OUTPUT_DIR}/${BASENAME}.cpp" "${source}")

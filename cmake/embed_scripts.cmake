# Writes a folder's .js files into a C++ header and source as string
# constants, one per file, named after the file ("drag_region.js" becomes
# lexora::<layer>::embedded::drag_region); the header is <layer>/embedded_scripts.h.
#
# Run at build time: cmake -DOUTPUT_DIR=... -DLAYER=bridge -DSCRIPTS=a.js;b.js -P embed_scripts.cmake

cmake_minimum_required(VERSION 3.25)

set(delimiter "lexora_js")
set(header "#pragma once\n// Generated from src/${LAYER}/scripts/*.js at build time. Do not edit.\n\n#include <string_view>\n\nnamespace lexora::${LAYER}::embedded {\n\n")
set(source "// Generated from src/${LAYER}/scripts/*.js at build time. Do not edit.\n\n#include \"${LAYER}/embedded_scripts.h\"\n\nnamespace lexora::${LAYER}::embedded {\n\n")
foreach(script IN LISTS SCRIPTS)
  get_filename_component(name "${script}" NAME_WE)
  file(READ "${script}" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${script} contains the raw-string delimiter )${delimiter}\"")
  endif()
  string(APPEND header "extern const std::string_view ${name};\n")
  string(APPEND source "const std::string_view ${name} = R\"${delimiter}(${text})${delimiter}\";\n\n")
endforeach()
string(APPEND header "\n}  // namespace lexora::${LAYER}::embedded\n")
string(APPEND source "}  // namespace lexora::${LAYER}::embedded\n")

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
write_if_changed("${OUTPUT_DIR}/embedded_scripts.h" "${header}")
write_if_changed("${OUTPUT_DIR}/embedded_scripts.cpp" "${source}")

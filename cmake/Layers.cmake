# One library per source folder, and a build that refuses an include across
# an arrow it does not draw.
#
# A library's headers are not reached through src/: each library has an
# include root of its own, ${CMAKE_BINARY_DIR}/layers/<library>, holding
# <folder>/<header> links to the headers (.h, .inc) of its folder and of the
# subfolders it names as its own (<folder>/<subfolder>/<header>); any other
# subfolder is another library's and is not linked.
# A library sees that root only when it links the library, so an include of
# a header from a library it does not link finds no file and fails to build.

# Gives `target` its include root, with links to the headers of
# src/<folder>/*.h and of src/<folder>/<subfolder>/*.h for each of
# `SUBFOLDERS`, PUBLIC (INTERFACE for an interface library).
function(lexora_layer_headers target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SUBFOLDERS")
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  set(dirs ${folder})
  foreach(subfolder IN LISTS arg_SUBFOLDERS)
    list(APPEND dirs ${folder}/${subfolder})
  endforeach()
  foreach(dir IN LISTS dirs)
    file(MAKE_DIRECTORY ${root}/${dir})
    file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.h ${PROJECT_SOURCE_DIR}/src/${dir}/*.inc)
    foreach(header IN LISTS headers)
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${dir}/${name} SYMBOLIC)
    endforeach()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
  set_property(TARGET ${target} PROPERTY LEXORA_LAYER_ROOT ${root}/${folder})
endfunction()

# A static library of the .cpp files of src/<folder> and of its own
# `SUBFOLDERS`, with its include root, linked PUBLIC with `DEPENDS` (the
# arrows it may follow).
function(lexora_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SUBFOLDERS;DEPENDS")
  set(patterns ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(subfolder IN LISTS arg_SUBFOLDERS)
    list(APPEND patterns ${PROJECT_SOURCE_DIR}/src/${folder}/${subfolder}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  add_library(${target} STATIC ${sources})
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${LEXORA_WARNINGS}>)
  lexora_layer_headers(${target} ${folder} SUBFOLDERS ${arg_SUBFOLDERS})
  target_link_libraries(${target} PUBLIC ${arg_DEPENDS})
endfunction()

# Embeds src/<layer>/scripts/*.js into `target` as string constants of
# lexora::<layer>::embedded, declared in "<layer>/embedded_scripts.h" (put in
# the target's include root). The page scripts stay .js files that can be
# read, linted and tested as JavaScript.
function(lexora_embed_scripts target layer)
  file(GLOB scripts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${layer}/scripts/*.js)
  list(SORT scripts)
  set(output_dir ${CMAKE_BINARY_DIR}/layers/${target}/${layer})
  set(outputs ${output_dir}/embedded_scripts.h ${output_dir}/embedded_scripts.cpp)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT_DIR=${output_dir} -DLIBRARY=${layer} "-DSCRIPTS=${scripts}"
            -P ${PROJECT_SOURCE_DIR}/cmake/embed_scripts.cmake
    DEPENDS ${scripts} ${PROJECT_SOURCE_DIR}/cmake/embed_scripts.cmake
    COMMENT "Embedding the ${layer} scripts"
    VERBATIM)
  add_custom_target(${target}_embedded_scripts DEPENDS ${outputs})
  add_dependencies(${target} ${target}_embedded_scripts)
  target_sources(${target} PRIVATE ${output_dir}/embedded_scripts.cpp)
endfunction()

# The layers of the code, each a static library of its own that links only to
# the layers below it. A layer's headers are reached as "layer/file.h" through
# a folder of the build that holds a link to that layer alone, so a file can
# include only what its own layer and the layers below it offer: an include
# that reaches upward fails to compile.
#
#   velmora_layer(<target> <folder> [DEPENDS <targets>...])
#
# Takes every .cpp file under <folder>; the files of the other system stay out
# (*_posix.cpp on Windows, *_windows.cpp elsewhere).
function(velmora_layer_include_dir target folder)
  set(dir ${CMAKE_BINARY_DIR}/layers/${target})
  get_filename_component(name ${folder} NAME)
  file(MAKE_DIRECTORY ${dir})
  if(NOT EXISTS ${dir}/${name})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${dir}/${name} SYMBOLIC)
  endif()
  set(${target}_INCLUDE_DIR ${dir} PARENT_SCOPE)
endfunction()

function(velmora_layer target folder)
  cmake_parse_arguments(LAYER "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_windows\\.cpp$")
  endif()
  add_library(${target} STATIC ${sources})
  velmora_layer_include_dir(${target} ${folder})
  target_include_directories(${target} PUBLIC ${${target}_INCLUDE_DIR})
  target_link_libraries(${target} PUBLIC ${LAYER_DEPENDS})
endfunction()

# Helpers shared by the project's CMake files.

# Every generator or copy step that writes into the built asset folder adds itself here.
add_custom_target(tolvane_assets ALL)

# A static library from every .cpp under DIR (an empty one until sources appear).
function(tolvane_glob_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/_[^/]*$")
  if(NOT sources)
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${stub} "")
    set(sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
endfunction()

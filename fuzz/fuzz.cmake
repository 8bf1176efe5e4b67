# Included by the "fuzz" preset at the top-level project() call: adds the fuzz targets once the tree is configured.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL include ${CMAKE_SOURCE_DIR}/fuzz/CMakeLists.txt)

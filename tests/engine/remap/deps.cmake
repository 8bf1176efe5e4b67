# The remapping screen's test reads the shipped label set from the source tree.
target_compile_definitions(${target} PRIVATE TESSALON_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TESSALON_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}")

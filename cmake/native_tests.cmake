include(GoogleTest)

# Every native test executable, for a build of the tests alone.
add_custom_target(native_tests)

# quillary_native_tests(FOLDER SOURCES... LIBRARIES...): the tests of
# tests/native/FOLDER as one executable, FOLDER_tests, labelled with
# the folder's name (ctest -L FOLDER runs them). Every test case has the same
# time limit, so a hung one fails instead of holding the run. Set in the
# variable quillary_tests for the folder to add definitions or sources.
function(quillary_native_tests folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  set(target ${folder}_tests)
  add_executable(${target} ${arg_SOURCES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/native/support)
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES} GTest::gtest_main)
  if(NOT WIN32)
    gtest_discover_tests(${target} PROPERTIES LABELS ${folder} TIMEOUT 60)
  endif()
  add_dependencies(native_tests ${target})
  set(quillary_tests ${target} PARENT_SCOPE)
endfunction()

# Printing in the real window under Xvfb: paper, orientation and footer of a printed report.
add_executable(print_test print_test.cpp)
target_link_libraries(print_test PRIVATE web_view_test_support GTest::gtest_main nlohmann_json::nlohmann_json)
target_compile_definitions(print_test PRIVATE PRINT_PAGE_DIR="${CMAKE_CURRENT_SOURCE_DIR}/print")
add_test(NAME window_print
  COMMAND xvfb-run -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:print_test>)
set_tests_properties(window_print PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)

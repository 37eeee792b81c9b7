# The shell in the real window under a virtual display (start page, new project, close request).
add_executable(shell_smoke_test shell-smoke-test.cpp web_view_test_main.cpp)
target_link_libraries(shell_smoke_test PRIVATE web_view_test_support GTest::gtest)
add_test(NAME shell_smoke
  COMMAND xvfb-run -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:shell_smoke_test>)
set_tests_properties(shell_smoke PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)

# The BIM module's 3-D view in the real window under a virtual display (WebGL on the software renderer).
add_executable(bim_viewer_test bim-viewer-test.cpp web_view_test_main.cpp)
target_link_libraries(bim_viewer_test PRIVATE web_view_test_support GTest::gtest)
target_compile_definitions(bim_viewer_test PRIVATE V3D_PROBE="${CMAKE_CURRENT_SOURCE_DIR}/../e2e/bim/v3d-probe.js")
add_test(NAME bim_viewer
  COMMAND xvfb-run -a -s "-screen 0 1600x1000x24" $<TARGET_FILE:bim_viewer_test>)
set_tests_properties(bim_viewer PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)

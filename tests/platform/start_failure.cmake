# Runs the program with no display at all and expects the start-up failure message.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY ${PROGRAM}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 30)
if(status EQUAL 0)
  message(FATAL_ERROR "the program exited with 0 without a display")
endif()
if(NOT err STREQUAL "gagal menjalankan aplikasi Tarumesa\n")
  message(FATAL_ERROR "unexpected standard error: [${err}]")
endif()

# Runs PROGRAM (its tests get a limit of 1 s) and checks that the test that never ends failed the
# run at its limit: a failure status, the test named as timed out, the place where each of its
# threads waits, and no test run after it. WITH_GDB: the stacks come from gdb, else from the
# threads' own backtraces.
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
set(expected "Watchdog.EndsTheRunOfATestThatNeverEnds timed out after 1 s" "OK . Watchdog.LetsATestWithinItsLimitPass")
if(WITH_GDB)
  # Both threads of the test, by the functions they wait in. With line tables only, gdb names
  # the test body without its class, so the body is known by its source file.
  list(APPEND expected "WaitsForEver \\(\\)" "TestBody \\([^)]*\\) at [^\n]*StuckTest\\.cpp:")
else()
  list(APPEND expected "gdb could not show the stacks" "the watchdog" "watchdog_tests\\(")
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "the run of a test that never ends passed")
endif()
foreach(pattern IN LISTS expected)
  if(NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "the output lacks \"${pattern}\"")
  endif()
endforeach()
if(output MATCHES "RunsNoTestAfterTheOneThatTimedOut")
  message(FATAL_ERROR "a test ran after the one that timed out")
endif()

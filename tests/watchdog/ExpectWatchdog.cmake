# Runs one case of PROGRAM (its stretches get a limit of 1 s) and checks what the watchdog made of
# it: the status, the verdict that names what hung, and the stacks of its threads, each frame by
# its function and place, however they were taken.
#   CASE: which run (below); TRACER: a program that runs another under ptrace; NO_GDB_PATH: a
#   PATH with sh, timeout and addr2line and no gdb; GDB_FOLDERS: the folder of the folders whose
#   gdb misbehaves: the real one that stalls once attached (stalled_gdb) or is cut off by its
#   bound and goes on (quitting_gdb), and the fakes (FakeGdb.sh.in: crashing_gdb, slow_gdb,
#   failing_backtrace_gdb, flooding_gdb); DEAF_ADDR2LINE_PATH: a PATH with sh and timeout, no gdb,
#   and an addr2line that never answers.
set(command "${PROGRAM}")
set(directory "${CMAKE_CURRENT_BINARY_DIR}") # script mode: where ctest runs it
set(status fail)
set(refused "")
# Well below ctest's limit, so that a run that hangs even so shows what it printed.
set(limit 240)
# (No brackets but balanced ones: an unbalanced one would keep a list from splitting.)
# The stuck thread's frame and, where the test body waits, the body's, named with their places.
set(stuck "WaitsForEver[^\n]*StuckTest\\.cpp:[0-9]+")
set(body "TestBody[^\n]*StuckTest\\.cpp:[0-9]+")
# The most that a report may hold: gdb's output is cut at 8 MiB.
set(largest 10485760)
set(never_ends "Watchdog.EndsTheRunOfATestThatNeverEnds timed out after 1 s" "OK . Watchdog.LetsATestWithinItsLimitPass"
    "${stuck}" "${body}")
if(CASE STREQUAL "test_that_never_ends")
  set(filter "Watchdog.*")
  set(expected ${never_ends})
  set(refused "RunsNoTestAfterTheOneThatTimedOut")
elseif(CASE STREQUAL "without_gdb")
  set(filter "Watchdog.*")
  set(ENV{PATH} "${NO_GDB_PATH}")
  # timeout's own word that gdb is missing, among what gdb's run printed, in its own language.
  set(ENV{LC_ALL} C)
  set(expected ${never_ends} "failed to run command" "gdb could not show the stacks" "the watchdog")
  set(refused "RunsNoTestAfterTheOneThatTimedOut")
elseif(CASE STREQUAL "under_a_tracer")
  # gdb cannot attach to a process that is traced already: the threads show their own stacks.
  # Started by a relative path, the program must still be found for its frames' names.
  get_filename_component(directory "${PROGRAM}" DIRECTORY)
  get_filename_component(name "${PROGRAM}" NAME)
  set(command "${TRACER}" "./${name}")
  set(filter "Watchdog.*")
  set(expected ${never_ends} "gdb could not show the stacks" "the watchdog")
  set(refused "RunsNoTestAfterTheOneThatTimedOut")
elseif(CASE STREQUAL "stalled_gdb")
  # gdb is bounded by what it cannot stop; then the threads show their own stacks.
  set(filter "Watchdog.*")
  set(ENV{PATH} "${GDB_FOLDERS}/stalled_gdb:$ENV{PATH}")
  set(expected ${never_ends} "gdb could not show the stacks")
  set(refused "RunsNoTestAfterTheOneThatTimedOut")
elseif(CASE STREQUAL "gdb_cut_off")
  # A gdb cut off in the middle of its commands goes on to say it was attached: its stacks are
  # cut short, and the threads show their own.
  set(filter "Watchdog.*")
  set(ENV{PATH} "${GDB_FOLDERS}/quitting_gdb:$ENV{PATH}")
  set(expected ${never_ends} "gdb could not show the stacks")
  set(refused "RunsNoTestAfterTheOneThatTimedOut")
elseif(CASE STREQUAL "gdb_crashes_after_printing")
  # The stacks gdb printed count, whatever became of it after: they are shown once.
  set(filter "Watchdog.*")
  set(ENV{PATH} "${GDB_FOLDERS}/crashing_gdb:$ENV{PATH}")
  set(expected "Watchdog.EndsTheRunOfATestThatNeverEnds timed out after 1 s" "ShownByTheCrashingGdb")
  set(refused "RunsNoTestAfterTheOneThatTimedOut" "gdb could not show the stacks"
      "ShownByTheCrashingGdb.*ShownByTheCrashingGdb")
elseif(CASE STREQUAL "slow_gdb")
  # gdb needs longer than the limit of 1 s: it gets its own bound, its stacks count, and the
  # threads are not asked for theirs.
  set(filter "Watchdog.*")
  set(ENV{PATH} "${GDB_FOLDERS}/slow_gdb:$ENV{PATH}")
  set(expected "Watchdog.EndsTheRunOfATestThatNeverEnds timed out after 1 s" "ShownByASlowGdb")
  set(refused "RunsNoTestAfterTheOneThatTimedOut" "gdb could not show the stacks")
elseif(CASE STREQUAL "gdb_backtrace_fails")
  # gdb attached and printed its marker, but one thread's backtrace failed: the threads show
  # their own stacks.
  set(filter "Watchdog.*")
  set(ENV{PATH} "${GDB_FOLDERS}/failing_backtrace_gdb:$ENV{PATH}")
  set(expected ${never_ends} "ShownBeforeTheFailure" "gdb could not show the stacks")
  set(refused "RunsNoTestAfterTheOneThatTimedOut")
elseif(CASE STREQUAL "gdb_floods")
  # What is kept of gdb's output is bounded, and says so; the threads show their own stacks.
  set(filter "Watchdog.*")
  set(ENV{PATH} "${GDB_FOLDERS}/flooding_gdb:$ENV{PATH}")
  set(expected ${never_ends} "gdb's output was cut off at 8 MiB" "gdb could not show the stacks")
  set(refused "RunsNoTestAfterTheOneThatTimedOut")
elseif(CASE STREQUAL "damaged_process")
  # The stuck test has used up its descriptors, ignored SIGCHLD and made the run's stderr
  # non-blocking before replacing it with /dev/null: the whole report still reaches the run's
  # stderr, with every frame named by addr2line.
  set(filter "DamagedProcess.*")
  set(ENV{PATH} "${NO_GDB_PATH}")
  set(expected "DamagedProcess.WaitsWithItsStderrReplacedAndItsDescriptorsUsedUp timed out after 1 s; where"
      "gdb could not show the stacks" "${stuck}" "${body}")
elseif(CASE STREQUAL "stuck_in_the_loader")
  # The test's thread holds the loader's lock for ever: the threads' own stacks are taken and
  # named without it.
  set(filter "StuckLoader.*")
  set(ENV{PATH} "${NO_GDB_PATH}")
  set(expected "StuckLoader.WaitsInALibrarysConstructor timed out after 1 s" "gdb could not show the stacks"
      "WaitsWhileLoaded[^\n]*StuckLibrary\\.cpp:[0-9]+" "${body}")
elseif(CASE STREQUAL "deaf_threads_and_addr2line")
  # Threads that block the signal are not asked, but the body, which blocks it while it runs
  # until the watchdog has asked another thread, is looked at again and asked; an addr2line that
  # never answers is given up: the body is named by its symbol, without its line. The fallback
  # ends within 40 s, and with gdb missing nothing comes before it: 90 s leaves room for a loaded
  # machine's start (on one CPU beside 40 busy loops the whole run took up to 66 s), and breaks
  # when addr2line's runs, one for each of the three modules here, are bounded one after another.
  set(filter "StuckAmongDeafThreads.*")
  set(limit 90)
  set(ENV{PATH} "${DEAF_ADDR2LINE_PATH}")
  set(ENV{TARVIX_WATCHDOG_DEAF_THREADS} 100)
  set(expected "StuckAmongDeafThreads.WaitsBesideThreadsThatBlockEverySignal timed out after 1 s"
      "gdb could not show the stacks" "blocks the signal" "TestBody\\(\\)\\+0x[0-9a-f]+ \\(watchdog_tests\\+0x")
elseif(CASE STREQUAL "suite_set_up")
  set(filter "StuckSuiteSetUp.*")
  set(expected "StuckSuiteSetUp's set-up \\(SetUpTestSuite\\) timed out after 1 s" "${stuck}")
  set(refused "ran after a set-up")
elseif(CASE STREQUAL "end_of_run")
  set(filter "StuckExit.*")
  set(expected "PASSED  . 1 test" "the end of the run \\(after the last test\\) timed out after 1 s" "${stuck}")
elseif(CASE STREQUAL "limit_of_a_year")
  # "Never", in seconds beyond what the clock holds: cut to a year, and the tests pass.
  set(ENV{TARVIX_TEST_TIMEOUT_S} 10000000000)
  set(filter "Watchdog.LetsATestWithinItsLimitPass:WatchdogLimit.*")
  set(status pass)
  set(expected "TARVIX_TEST_TIMEOUT_S=10000000000 is more than a year" "PASSED  . 2 tests")
else()
  message(FATAL_ERROR "no case ${CASE}")
endif()

execute_process(COMMAND ${command} --gtest_filter=${filter} WORKING_DIRECTORY "${directory}" TIMEOUT ${limit}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
string(LENGTH "${output}" size)
if(size GREATER 262144)
  string(SUBSTRING "${output}" 0 65536 head)
  math(EXPR from "${size} - 131072")
  string(SUBSTRING "${output}" ${from} -1 tail)
  message("${head}\n... (${size} bytes in all) ...\n${tail}")
else()
  message("${output}")
endif()
if(result MATCHES "timeout")
  message(FATAL_ERROR "the run did not end: ${result}")
endif()
if(status STREQUAL "fail" AND result EQUAL 0)
  message(FATAL_ERROR "the run passed")
elseif(status STREQUAL "pass" AND NOT result EQUAL 0)
  message(FATAL_ERROR "the run failed: ${result}")
endif()
if(size GREATER largest)
  message(FATAL_ERROR "the output holds ${size} bytes")
endif()
# A failed run ends with the verdict, after the stacks.
if(status STREQUAL "fail")
  list(APPEND expected "timed out after 1 s\n$")
endif()
foreach(pattern IN LISTS expected)
  if(NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "the output lacks \"${pattern}\"")
  endif()
endforeach()
foreach(pattern IN LISTS refused)
  if(output MATCHES "${pattern}")
    message(FATAL_ERROR "the output has \"${pattern}\"")
  endif()
endforeach()

#!/bin/bash
# Runs the Windows unit tests that need a console inside a pseudo-terminal,
# where Wine gives the program one (run by ctest, they skip for want of
# it). Fails when a test fails, is skipped, or none ran.
#
#   run_in_console.sh RESULT.json FILTER COMMAND...
#
# COMMAND runs the test program under Wine, with the pty as its standard
# handles; RESULT.json is where GoogleTest writes its results, as a Unix path
# (it is handed to the program on drive Z:). Wine now and then ends a start
# before the program ran: a run that left no results is tried again, at most
# three times in all.
set -u
result=$1
filter=$2
shift 2
rm -f "$result"
printf -v command '%q ' "$@" "--gtest_filter=$filter" "--gtest_output=json:Z:$result"
# The pty's screen is Wine's console output, control sequences and all; the
# results come from the file.
for try in 1 2 3; do
  script -qec "$command" /dev/null >/dev/null 2>&1 </dev/null
  status=$?
  [ -s "$result" ] && break
  echo "run_in_console: no results from try $try (status $status)"
done
[ -s "$result" ] || exit 1
tests=$(grep -o '"tests": *[0-9]*' "$result" | head -n 1 | grep -o '[0-9]*$')
failures=$(grep -o '"failures": *[0-9]*' "$result" | head -n 1 | grep -o '[0-9]*$')
skipped=$(grep -c '"result": *"SKIPPED"' "$result")
echo "run_in_console: $tests tests, $failures failed, $skipped skipped (status $status)"
grep -B2 -A8 '"failures": *\[' "$result" | grep '"failure"' || true
[ "$status" -eq 0 ] && [ "${tests:-0}" -gt 0 ] && [ "${failures:-1}" -eq 0 ] && [ "$skipped" -eq 0 ]

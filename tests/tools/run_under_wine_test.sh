#!/bin/sh
# tools/run-under-wine against a stand-in for Wine: a start that ends at once,
# failing and silent, is tried again (three tries at most); a program that
# printed anything is never run again, and its output and status pass on.
set -u
runner="$1"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

# The stand-in fails silently on its first $SILENT_STARTS calls, then prints
# $OUT on stdout and $ERR on stderr and ends with $STATUS.
cat > "$work/wine" <<'STANDIN'
#!/bin/sh
calls=$(cat "$CALLS" 2>/dev/null || echo 0)
calls=$((calls + 1))
echo "$calls" > "$CALLS"
[ "$calls" -le "$SILENT_STARTS" ] && exit 3
[ -n "$OUT" ] && echo "$OUT"
[ -n "$ERR" ] && echo "$ERR" >&2
exit "$STATUS"
STANDIN
chmod +x "$work/wine"

# check NAME SILENT_STARTS OUT ERR STATUS WANT_STATUS WANT_CALLS WANT_OUT
check() {
  rm -f "$work/calls"
  out=$(CALLS="$work/calls" SILENT_STARTS="$2" OUT="$3" ERR="$4" STATUS="$5" KK_WINE="$work/wine" \
    "$runner" a.exe --x 2>"$work/err")
  status=$?
  calls=$(cat "$work/calls")
  if [ "$status" != "$6" ] || [ "$calls" != "$7" ] || [ "$out" != "$8" ]; then
    echo "FAILED $1: status $status (want $6), calls $calls (want $7), stdout '$out' (want '$8')"
    failures=$((failures + 1))
  fi
}

check "a silent failed start is tried again" 1 "ran" "" 0 0 2 "ran"
check "two silent failed starts, then it runs" 2 "ran" "" 0 0 3 "ran"
check "three silent failed starts end with the last status" 5 "" "" 0 3 3 ""
check "a failing program that printed runs once" 0 "Failure" "" 1 1 1 "Failure"
check "a failing program that printed on stderr only runs once" 0 "" "oops" 1 1 1 ""
check "a silent success runs once" 0 "" "" 0 0 1 ""

# Its stderr reaches the caller, and a retry is said there.
rm -f "$work/calls"
CALLS="$work/calls" SILENT_STARTS=1 OUT="" ERR="oops" STATUS=0 KK_WINE="$work/wine" \
  "$runner" a.exe 2>"$work/err" >/dev/null
grep -q "oops" "$work/err" || { echo "FAILED: the program's stderr is lost"; failures=$((failures + 1)); }
grep -q "try 2 of 3" "$work/err" || { echo "FAILED: the retry is not said"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "run-under-wine: all cases pass"
exit "$failures"

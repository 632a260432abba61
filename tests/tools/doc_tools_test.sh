#!/bin/sh
# tools/check-docs and tools/make-readme-txt on a small tree of their own:
# an example whose output went stale fails and is named, `echo $?` sees the
# status of the command before it, Windows blocks run as their POSIX
# counterparts, a German page runs in German; the Windows text takes the
# marked parts, underlines headings, lays out table rows within 78 columns
# and fails on a part that is missing.
set -u
tools="$1"
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# A tree as the tools expect it, with a stand-in program that prints its
# arguments and LANG, and ends with the status its first argument names.
tree="$work/tree"
mkdir -p "$tree/tools" "$tree/docs/examples"
cp "$tools/check-docs" "$tools/make-readme-txt" "$tree/tools/"
echo "input" > "$tree/docs/examples/IN.TXT"
cat > "$work/program" <<'STANDIN'
#!/bin/sh
echo "args: $* lang: $LANG"
exit "$1"
STANDIN
chmod +x "$work/program"

# check_docs NAME WANT_STATUS WANT_TEXT: the README and docs/x.md as written
# in the tree; WANT_TEXT must appear in what check-docs says.
check_docs() {
  said=$(sh "$tree/tools/check-docs" "$work/program" 2>&1)
  status=$?
  [ "$status" -eq "$2" ] || fail "$1: status $status, want $2: $said"
  case "$said" in *"$3"*) ;; *) fail "$1: '$3' not in: $said" ;; esac
}

write_readme() {
  printf '%s\n' "# title" "" "$@" > "$tree/README.md"
}

write_readme '```console' '$ koordkonv 0 a' 'args: 0 a lang: en_US.UTF-8' '$ cat IN.TXT' 'input' '```'
check_docs "matching output" 0 "all 1 examples print what they show"

write_readme 'text' '```console' '$ koordkonv 0 a' 'args: 0 b lang: en_US.UTF-8' '```'
check_docs "stale output" 1 "README.md:4: the example no longer prints what it shows"

write_readme '```console' '$ koordkonv 3 a' 'args: 3 a lang: en_US.UTF-8' '$ echo $?' '3' '```'
check_docs "status of the command before" 0 "all 1 examples"
write_readme '```console' '$ koordkonv 3 a' 'args: 3 a lang: en_US.UTF-8' '$ echo $?' '0' '```'
check_docs "wrong status" 1 "1 of 1 examples differ"

write_readme '```bat' '> koordkonv.exe 4 x' 'args: 4 x lang: en_US.UTF-8' '> echo %ERRORLEVEL%' '4' '```' \
  '```powershell' "PS> .\\koordkonv 5 'y,z'" 'args: 5 y,z lang: en_US.UTF-8' 'PS> $LASTEXITCODE' '5' '```'
check_docs "Windows blocks" 0 "all 2 examples"

write_readme '```text' '$ koordkonv 0 a' 'never run' '```' '```console' '$ koordkonv 0 a' \
  'args: 0 a lang: en_US.UTF-8' '```'
printf '%s\n' '```console' '$ koordkonv 0 de' 'args: 0 de lang: de_DE.UTF-8' '```' > "$tree/README.de.md"
check_docs "German page, other blocks left alone" 0 "all 2 examples"
rm "$tree/README.de.md"

write_readme 'no examples'
check_docs "nothing to run" 1 "found no example"

# make-readme-txt: the parts it takes, in its order, from README.md and
# docs/windows.md.
long="a table cell long enough to be wrapped once it stands behind its first cell and its indent"
write_readme '<!-- readme.txt: what -->' 'What **it** does, see [the page](docs/x.md).' \
  '<!-- readme.txt: end -->' 'not taken' '<!-- readme.txt: walk -->' '| ask | type |' '|---|---|' \
  "| \`Q:\` | $long |" '<!-- readme.txt: end -->'
{
  for part in install start conversion batch status manual; do
    printf '%s\n' "<!-- readme.txt: $part -->" "## Part $part" "" "- \`$part\` text" '```bat' \
      "> koordkonv $part" '```' '<!-- readme.txt: end -->'
  done
} > "$tree/docs/windows.md"
text=$(sh "$tree/tools/make-readme-txt" 9.8.7 2>&1) || fail "make-readme-txt failed: $text"
printf '%s\n' "$text" > "$work/text"
[ "$(sed -n 2p "$work/text")" = "$(sed -n 1p "$work/text" | sed 's/./=/g')" ] &&
  [ "$(sed -n 1p "$work/text")" = "koordkonv 9.8.7 for Windows" ] ||
  fail "the title is not underlined: $(head -n 2 "$work/text")"
grep -qx 'What it does, see the page.' "$work/text" || fail "markup left in: $text"
grep -q 'not taken' "$work/text" && fail "an unmarked line was taken"
grep -qx 'Part manual' "$work/text" && grep -qx -- '-----------' "$work/text" ||
  fail "a heading is not underlined"
grep -qx '    > koordkonv batch' "$work/text" || fail "code is not indented"
grep -qx '  Q:' "$work/text" || fail "a table row's first cell is not on its own line"
grep -q '^ask' "$work/text" && fail "a table's header row was taken"
widest=$(awk '{ if (length($0) > w) w = length($0) } END { print w }' "$work/text")
[ "$widest" -le 78 ] || fail "a line of $widest columns"
[ "$(grep -c '^      ' "$work/text")" -ge 2 ] || fail "the long cell is not wrapped: $text"
order=$(grep '^Part ' "$work/text" | tr '\n' ' ')
[ "$order" = "Part install Part start Part conversion Part batch Part status Part manual " ] ||
  fail "parts out of order: $order"
sed -i '/readme.txt: status/d' "$tree/docs/windows.md"
said=$(sh "$tree/tools/make-readme-txt" 9.8.7 2>&1 >/dev/null) && fail "a missing part passed"
case "$said" in *"has no part status"*) ;; *) fail "the missing part is not named: $said" ;; esac

[ "$failures" -eq 0 ] && echo "doc tools: all cases pass"
exit "$failures"

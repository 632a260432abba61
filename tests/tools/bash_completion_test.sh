#!/bin/bash
# The bash completion of koordkonv: sourced as bash-completion loads it, then
# asked as bash asks it, with the words of a command line and the word under
# the cursor; the offers are checked against what each case expects.
#
#   bash_completion_test.sh COMPLETION-FILE
set -u

completion=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
touch PUNKTE.TXT PUNKTE.KOR other.txt -- --odd.txt -x.txt
mkdir sub

# shellcheck source=/dev/null
source "$completion"
failures=0

# offers "expected offers, sorted, one blank between" WORD...: the last word
# is the one under the cursor.
offers() {
  local expected=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _koordkonv
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')
  if [ "$got" != "$expected" ]; then
    echo "FAIL: koordkonv ${*:2}| offers '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}

all_options="--append --asc --columns --decimal-comma --every-second-line --fields --gsi --help"
all_options="$all_options --kor --output --overwrite --points-only --quiet --ruler --separator"
all_options="$all_options --version -V -h"

# Options
offers "$all_options" koordkonv -
offers "--version" koordkonv --ver
offers "--output --overwrite" koordkonv --o
offers "--points-only" koordkonv --kor --columns 1-10,11-23,25-36 --po
offers "" koordkonv --nothing-like-this

# Input files, folders among them
offers "PUNKTE.KOR PUNKTE.TXT" koordkonv --kor PU
offers "sub" koordkonv --asc su
offers "PUNKTE.TXT" koordkonv --ruler --columns 1-10,11-23,25-36 PUNKTE.T

# --output takes a file name, as a word of its own or behind "="
offers "PUNKTE.KOR PUNKTE.TXT" koordkonv --output PU
offers "PUNKTE.KOR PUNKTE.TXT" koordkonv --output = PU
offers "--output=PUNKTE.KOR --output=PUNKTE.TXT" koordkonv --output=PU
offers "other.txt" koordkonv --output = o

# --columns takes ranges or "auto": no file, no option
offers "auto" koordkonv --columns ""
offers "" koordkonv --columns = 1
offers "auto" koordkonv --columns a

# --separator offers its named separators, --fields nothing
offers "blank tab" koordkonv --separator ""
offers "tab" koordkonv --separator = t
offers "" koordkonv --fields ""
offers "--decimal-comma" koordkonv --kor --separator ";" --fields 1,2,3 --dec

# Behind "--" every word is a file name, also one that begins with "-"
offers "--odd.txt" koordkonv --kor -- --o
offers "--odd.txt -x.txt" koordkonv -- -

# bash calls the function for the command name
if ! complete -p koordkonv | grep -q -- "-F _koordkonv"; then
  echo "FAIL: no completion registered for koordkonv"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "bash completion: every case offers what it should"
exit $((failures > 0))

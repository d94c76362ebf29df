#!/usr/bin/env bash
# Run under xvfb-run -s -noreset: FORMUTIL over two templates made by
# csftool (default folders: no registry, so everything is under C:\TEMP\).
# A double click on a template starts the form folder's SHTEDITR
# (a recording stand-in here) with the template's full path, and FORMUTIL
# ends. Screenshots go to $QOR_TEST_OUTPUT.
#   drive.sh FORMUTIL CSFTOOL
set -euo pipefail
formutil=$1
csftool=$2
out=${QOR_TEST_OUTPUT:-/tmp/qor-test-output}/e2e_formutil_xdotool
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QOR_WORKSPACE=$work/ws
unset QT_QPA_PLATFORM
mkdir -p "$work/ws/drives/A" "$work/ws/drives/B" "$work/ws/drives/C/TEMP/KYOUYU/USERFORM"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

window() {
  local id= end=$((SECONDS + 8))
  while [ -z "$id" ]; do
    id=$(timeout 2 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ $SECONDS -le $end ] || fail "no window $1"
    [ -n "$id" ] || sleep 0.05
  done
  echo "$id"
}

printf 'document kind=1 paper=14 landscape=1 name="見積書"\npage\n' > "$work/a.desc"
printf 'document kind=1 paper=1 landscape=0 name="請求書"\npage\n' > "$work/b.desc"
"$csftool" create "$work/a.desc" 'C:\TEMP\KYOUYU\USERFORM\ALPHA.CFD' || fail "csftool a"
"$csftool" create "$work/b.desc" 'C:\TEMP\KYOUYU\USERFORM\BETA.CFD' || fail "csftool b"
# The editor stand-in notes what it was started with.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\n' "$work/editor.log" > "$work/ws/drives/C/TEMP/SHTEDITR"
chmod +x "$work/ws/drives/C/TEMP/SHTEDITR"

"$formutil" &
pid=$!
id=$(window "帳票フォームユーティリティ")
sleep 0.3
import -window "$id" "$out/listed.png"
ini=$work/ws/drives/C/TEMP/KYOUYU/USERFORM/USERFORM.ini
grep -q 'ALPHA.CFD=見積書,A4横,' <(iconv -f CP932 -t UTF-8 "$ini") || fail "list file: $(cat "$ini")"

# Double click the first template (the list is in key order).
xdotool mousemove --window "$id" 80 38 click --repeat 2 --delay 80 1
end=$((SECONDS + 6))
while kill -0 "$pid" 2>/dev/null; do
  [ $SECONDS -le $end ] || fail "FORMUTIL did not end"
  sleep 0.1
done
wait "$pid" || true
end=$((SECONDS + 4))
until [ -s "$work/editor.log" ]; do
  [ $SECONDS -le $end ] || fail "the editor was not started"
  sleep 0.1
done
[ "$(cat "$work/editor.log")" = 'C:\TEMP\KYOUYU\USERFORM\ALPHA.CFD' ] || fail "editor got: $(cat "$work/editor.log")"
echo ok

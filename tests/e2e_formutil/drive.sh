#!/usr/bin/env bash
# Run under xvfb-run -s -noreset: FORMUTIL over two templates made by
# csftool (default folders: no registry, so everything is under C:\TEMP\).
# A rename through the dialog (keys sent by xdotool) shows in the list
# file; a double click on the renamed template starts the form folder's SHTEDITR
# (a wrapper that notes its arguments and runs the real editor) with the
# template's full path, FORMUTIL ends and the editor shows the template.
# Screenshots go to $QOR_TEST_OUTPUT.
#   drive.sh FORMUTIL CSFTOOL SHTEDITR
set -euo pipefail
formutil=$1
csftool=$2
editor=$3
out=${QOR_TEST_OUTPUT:-/tmp/qor-test-output}/e2e_formutil_xdotool
mkdir -p "$out"
work=$(mktemp -d)
trap '[ -s "$work/editor.pid" ] && kill "$(cat "$work/editor.pid")" 2>/dev/null; rm -rf "$work"' EXIT
export QOR_WORKSPACE=$work/ws
unset QT_QPA_PLATFORM
mkdir -p "$work/ws/drives/A" "$work/ws/drives/B" "$work/ws/drives/C/TEMP/KYOUYU/USERFORM"

. "$(dirname "$0")/../support/xwin.sh"


printf 'document kind=1 paper=14 landscape=1 size=2970,2100 margins=150,150,150,150 name="見積書"\npage\n' > "$work/a.desc"
printf 'document kind=1 paper=1 landscape=0 name="請求書"\npage\n' > "$work/b.desc"
"$csftool" create "$work/a.desc" 'C:\TEMP\KYOUYU\USERFORM\ALPHA.CFD' || fail "csftool a"
"$csftool" create "$work/b.desc" 'C:\TEMP\KYOUYU\USERFORM\BETA.CFD' || fail "csftool b"
# The form folder's editor notes what it was started with, then runs the
# real one in its place.
printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s"\necho $$ > "%s"\nexec "%s" "$@"\n' \
  "$work/editor.log" "$work/editor.pid" "$editor" > "$work/ws/drives/C/TEMP/SHTEDITR"
chmod +x "$work/ws/drives/C/TEMP/SHTEDITR"

"$formutil" &
pid=$!
id=$(window "帳票フォームユーティリティ")
sleep 0.3
import -window "$id" "$out/listed.png"
ini=$work/ws/drives/C/TEMP/KYOUYU/USERFORM/USERFORM.ini
grep -q 'ALPHA.CFD=見積書,A4横,' <(iconv -f CP932 -t UTF-8 "$ini") || fail "list file: $(cat "$ini")"

# Select the first row, open the rename dialog, change both names (one
# key at a time, each handled before the next arrives).
xdotool mousemove --window "$id" 80 38 click 1
sleep 0.3
xdotool mousemove --window "$id" 617 105 click 1
rid=$(window "名称変更")
timeout 5 xdotool windowfocus --sync "$rid"
sleep 0.3
for keys in space Tab ctrl+a "m i t s u m o r i 2" Tab space Tab ctrl+a "m i t s u 2"; do
  xdotool key --delay 30 $keys
  sleep 0.15
done
sleep 0.3
import -window "$rid" "$out/rename.png"
xdotool key Return
end=$((SECONDS + 6))
until iconv -f CP932 -t UTF-8 "$ini" | grep -q '^MITSU2.CFD=mitsumori2,A4横,'; do
  [ $SECONDS -le $end ] || fail "rename not in the list file: $(iconv -f CP932 -t UTF-8 "$ini")"
  sleep 0.1
done
sleep 0.3
import -window "$id" "$out/renamed.png"

# Double click the renamed template (the list is in key order: BETA, then
# MITSU2 in the second row).
xdotool mousemove --window "$id" 80 52 click --repeat 2 --delay 80 1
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
[ "$(cat "$work/editor.log")" = 'C:\TEMP\KYOUYU\USERFORM\MITSU2.CFD' ] || fail "editor got: $(cat "$work/editor.log")"
# The editor's window holds the template.
eid=$(window "帳票編集")
sleep 0.8
import -window root "$out/editor.png"
kill "$(cat "$work/editor.pid")" 2>/dev/null || true
echo ok

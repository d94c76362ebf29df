#!/bin/sh
# The session itself (on the display xvfb-run gives): see run.sh.
set -eu
BIN=$1 DIR=$2 FIXTURE=$3 OUT=$4
unset QT_QPA_PLATFORM
mkdir -p "$OUT"
WS=$(mktemp -d)
export QOR_WORKSPACE="$WS/ws"
for d in drives/A drives/B drives/C/TEMP settings run; do mkdir -p "$QOR_WORKSPACE/$d"; done
PID=
cleanup() {
  [ -n "$PID" ] && kill "$PID" 2>/dev/null || true
  rm -rf "$WS"
}
trap cleanup EXIT

"$BIN/csftool" create "$FIXTURE" 'B:\FORM.CSF'
for n in OTHER F3 F4 F5 F6; do cp "$QOR_WORKSPACE/drives/B/FORM.CSF" "$QOR_WORKSPACE/drives/B/$n.CSF"; done

# The editor with its document: the first input cell is selected and the
# paper has the keys; a typed character opens the cell editor.
"$BIN/SHTEDITR" 'B:\FORM.CSF' FORM &
PID=$!
WIN=$(timeout 10 xdotool search --sync --name '帳票編集' | head -n 1)
xdotool windowfocus --sync "$WIN" 2>/dev/null || xdotool windowfocus "$WIN"
sleep 0.5
xdotool type --delay 30 'No.7'
xdotool key Return
sleep 0.2
xdotool key ctrl+s
sleep 0.5
"$BIN/csftool" dump 'B:\FORM.CSF' > "$OUT/form.dump"
if [ "${QOR_UPDATE_GOLDEN:-0}" = 1 ]; then cp "$OUT/form.dump" "$DIR/golden/form_typed.dump"; fi
cmp "$OUT/form.dump" "$DIR/golden/form_typed.dump"

# A second start hands its document over and ends: one editor, two windows.
timeout 10 "$BIN/SHTEDITR" 'B:\OTHER.CSF' OTHER
kill -0 "$PID"
sleep 0.5
import -window root "$OUT/two_documents.png"

# Three more make five; the sixth shows the five-document message.
for n in F3 F4 F5; do timeout 10 "$BIN/SHTEDITR" "B:\\$n.CSF" "$n"; done
timeout 10 "$BIN/SHTEDITR" 'B:\F6.CSF' F6 &
SIXTH=$!
BOX=$(timeout 10 xdotool search --sync --name '^SHTEDITR$' | head -n 1)
sleep 0.3
import -window root "$OUT/sixth_refused.png"
xdotool windowfocus "$BOX" 2>/dev/null || true
xdotool key Return
wait "$SIXTH"
echo "e2e_shteditr_x: done"

#!/usr/bin/env bash
# Run under xvfb-run -s -noreset (its display only; without -noreset the
# server resets whenever its last client leaves, and the next dialog of
# the host finds no display): the two settings dialogs of
# SXFOPTDL, loaded through dlopen by a host, and the folder browser, each
# answered with keys sent by xdotool; the settings files are compared
# byte for byte afterwards.
#   drive.sh HOST LIBRARY PART   (PART: import, export or browse; one
#   ctest case each, so that none nears the time limit on a loaded machine)
set -euo pipefail
host=$1
library=$2
part=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QOR_WORKSPACE=$work/ws
unset QT_QPA_PLATFORM
mkdir -p "$work/ws/drives/B" "$work/ws/drives/C/RASTER/A"
imp=$work/ws/drives/B/SXFIMPRT.INI
exp=$work/ws/drives/B/SXFEXPT.INI

# Waits for the window titled $1, focuses it, sends the key $2 and waits
# for the host's answer (line $3 of its output), so that the next search
# never meets this window (X may give the next one the same id).
press() {
  local id= end=$((SECONDS + 6))
  while [ -z "$id" ]; do
    id=$(timeout 2 xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
    [ $SECONDS -le $end ] || fail "no window $1"
    [ -n "$id" ] || sleep 0.02
  done
  timeout 5 xdotool windowfocus --sync "$id"
  xdotool key --clearmodifiers "$2"
  end=$((SECONDS + 4))
  while [ "$(wc -l < "$work/out")" -lt "$3" ]; do
    [ $SECONDS -le $end ] || fail "no answer from $1"
    sleep 0.02
  done
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

printf '; import\r\n[SXF_RASTER]\r\nRASTER_COPY=0\r\nCOPY_DIR="C:\\MISSING\\"\r\n[SXF_LOG]\r\nDISP_LOG=1\r\n' > "$imp"
export_before='[CADTOSXF]\r\nAUTHOR="A"\r\nEASY_MODE=0\r\n[CAD_LINE]\r\n1 = dotted\r\n'
printf "$export_before" > "$exp"

case $part in
import)
  # The read-settings dialog: "設定" (it has the focus when the dialog
  # opens). Raster copy is off and the folder is missing: COPY_DIR is saved
  # empty, every key line rewritten, the comment kept.
  "$host" "$library" import 'B:\SXFIMPRT.INI' > "$work/out" &
  pid=$!
  press "SXF読み込み設定" space 1
  wait $pid || fail "host: $?"
  [ "$(cat "$work/out")" = "result=0" ] || fail "answers: $(cat "$work/out")"
  want=$(printf '; import\r\n[SXF_RASTER]\r\nRASTER_COPY = 0\r\nCOPY_DIR = ""\r\n[SXF_LOG]\r\nDISP_LOG = 1\r\n' | od -c)
  [ "$(od -c < "$imp")" = "$want" ] || fail "import file: $(cat "$imp")"
  ;;
export)
  # The write-settings dialog: Escape leaves the file and answers -1, then
  # "設定" (Return: the default button) rewrites it.
  "$host" "$library" export 'B:\SXFEXPT.INI' export 'B:\SXFEXPT.INI' > "$work/out" &
  pid=$!
  press "SXF書き出し設定" Escape 1
  [ "$(od -c < "$exp")" = "$(printf "$export_before" | od -c)" ] || fail "export file changed by Escape"
  press "SXF書き出し設定" Return 2
  wait $pid || fail "host: $?"
  [ "$(cat "$work/out")" = "$(printf 'result=-1\nresult=0\n')" ] || fail "answers: $(cat "$work/out")"
  want=$(printf '[CADTOSXF]\r\nAUTHOR = "A"\r\nEASY_MODE = 0\r\n[CAD_LINE]\r\n1 = "dotted"\r\n' | od -c)
  [ "$(od -c < "$exp")" = "$want" ] || fail "export file: $(cat "$exp")"
  ;;
browse)
  # The folder browser: the start folder is selected, Return chooses it;
  # Escape chooses nothing.
  "$host" "$library" browse 'C:\RASTER' browse 'C:\RASTER' > "$work/out" &
  pid=$!
  press "抽出フォルダ選択" Return 1
  press "抽出フォルダ選択" Escape 2
  wait $pid || fail "host: $?"
  want=$(printf 'result=1 folder=C:\\RASTER\nresult=0 folder=C:\\RASTER\n')
  [ "$(cat "$work/out")" = "$want" ] || fail "answers: $(cat "$work/out")"
  ;;
*)
  fail "no part $part"
  ;;
esac
echo "$part answered"

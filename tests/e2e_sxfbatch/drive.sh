#!/usr/bin/env bash
# SXFBATCH on a virtual display: the program opens with an empty list, so
# its file selection opens at once; two SXF files are chosen by typing
# their names, "変換開始(&X)" of the tool menu runs them with the real
# SXFIMPRT, a picture of the screen is taken (ImageMagick's import) and the
# program is closed from its file menu. One file converts, one fails:
# SXFBATCH.ini then holds the failed one as ERROR_1.
#   drive.sh BIN FIXTURES OUTPUT   (ends with 77, skipped, without xvfb-run,
#   xdotool or import)
set -euo pipefail
bin=$1
fixtures=$2
output=$3
for tool in xvfb-run xdotool import; do
  command -v "$tool" > /dev/null || { echo "no $tool: skipped"; exit 77; }
done
if [ -z "${SXFBATCH_ON_DISPLAY:-}" ]; then
  export SXFBATCH_ON_DISPLAY=1
  exec xvfb-run -a -s "-noreset -screen 0 1024x768x24" "$0" "$@"
fi

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
export QOR_WORKSPACE=$work/ws
ws=$work/ws
mkdir -p "$ws/drives/A/PROG" "$ws/drives/B/IN" "$ws/drives/B/OUT" "$ws/drives/B/SYM" "$ws/settings" "$output"
for p in SXFIMPRT SXFEXPT SXFMSGVW; do ln -s "$bin/$p" "$ws/drives/A/PROG/$p"; done
ln -s "$bin/../lib/libsxfoptdl.so" "$ws/drives/A/PROG/libsxfoptdl.so"
: > "$ws/drives/A/PROG/SXFIMPRT.INI"
printf '[CADTOSXF]\r\n' > "$ws/drives/A/PROG/SXFEXPT.INI"
: > "$ws/drives/B/SYM/SYMBSEAT.IDX"
: > "$ws/drives/B/SYM/SYMBSEAT.DAT"
cat > "$ws/settings/registry.ini" << 'REG'
[HKCU\SOFTWARE\Qor\QorSYS]
QorPROGS=sz:A:\PROG
[HKLM\SOFTWARE\Qor\QorFONT]
Qor_SYMBOL_D=sz:B:\SYM\
REG
printf '[SETTING]\r\nINDIR=B:\\IN\r\nOUTDIR=B:\\OUT\r\nTYPE=3\r\n' > "$ws/drives/A/PROG/SXFBATCH.ini"
cp "$fixtures/line.sfc" "$ws/drives/B/IN/line.sfc"
echo "not an SXF file" > "$ws/drives/B/IN/bad.sfc"

fail_picture=$output/failed.png
. "$(dirname "$0")/../support/xwin.sh"

# Focuses the window $1 (a window just mapped may not take the focus yet).
focus() {
  local i
  for i in $(seq 40); do
    timeout 5 xdotool windowfocus --sync "$1" 2> /dev/null && return 0
    sleep 0.05
  done
  fail "cannot focus $1"
}

"$bin/SXFBATCH" > "$work/out" 2>&1 &
pid=$!
# The file selection opens by itself over the empty list.
dialog=$(window "^Open$|^開く$" 6 last)
focus "$dialog"
sleep 0.1
xdotool type --delay 5 '"line.sfc" "bad.sfc"'
xdotool key Return
sleep 0.2
main=$(window "Tessaraコンバータ" 6 last)
focus "$main"
sleep 0.1
xdotool key alt+t
sleep 0.1
xdotool key x
# The run: the converted drawing appears, the window comes back.
end=$((SECONDS + 8))
until [ -f "$ws/drives/B/OUT/line.001" ]; do
  [ $SECONDS -le $end ] || fail "no drawing converted: $(cat "$work/out")"
  sleep 0.1
done
# Hidden while it runs, shown again at the end, when the progress dialog
# (of the same title, narrower) is gone.
shown_alone() {
  local ids
  ids=$(timeout 2 xdotool search --onlyvisible --name "Tessaraコンバータ" 2> /dev/null || true)
  [ "$(echo "$ids" | grep -c .)" = 1 ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$ids")"
  [ "$WIDTH" -ge 500 ] && main=$ids
}
end=$((SECONDS + 6))
until shown_alone; do
  [ $SECONDS -le $end ] || fail "the window did not come back"
  sleep 0.05
done
sleep 0.1
import -window root "$output/after_run.png"
focus "$main"
xdotool key alt+f
sleep 0.1
xdotool key q
end=$((SECONDS + 5))
while kill -0 "$pid" 2> /dev/null; do
  [ $SECONDS -le $end ] || fail "the program did not end"
  sleep 0.1
done
wait "$pid" || fail "exit $?"
pid=
ini=$ws/drives/A/PROG/SXFBATCH.ini
grep -q '^COUNT=1' "$ini" || fail "no [ERROR] COUNT=1: $(cat "$ini")"
grep -q '^SRC=B:\\IN\\bad.sfc' "$ini" || fail "no ERROR_1 SRC: $(cat "$ini")"
grep -q '^RESULT=-9' "$ini" || fail "no ERROR_1 RESULT: $(cat "$ini")"
grep -q '^\[ERROR_1\]' "$ini" || fail "no ERROR_1: $(cat "$ini")"
echo "ok"

#!/usr/bin/env bash
# Run under xvfb-run -s -noreset: VERUPDTR on a media whose folder has a
# blank in its name, given unquoted after /D. The window lists the items;
# a click on 開始 installs them (a copy, an archive unpacked by LHA, a
# registry value) and the window ends with the success text; 終了 ends
# the program. A copy of the program on a second media, started without
# arguments, lists that media. Screenshots go to the
# output folder.
#   drive.sh BIN OUTPUT
set -euo pipefail
bin=$1
out=$2
command -v xdotool > /dev/null && command -v import > /dev/null || exit 77
mkdir -p "$out"
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2> /dev/null; rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM
export QOR_WORKSPACE=$work/ws
ws=$work/ws
mkdir -p "$ws/settings" "$ws/drives/A/VELMAR/EXE" "$ws/drives/A/VELMAR/KZT" "$ws/drives/A/TOOLS" "$ws/drives/B" "$ws/drives/C/WORK"
ln -s "$bin/LHA" "$ws/drives/A/VELMAR/EXE/LHA"
cat > "$ws/settings/registry.ini" << 'REG'
[HKCU\SOFTWARE\Qor\INSTALL_DRIVE]
INSTALL_AP_PATH=sz:A:\VELMAR\
[HKCU\SOFTWARE\Qor\QorSYS]
QorTEMP=sz:C:\WORK
Qor_WORK=sz:C:\WORK
INSTALL=sz:A:\VELMAR\INSTALL
KZT_DAT=sz:A:\VELMAR\KZT\
TOOLS=sz:A:\TOOLS
[HKLM\SOFTWARE\Velmar\COMMON]
VERSION=sz:1.10
REG

fail_picture=$out/failed.png
. "$(dirname "$0")/../support/xwin.sh"

# The media: control file, two scripts (a copy with notes; an archive
# packed by our LHA and a registry value under a condition), VERUP.TXT.
media=$ws/drives/D/MY\ MEDIA
mkdir -p "$media" "$work/pack/SUB"
cd "$work/pack"
printf 'alpha\r\n' > ALPHA.TXT
printf 'beta\r\n' > SUB/BETA.TXT
"$bin/LHA" a -rxcmn 'D:\MY MEDIA\TOOLS.LZH' '*' > /dev/null || fail "LHA a"
cd "$work"
printf 'Velmar update\r\n1.20/VU000123\r\n1.10/\r\n1/1\r\n' > "$media/VelmarUP.INF"
: > "$media/VERUP.TXT"
printf 'read me\r\n' > "$media/README.TXT"
printf '1.20/VU000123\r\nREADME\r\n%s\r\nREADMEEND\r\nINST,%s\r\nC README.TXT B:\\DEST\\\r\nINSTEND\r\n' \
  "$(printf '帳票の印刷を速くしました。' | iconv -f UTF-8 -t CP932)" "$(printf '帳票の更新' | iconv -f UTF-8 -t CP932)" \
  > "$media/INST00.DAT"
printf '1.20/VU000123\r\nUNINST,Tools\r\nL TOOLS.LZH B:\\TOOLS\\\r\nIF B:\\DEST\\README.TXT\r\nR "HKEY_CURRENT_USER\\SOFTWARE\\Qor\\QorSYS\\DONE" "1"\r\nEND\r\nINSTEND\r\n' \
  > "$media/INST01.DAT"

"$bin/VERUPDTR" '/DD:\MY' 'MEDIA' &
pid=$!
id=$(window "Velmar Ver.1.20" 8 last)
sleep 0.5
import -window "$id" "$out/listed.png"

# 開始: the middle one of the three buttons at the bottom right.
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove --window "$id" $((WIDTH - 144)) $((HEIGHT - 22)) click 1
end=$((SECONDS + 8))
until [ -f "$ws/drives/B/DEST/README.TXT" ] && [ -f "$ws/drives/B/TOOLS/SUB/BETA.TXT" ]; do
  [ $SECONDS -le $end ] || fail "files not installed"
  sleep 0.1
done
# The revision recorded at the end names the control number.
end=$((SECONDS + 8))
until grep -q '^VU000123' "$ws/drives/A/VELMAR/Readme.ver" 2> /dev/null; do
  [ $SECONDS -le $end ] || fail "no revision recorded"
  sleep 0.1
done
sleep 0.5
import -window "$id" "$out/finished.png"
cmp -s "$ws/drives/B/TOOLS/ALPHA.TXT" "$work/pack/ALPHA.TXT" || fail "ALPHA.TXT"
cmp -s "$ws/drives/B/TOOLS/SUB/BETA.TXT" "$work/pack/SUB/BETA.TXT" || fail "BETA.TXT"
grep -q 'DONE=sz:1' "$ws/settings/registry.ini" || fail "registry value"
grep -q 'VERSION=sz:1.20' "$ws/settings/registry.ini" || fail "installed version"

# 終了 ends the program.
xdotool mousemove --window "$id" $((WIDTH - 55)) $((HEIGHT - 22)) click 1
end=$((SECONDS + 5))
while kill -0 "$pid" 2> /dev/null; do
  [ $SECONDS -le $end ] || fail "VERUPDTR did not end"
  sleep 0.1
done
wait "$pid" || fail "exit code"
pid=

# Started without arguments from a media folder that holds the control
# file (a copy of the program on it): that media is listed.
disk=$ws/drives/E/DISK1
mkdir -p "$disk"
cp "$bin/VERUPDTR" "$disk/VERUPDTR"
printf 'Velmar update\r\n1.30/VU000200\r\n1.20/\r\n1/1\r\n' > "$disk/VelmarUP.INF"
"$disk/VERUPDTR" &
pid=$!
id=$(window "Velmar Ver.1.30" 8 last)
sleep 0.5
import -window "$id" "$out/beside.png"
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove --window "$id" $((WIDTH - 55)) $((HEIGHT - 22)) click 1
end=$((SECONDS + 5))
while kill -0 "$pid" 2> /dev/null; do
  [ $SECONDS -le $end ] || fail "VERUPDTR beside its media did not end"
  sleep 0.1
done
wait "$pid" || fail "exit code beside its media"
pid=
echo ok

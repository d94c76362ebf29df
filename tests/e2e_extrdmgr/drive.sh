#!/usr/bin/env bash
# Run under xvfb-run -s -noreset: the migration data dialog of EXTRDMGR,
# shown by WqmGetDataDlg of the dlopen host over three data folders. xdotool
# clicks the first row, adds the third with Ctrl and presses OK (Alt+O); the
# list file then holds their two folders, the host answers 1 and the folder,
# and the profile holds the folder as the data root. The folder browser of
# WqmGetFolderDlg opens at the profile's data root; a save into a missing
# root shows its error box. Screenshots go to
# $QOR_TEST_OUTPUT/e2e_extrdmgr_xdotool.
#   drive.sh HOST LIBRARY PART   (PART: dialog or browse, one ctest case
#   each, so that none nears the time limit on a loaded machine)
set -euo pipefail
host=$1
library=$2
part=$3
out=${QOR_TEST_OUTPUT:-/tmp/qor-test-output}/e2e_extrdmgr_xdotool
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QOR_WORKSPACE=$work/ws
unset QT_QPA_PLATFORM
mkdir -p "$work/ws/drives/B/DATA" "$work/ws/settings"

. "$(dirname "$0")/../support/xwin.sh"


if [ "$part" = browse ]; then
  # The folder browser of WqmGetFolderDlg with an empty path starts at the
  # data root of the profile; Return chooses it.
  printf '[EXTRDMGR]\r\nCURRENT_PATH=B:\\DATA\r\n' > "$work/ws/settings/EXTRDMGR.INI"
  "$host" "$library" folder '' > "$work/answer" &
  pid=$!
  id=$(window "抽出フォルダ選択")
  sleep 0.3
  import -window "$id" "$out/folder_browser.png"
  timeout 5 xdotool windowfocus --sync "$id"
  xdotool key --clearmodifiers Return
  wait "$pid" || fail "host: $?"
  [ "$(cat "$work/answer")" = 'folder=1 path=B:\DATA' ] || fail "folder answer: $(cat "$work/answer")"
  # A save into a root that is not there shows its error box; Return
  # closes it and the save answers -1.
  "$host" "$library" save 'B:\MISSING|B:\DATA' > "$work/answer" &
  pid=$!
  id=$(window "抽出データ管理ライブラリ")
  sleep 0.3
  import -window "$id" "$out/invalid_root.png"
  timeout 5 xdotool windowfocus --sync "$id"
  xdotool key --clearmodifiers Return
  wait "$pid" || fail "host: $?"
  [ "$(cat "$work/answer")" = 'save=-1 folder=' ] || fail "save answer: $(cat "$work/answer")"
  echo "the data root browsed, the invalid root shown"
  exit 0
fi
[ "$part" = dialog ] || fail "no part $part"

# Data folders with an EA.DAT (title, kind, size, times) and a MAIN.DAT.
python3 - "$work/ws/drives/B/DATA" <<'PY'
import os, struct, sys
root = sys.argv[1]
def filetime(unix): return (unix + 11644473600) * 10000000
for name, title, kind, size, t in [("CX000000", "道路台帳", "測量データ", 100, 988675200),
                                   ("CX000001", "Survey 2", "SIMA", 99, 930787200),
                                   ("CX000002", "境界", "TXT", 5, 1797683640)]:
    folder = os.path.join(root, name)
    os.makedirs(folder)
    block = bytearray(661)
    block[0:len(title.encode("cp932"))] = title.encode("cp932")
    block[256:256 + len(kind.encode("cp932"))] = kind.encode("cp932")
    struct.pack_into("<QiQ", block, 381, filetime(t), size, filetime(t + 600))
    path = ("C:\\VARNOK\\" + name).encode("cp932")
    block[401:401 + len(path)] = path
    open(os.path.join(folder, "EA.DAT"), "wb").write(block)
    open(os.path.join(folder, "MAIN.DAT"), "wb").write(b"archive")
PY

"$host" "$library" dialog 'B:\DATA|B:\LIST.TXT' > "$work/answer" &
pid=$!
id=$(window "Varnok移行データ選択")
sleep 0.3
import -window "$id" "$out/opened.png"
# Rows lie 18 pixels apart below the header (the first at y 64).
xdotool mousemove --window "$id" 80 64 click 1
sleep 0.2
xdotool keydown ctrl mousemove --window "$id" 80 100 click 1 keyup ctrl
sleep 0.3
import -window "$id" "$out/two_selected.png"
xdotool key --window "$id" alt+o
end=$((SECONDS + 6))
while kill -0 "$pid" 2>/dev/null; do
  [ $SECONDS -le $end ] || fail "the dialog did not close"
  sleep 0.05
done
wait "$pid" || fail "host: $?"
[ "$(cat "$work/answer")" = 'dialog=1 folder=B:\DATA' ] || fail "answer: $(cat "$work/answer")"
want=$(printf 'B:\\DATA\\CX000000\r\nB:\\DATA\\CX000002\r\n' | od -c)
[ "$(od -c < "$work/ws/drives/B/LIST.TXT")" = "$want" ] || fail "list file: $(cat "$work/ws/drives/B/LIST.TXT")"
grep -q '^CURRENT_PATH *= *B:\\DATA' "$work/ws/settings/EXTRDMGR.INI" || fail "profile: $(cat "$work/ws/settings/EXTRDMGR.INI")"

echo "two folders chosen"

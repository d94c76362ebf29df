#!/usr/bin/env bash
# Files the drawing and conversion tables of the embedded default workspace
# into its "C:\QOR\" (share/workspace/drives/C/QOR):
#
#   EXDCOLOR.DEF  the colour table of a new drawing: 16 distinct colours,
#                 the first nine those of a DXF's colour numbers 1..9 with
#                 colour 7 black, as the window is light; colours 17..256
#                 repeat them, the paint colours 1..255 copy them (paint
#                 colour 0 black)
#   EXDPEN.DEF    16 pens, pen n drawing colour n at width 1
#   MODEINFD.BIN  the new drawing's mode information: the converter's
#                 built-in values with 16 colours a pen row (at 1536), so
#                 the 16 pens keep their own colours
#   DXFOUT.XXX    the DXF output conditions: version 14 (AC1014, code page
#                 ANSI_932), the drawing's layer names, whole texts
#                 (placement 0 for ordinary and fitted strings), the
#                 standard font (EXTDRAFT2DXFJOKEN 14 1 0 0 0 0)
#
#   scripts/make-shipped-tables.sh [BUILD [FOLDER]]
#
# BUILD defaults to build (its qorhost is built first); with FOLDER the
# files go there instead, from the build as it is (the test
# shipped_tables_current compares them with the shipped ones).
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
if [[ $# -ge 2 ]]; then
  qor=$(cd "$2" && pwd)
else
  cmake --build "$build" --target qorhost >/dev/null
  qor="$src/share/workspace/drives/C/QOR"
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
host() { "$build/bin/qorhost" --workspace "$tmp/W" "$@" >"$tmp/out" || { cat "$tmp/out" >&2; exit 1; }; }
host --init --from "$src/share/workspace"
rm -f "$tmp/W/drives/C/QOR/"{EXDCOLOR.DEF,EXDPEN.DEF,MODEINFD.BIN,DXFOUT.XXX}
# The converter writes its built-in mode information as the template of
# the first new drawing, and the output conditions of a confirmed screen.
host convert DXF2NEWDRAFTCONVERT 'B:\DATA\PLAN.DXF' 'B:\DATA\PLAN.DRW' 0 297 420 0 0 1 0 0
host convert EXTDRAFT2DXFJOKEN 14 1 0 0 0 0 --x
/usr/bin/python3 - "$tmp/W/drives/C/QOR" "$qor" <<'PY'
import struct, sys
made, target = sys.argv[1], sys.argv[2]
COLOURS = [  # colour n of a new drawing
    (255, 0, 0), (255, 255, 0), (0, 255, 0), (0, 255, 255), (0, 0, 255), (255, 0, 255),
    (0, 0, 0), (128, 128, 128), (192, 192, 192), (128, 0, 0), (128, 128, 0), (0, 128, 0),
    (0, 128, 128), (0, 0, 128), (128, 0, 128), (255, 128, 0)]
colour = lambda n: struct.pack("4B", *COLOURS[(n - 1) % 16], 0)
pens = b"".join(colour(n) for n in range(1, 257))
paint = bytes(4) + b"".join(colour(k) for k in range(1, 256))
def write(name, data):
    with open(target + "/" + name, "wb") as f:
        f.write(data)
    print("wrote " + target + "/" + name)
write("EXDCOLOR.DEF", pens + paint)
write("EXDPEN.DEF", b"".join(struct.pack("<hh", n, 1) for n in range(1, 17)))
mode = bytearray(open(made + "/MODEINFD.BIN", "rb").read())
assert len(mode) == 2048
mode[1536:1538] = struct.pack("<h", 16)
write("MODEINFD.BIN", bytes(mode))
write("DXFOUT.XXX", open(made + "/DXFOUT.XXX", "rb").read())
PY

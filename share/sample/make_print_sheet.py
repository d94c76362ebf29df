#!/usr/bin/env python3
"""Writes the printing sheet of the shipped workspace (C:\\QOR\\TQD\\PRINT.SHT).

The 2048-byte sheet the print system hands the rasteriser PRNRASTR: raster
text on (byte 364 bit 0), full colour (465), the page printer 12001 of the
device ledger (536), pen rank 1 printed (the mask at 220) and one rank term
at 762 (any layer, any pen: rank 1), the faces of the plotter font kinds 0,
1, 2, 99, 10, 11 and 12 from lines 1 (single-byte) and 2 (double-byte) of
"fontbmp.tbl" in the sheet folder (the fields at 1632..1661, -n naming line
n).

    share/sample/make_print_sheet.py OUT
"""
import struct
import sys

if len(sys.argv) != 2 or sys.argv[1] in ("-h", "--help"):
    print(__doc__.strip())
    sys.exit(0 if len(sys.argv) == 2 else 2)
sheet = bytearray(2048)
sheet[220] = 0x02
sheet[364] = 1
sheet[465] = 1
sheet[536:540] = struct.pack("<i", 12001)
sheet[762] = 1
sheet[763:767] = struct.pack("<hBB", 0, 0, 1)
for at in (1632, 1636, 1640, 1644, 1650, 1654, 1658):
    sheet[at:at + 4] = struct.pack("<hh", -1, -2)
with open(sys.argv[1], "wb") as f:
    f.write(sheet)

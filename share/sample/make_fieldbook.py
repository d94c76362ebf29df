#!/usr/bin/env python3
"""Writes the levelling field book of the sample road, the plan's 市道１号線
(share/sample/make_plan.py: 180 m long, 6 m between its edges), taken
across the road at its first three stations:

  ROAD.FBK  the day and the weather of the observation, then one
            station a block: the station (name, added distance in
            metres, the height of the centre where the level stands),
            the set-up on the centre with its instrument height, then each
            sight as side (L left, R right), point name, distance from the
            centre and staff reading, in metres

    share/sample/make_fieldbook.py FOLDER

Lines starting with "#" are remarks. Code page 932 text with CR LF line
ends.
"""
import os
import sys

OBSERVED = ("2026", "12", "18", "晴れ")  # year, month, day, weather
INSTRUMENT = 1.50  # height of the level above the centre
# Station name, added distance, centre height; the sights as
# (side, distance from the centre, ground height): the road edges at 3 m,
# the ground beyond them at 6 m.
STATIONS = [
    ("NO.0", 0.0, 12.80, [("L", 6.0, 13.05), ("L", 3.0, 12.74), ("R", 3.0, 12.71), ("R", 6.0, 12.35)]),
    ("NO.1", 20.0, 12.65, [("L", 6.0, 12.95), ("L", 3.0, 12.60), ("R", 3.0, 12.58), ("R", 6.0, 12.20)]),
    ("NO.2", 40.0, 12.50, [("L", 6.0, 12.90), ("L", 3.0, 12.44), ("R", 3.0, 12.42), ("R", 6.0, 12.10)]),
]


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_fieldbook.py FOLDER")
    lines = [
        "# 市道１号線 横断水準手簿 (the sample road's cross sections)",
        "# observed YEAR MONTH DAY WEATHER",
        "# station NAME DISTANCE CENTRE-HEIGHT",
        "# setup NAME INSTRUMENT-HEIGHT",
        "# sight SIDE NAME DISTANCE READING",
    ]
    lines.append("observed " + " ".join(OBSERVED))
    for name, distance, centre, sights in STATIONS:
        lines.append(f"station {name} {distance:.3f} {centre:.3f}")
        lines.append(f"setup S{name[3:]} {INSTRUMENT:.3f}")
        for n, (side, off, ground) in enumerate(sights, 1):
            reading = centre + INSTRUMENT - ground
            lines.append(f"sight {side} P{n} {off:.3f} {reading:.3f}")
    with open(os.path.join(sys.argv[1], "ROAD.FBK"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp932"))


if __name__ == "__main__":
    main()

#!/usr/bin/python3
# The anchor of the DXF round-trip benchmark: the same elements (geometry,
# texts, marks and user symbols as block inserts, linear dimensions rendered
# into their blocks) built with ezdxf and saved (R2000, the oldest version after R12 that ezdxf writes),
# then the file read back. Prints the seconds of each half.
# Usage: dxfin_ezdxf.py COUNT FILE
import sys
import time

import ezdxf


def main():
    count = int(sys.argv[1])
    path = sys.argv[2]
    t0 = time.perf_counter()
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()
    mark = doc.blocks.new(name="MARK2")
    mark.add_circle((0, 0), 0.4)
    flag = doc.blocks.new(name="FLAG")
    flag.add_line((0, 0), (0, 2))
    flag.add_arc((0.7, 1.7), 1, 0, 90)
    flag.add_point((1, 0))
    for i in range(count):
        x, y = (i % 1000) * 2.0, (i // 1000) * 3.0
        k = i % 9
        if k == 0:
            msp.add_point((x, y))
        elif k == 1:
            msp.add_line((x, y), (x + 1.5, y + 0.7))
        elif k == 2:
            msp.add_arc((x + 0.5, y), 0.5, 0, 180)
        elif k == 3:
            msp.add_circle((x, y), 0.8)
        elif k == 4:
            msp.add_lwpolyline([(x, y), (x + 1, y + 1), (x + 1.5, y)])
        elif k == 5:
            msp.add_text("T%d" % i, dxfattribs={"insert": (x, y), "height": 1.0})
        elif k == 6:
            msp.add_blockref("MARK2", (x, y), dxfattribs={"xscale": 0.8, "yscale": 0.8})
        elif k == 7:
            msp.add_blockref("FLAG", (x, y))
        else:
            msp.add_linear_dim(base=(x, y + 0.5), p1=(x, y), p2=(x + 1.5, y)).render()
    doc.saveas(path)
    t1 = time.perf_counter()
    back = ezdxf.readfile(path)
    n = len(back.modelspace())
    t2 = time.perf_counter()
    print("%.6f %.6f %d" % (t1 - t0, t2 - t1, n))


if __name__ == "__main__":
    main()

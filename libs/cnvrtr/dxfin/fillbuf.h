// The fill buffer of the DXF reader: the boundary records of one "HATCH" or
// "SOLID", grouped by path, in ten heap blocks of 512 records (at most
// 5,120 records and 1,024 paths). A record refused by a full buffer is
// logged (the first of each fill, code 5120), never dropped silently.
#pragma once

#include <cstdint>

#include "qcore/record.h"

namespace cnvrtr::dxfin {

// One boundary record: 2 line, 3 arc (start, through, end), 4 circle.
struct QOR_PACKED fil_rec {
  int16_t bound_kind;
  union QOR_PACKED {
    struct QOR_PACKED { double lxs, lys, lzs, lxe, lye, lze; } l;
    struct QOR_PACKED { double axs, ays, azs, axt, ayt, azt, axe, aye, aze; } a;
    struct QOR_PACKED { double cxc, cyc, czc, cr; } c;
  };
};
QOR_RECORD(fil_rec, 74);

// The two-dimensional form written to the drawing.
struct QOR_PACKED fil_rec2d {
  int16_t bound_kind;
  union QOR_PACKED {
    struct QOR_PACKED { double lxs, lys, lxe, lye; } l;
    struct QOR_PACKED { double axs, ays, axt, ayt, axe, aye; } a;
    struct QOR_PACKED { double cxc, cyc, cr; } c;
  };
};
QOR_RECORD(fil_rec2d, 50);

inline constexpr int32_t kFillRecMax = 5120, kFillPathMax = 1024;

void FILL_BUFF_HEAP_INIT();
// Frees every heap block of the fill buffer (end of the converter's run).
void FILL_BUFF_HEAP_FINISH();
void FILL_BUFF_INIT();
int32_t FILL_BUFF_INDEX();  // paths
int32_t FILL_BUFF_CNT();    // records
void FILL_BUFF_INDEX_CNT(int32_t index, int32_t* sidx, int32_t* count);
void FILL_BUFF_PUT_START();
void FILL_BUFF_PUT(bool* rtn, const fil_rec& rec);
void FILL_BUFF_GET(int32_t index, fil_rec* rec, bool* rtn);
void FILL_BUFF_REV(int32_t index, const fil_rec& rec);
void MOVEFILL3D_TO_2D(const fil_rec& src, fil_rec2d* dst);
bool fill_heap_held();  // tests

}  // namespace cnvrtr::dxfin

// Line types of the DXF writer. Two sources: definitions copied from
// "DXFLTYPE.TXT" of the condition folder for the line kinds the output
// conditions map to a name, and line types generated from the drawing's
// own line-kind records (TENSEN1, HASEN1, HASEN2, ...) for everything else.
// The output layer (dxfout/output.h) resets the registry, loads the file's
// names and has the LTYPE table written; the entity writers ask for the
// name of every element's line kind.
#pragma once

#include <cstdint>
#include <string>

#include "core/shape.h"
#include "qcore/record.h"

namespace cnvrtr::dxfout {

inline constexpr int kLtypeMax = 512;       // generated line types
inline constexpr int kLtypeNameMax = 100;   // names read from the file
inline constexpr char kLtypeFile[] = "DXFLTYPE.TXT";
inline constexpr int32_t kLogLtypeFull = 30110;  // registry full

// One generated line type.
struct QOR_PACKED ltype_dat {
  uint8_t ltype_name[33];  // length-prefixed, up to 32 bytes
  int16_t lno;
  uint8_t segcnt;
  float segs[10];
};
QOR_RECORD(ltype_dat, 76);

// The upper-cased name is among the names of the file (an empty name never
// is).
bool STYLEFILEARI(const std::string& nam);
// Reads the names of "DXFLTYPE.TXT" (part of LTYPE_LOAD).
void FILE_TABLE_MAKE();
// The name for a line kind: the conditions' mapping, else an equal
// generated line type (segments within 0.00001), else "".
std::string SERCH_LTYPE_DATA(const float* segs, int segcnt, int lno);
// The same, registering a new generated line type when none matches. When
// the registry is full the first refusal of the run is logged and the
// answer is a registered line type of the same kind (or the first one), so
// the entity always names a line type of the LTYPE table.
std::string LTYPE_BUFF_PUT(const float* segs, int segcnt, int lno);
// The name of the line kind record of an element.
std::string LTYPE_BUFF_PUT(const ltype_rec& lt);
// "TENSEN", "HASEN", "TEN1SEN", "TEN2SEN", "TEN3SEN", "EXT_SEN" for kinds 1
// to 6 followed by `cnt`; "CONTINUOUS" for any other kind.
std::string MAKE_LTYPE_NAME(int lno, int cnt);

// The registry (tests and the table writer).
int ltype_count();
const ltype_dat& ltype_entry(int i);  // 0-based

}  // namespace cnvrtr::dxfout

#include "core/shape_io.h"

#include <algorithm>
#include <cstring>

#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr {

namespace {

// The interface's element record: kind, layer and view number at 0 to 5 as
// in `shape`; then by the kind's attributes the pen (6), the line type
// (kind 8, segment count 10, segments 11, name text 51), the face, arrows
// and the data of line kinds from 307, the font, size, ratio, slant and
// base point of strings (8, 10, 18, 26, 34) with their data from 38.
constexpr int kPen = 6;
constexpr int kLtype = 8;
constexpr int kLtypeNumbers = 43;  // lno, segcnt, segs
constexpr int kLineName = 51;
constexpr int kNameLen = 256;
constexpr int kLineData = 307;
constexpr int kOlderDimData = 319;  // single-arrow dimensions: data behind one arrow
constexpr int kDimData = 331;       // two-arrow dimensions
constexpr int kFont = 8, kSize = 10, kRatio = 18, kSlant = 26, kBase = 34, kStrData = 38;
constexpr int kBlockName = 2, kBlockCount = 259, kBlockRect = 263;

// The slant the database gives an italic string of a primitive record.
constexpr double kItalicSlant = 0.26;

constexpr int kShapeLineData = 53;  // behind head and line type
constexpr int kArrow = 12;          // kind, position, size of one arrow

int base_kind(int16_t kind) { return (kind < 0 ? -kind : kind) % 50; }

// Bytes of a line kind behind the line type in `shape2` (face or arrows
// included); -1 for a kind that draws no line.
int line_bytes(int k) {
  switch (k) {
    case PKD_Line: return 32;
    case PKD_Arch: return 48;
    case PKD_Circle: return 24;
    case PKD_PNTCRC: return 4 + 24;
    case PKD_POLY: case PKD_FILL: return 4;
    case PKD_PCLine: return kArrow;
    case PKD_SZLine: return 2 * kArrow + 32;
    case PKD_CSZLine: return 2 * kArrow + 48;
    case PKD_SPLine: return 4 + 18;
    case PKD_CONTA: return 0;
    case PKD_CLOTHOID: return 104;
    case PKD_ELLIPSE: return 57;
    case PKD_BEZIER: return 9;
    case PKD_FILL2: return 4 + 20;
    case PKD_ARCH2: return 41;
    case PKD_ARCDIM2: return 2 * kArrow + 41;
    default: return -1;
  }
}

bool is_dimension(int k) { return k == PKD_SZLine || k == PKD_CSZLine; }

struct Element {
  DBCAL_ELEMENT rec{};
  uint8_t* r() { return reinterpret_cast<uint8_t*>(&rec); }
};

// The number of a name of the drawing's name table (0: no name).
int16_t name_number(uint8_t* dbcb, const uint8_t* text) {
  char name[kNameLen + 1];
  std::memcpy(name, text, kNameLen);
  name[kNameLen] = 0;
  return name[0] ? DB_PUT_NAME_EX(dbcb, name) : int16_t{0};
}

// The text of name number `no` into a field of kNameLen bytes.
void name_text(uint8_t* dbcb, int16_t no, uint8_t* field) {
  std::memset(field, 0, kNameLen);
  if (no <= 0) return;
  char buf[258] = {};
  if (DB_GET_NAME_EX(dbcb, no, buf) <= 0) return;
  std::memcpy(field, buf, std::min(std::strlen(buf), size_t{kNameLen - 1}));
}

// Interface record -> primitive record; `older`: the single-arrow layout,
// read through the interface's older record.
void to_shape(uint8_t* dbcb, uint8_t* r, int16_t kind, bool older, uint8_t* s) {
  std::memset(s, 0, kShapeSize);
  std::memcpy(s, r, 6);
  const int k = base_kind(kind);
  if (int n = line_bytes(k); n >= 0) {
    std::memcpy(s + kPen, r + kPen, 2);
    std::memcpy(s + kLtype, r + kLtype, kLtypeNumbers);
    qor::st_i16(s + kLtype + 43, name_number(dbcb, r + kLineName));
    if (older && is_dimension(k)) {
      const int data = n - 2 * kArrow;
      std::memcpy(s + kShapeLineData, r + kLineData, kArrow);
      // The interface keeps both arrows of a hidden (negative) dimension.
      std::memcpy(s + kShapeLineData + kArrow, r + (kind < 0 ? kDimData : kOlderDimData), data);
    } else {
      std::memcpy(s + kShapeLineData, r + kLineData, n);
    }
    return;
  }
  switch (k) {
    case PKD_Point: std::memcpy(s + kPen, r + kPen, 2 + 16); break;
    case PKD_INSERT: std::memcpy(s + kPen, r + kPen, 2 + 47); break;
    case PKD_MARK: std::memcpy(s + kPen, r + kPen, 2 + 26); break;
    case PKD_USymbol: std::memcpy(s + kPen, r + kPen, 2 + 34); break;
    case PKD_STRING:
      std::memcpy(s + kPen, r + kPen, 2 + 2 + 8 + 8);  // pen, font, size, ratio
      s[26] = qor::ld_f64(r + kSlant) != 0.0 ? 1 : 0;
      s[27] = static_cast<uint8_t>(qor::ld_i32(r + kBase));
      std::memcpy(s + 28, r + kStrData, 40);
      break;
    case PKD_CSTRING:
      std::memcpy(s + kPen, r + kPen, 2 + 2 + 8);  // pen, font, size
      std::memcpy(s + 18, r + kStrData, 24);
      break;
    case PKD_SETPRM: std::memcpy(s, r, sizeof(set_rec)); break;
    case PKD_BITMAP: std::memcpy(s, r, sizeof(pasteimg_rec)); break;
    case PKD_BLOCK:
      qor::st_i16(s + 2, name_number(dbcb, r + kBlockName));
      std::memcpy(s + 4, r + kBlockCount, 4);
      std::memcpy(s + 8, r + kBlockRect, 32);
      break;
    default: break;  // kind, layer and view number only
  }
}

// Primitive record -> interface record (`older`: from the single-arrow
// layout into the interface's older record).
void from_shape(uint8_t* dbcb, const uint8_t* s, bool older, uint8_t* r) {
  std::memset(r, 0, sizeof(DBCAL_ELEMENT));
  std::memcpy(r, s, 6);
  const int k = base_kind(qor::ld_i16(s));
  if (int n = line_bytes(k); n >= 0) {
    std::memcpy(r + kPen, s + kPen, 2);
    std::memcpy(r + kLtype, s + kLtype, kLtypeNumbers);
    name_text(dbcb, qor::ld_i16(s + kLtype + 43), r + kLineName);
    if (older && is_dimension(k)) n -= kArrow;  // one arrow, data at kOlderDimData
    std::memcpy(r + kLineData, s + kShapeLineData, n);
    return;
  }
  switch (k) {
    case PKD_Point: std::memcpy(r + kPen, s + kPen, 2 + 16); break;
    case PKD_INSERT: std::memcpy(r + kPen, s + kPen, 2 + 47); break;
    case PKD_MARK: std::memcpy(r + kPen, s + kPen, 2 + 26); break;
    case PKD_USymbol: std::memcpy(r + kPen, s + kPen, 2 + 34); break;
    case PKD_STRING:
      std::memcpy(r + kPen, s + kPen, 2 + 2 + 8 + 8);
      qor::st_f64(r + kSlant, s[26] ? kItalicSlant : 0.0);
      qor::st_i32(r + kBase, s[27]);
      std::memcpy(r + kStrData, s + 28, 40);
      break;
    case PKD_CSTRING:
      std::memcpy(r + kPen, s + kPen, 2 + 2 + 8);
      qor::st_f64(r + kRatio, 1.0);
      std::memcpy(r + kStrData, s + 18, 24);
      break;
    case PKD_SETPRM: std::memcpy(r, s, sizeof(set_rec)); break;
    case PKD_BITMAP: std::memcpy(r, s, sizeof(pasteimg_rec)); break;
    case PKD_BLOCK:
      name_text(dbcb, qor::ld_i16(s + 2), r + kBlockName);
      std::memcpy(r + kBlockCount, s + 4, 4);
      std::memcpy(r + kBlockRect, s + 8, 32);
      break;
    default: break;
  }
}

template <class S>
int16_t read(uint8_t* dbcb, S* s, bool older) {
  Element e;
  int16_t rc = older ? ::DB_READ_EX(dbcb, &e.rec) : ::DB_READ_EX2(dbcb, &e.rec);
  if (rc != 0) {
    std::memset(s, 0, sizeof *s);
    return rc;
  }
  to_shape(dbcb, e.r(), e.rec.kind, older, reinterpret_cast<uint8_t*>(s));
  return 0;
}

template <class S>
int16_t write(uint8_t* dbcb, const S* s, bool older) {
  Element e;
  from_shape(dbcb, reinterpret_cast<const uint8_t*>(s), older, e.r());
  return older ? ::DB_WRITE_EX(dbcb, &e.rec) : ::DB_WRITE_EX2(dbcb, &e.rec);
}

}  // namespace

int16_t DB_READ_EX(uint8_t* dbcb, shape* s) { return read(dbcb, s, true); }
int16_t DB_READ_EX2(uint8_t* dbcb, shape2* s) { return read(dbcb, s, false); }
int16_t DB_WRITE_EX(uint8_t* dbcb, const shape* s) { return write(dbcb, s, true); }
int16_t DB_WRITE_EX2(uint8_t* dbcb, const shape2* s) { return write(dbcb, s, false); }

}  // namespace cnvrtr

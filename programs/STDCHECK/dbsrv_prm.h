// DBSRV: element-kind classes and validity tests of the drafting-standard
// check, and the fields of the expanded element record (DB_READ_EX2) they
// read. Kinds are taken modulo 50 (a kind stored 50 higher is the same
// kind); the validity tests look at the kind as stored.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"

extern "C" {

// Kinds that carry a layer: 1-12, 15-20, 25-27, 29-31.
bool DB_INC_LAYER(uint8_t* dbcb, int16_t kind);
// Kinds that carry a pen (colour and width through it): 1-12, 15-19,
// 25-27, 29-31.
bool DB_INC_PEN(uint8_t* dbcb, int16_t kind);
bool DB_INC_COLOR(uint8_t* dbcb, int16_t kind);
// Fills: 16 and 29.
bool DB_INC_PAINTCOLOR(uint8_t* dbcb, int16_t kind);
// 2-6, 10-12, 15-18, 26, 27, 29-31.
bool DB_INC_LINEKIND(uint8_t* dbcb, int16_t kind);
// 2-6, 8-12, 15-19, 25-27, 29-31.
bool DB_INC_LINEWIDTH(uint8_t* dbcb, int16_t kind);
// Strings: 7.
bool DB_INC_CHARSIZE(uint8_t* dbcb, int16_t kind);
// False for the user symbols 764-770, which draw without a line width.
bool DB_INC_LINEWIDTH_REALY(uint8_t* dbcb, const DBCAL_ELEMENT* rec);
// False for a string in an added font (200 and above).
bool DB_INC_CHARSIZE_REALY(uint8_t* dbcb, const DBCAL_ELEMENT* rec);
// False for kind 0 or below, and for a kind with a layer whose layer is
// outside 1-999.
bool DB_PRM_VALID(uint8_t* dbcb, const DBCAL_ELEMENT* rec);
// As DB_PRM_VALID, and false for kinds 50 and above and for circled
// strings (8) and parts (25), which the check does not cover.
bool DB_PRM_VALID_FOR_CHECK(uint8_t* dbcb, const DBCAL_ELEMENT* rec);

}  // extern "C"

namespace stdcheck {

// Offsets in the expanded element record.
inline constexpr int kPrmKind = 0, kPrmLayer = 2, kPrmPen = 6;
inline constexpr int kPrmLtype = 8;       // line kind: lno, segment count, ten 4-byte segments
inline constexpr int kPrmLtypeSize = 299; // through the line-kind name
inline constexpr int kPrmInk = 307, kPrmPattern = 309;  // fills
inline constexpr int kPrmFont = 8, kPrmSize = 10;       // strings
inline constexpr int kPrmSymbol = 16;                   // user symbols
inline constexpr int kPrmArea = 327;                    // fill 2: its outline block

// Fills 2 and their hatch: the outline record that follows the fixed part
// of a fill 2 (further boundary block ids come after it, 4 bytes each),
// and the extended data item of hatch pattern 300.
inline constexpr int16_t kKindFill2 = 29;
inline constexpr int kFill2Outline = 50;
inline constexpr int kBlockHeader = 40;  // kind, name number, member count, four reals
inline constexpr int32_t kHatchTag = -6;
inline constexpr int kHatchSize = 141;
inline constexpr int kHatchEntry = 34;  // line hatch: entries from byte 5
inline constexpr int kHatchEntries = (kHatchSize - 5) / kHatchEntry;
inline constexpr int16_t kHatchPattern = 300, kLineHatch = 2, kDotHatch = 3;

inline int base_kind(int16_t kind) { return (kind < 0 ? -kind : kind) % 50; }

// A copy of a control block, so that a look elsewhere keeps the caller's
// position.
struct DbcbCopy {
  uint8_t b[kDbcalDbcbSize];
  explicit DbcbCopy(const uint8_t* dbcb) { std::memcpy(b, dbcb, sizeof b); }
};

// Moves the cursor to element `id`; false when it cannot be reached.
bool seek_element(uint8_t* dbcb, int32_t id);
// The bytes of the current element from the cursor to its end.
std::vector<uint8_t> rest_of(uint8_t* dbcb);
// The member ids of block element `id` (none when it cannot be reached).
std::vector<int32_t> block_members(const uint8_t* dbcb, int32_t id);
// The boundary blocks of a fill 2: its outline block, then every further
// block id after the outline record of `rest` (the bytes after the fixed
// part), each by absolute value.
std::vector<int32_t> fill2_blocks(const DBCAL_ELEMENT* fill, const std::vector<uint8_t>& rest);

// Walks the elements from the first one, calling `visit(id)` at each; a
// cursor that does not move on ends the walk.
template <class Visit>
void walk_elements(uint8_t* dbcb, Visit visit) {
  int32_t id = 0, last = 0;
  for (DB_HEAD(dbcb); DB_RTN(dbcb, &id) == 0; DB_SKP(dbcb)) {
    if (last != 0 && id <= last) break;
    last = id;
    visit(id);
  }
}

inline const uint8_t* bytes(const DBCAL_ELEMENT* rec) { return reinterpret_cast<const uint8_t*>(rec); }
inline uint8_t* bytes(DBCAL_ELEMENT* rec) { return reinterpret_cast<uint8_t*>(rec); }

inline int16_t prm_pen(const DBCAL_ELEMENT* r) { return qor::ld_i16(bytes(r) + kPrmPen); }
inline int16_t prm_lno(const DBCAL_ELEMENT* r) { return qor::ld_i16(bytes(r) + kPrmLtype); }
inline int16_t prm_ink(const DBCAL_ELEMENT* r) { return qor::ld_i16(bytes(r) + kPrmInk); }
inline int16_t prm_pattern(const DBCAL_ELEMENT* r) { return qor::ld_i16(bytes(r) + kPrmPattern); }
inline int16_t prm_font(const DBCAL_ELEMENT* r) { return qor::ld_i16(bytes(r) + kPrmFont); }
inline double prm_size(const DBCAL_ELEMENT* r) { return qor::ld_f64(bytes(r) + kPrmSize); }
inline int16_t prm_symbol(const DBCAL_ELEMENT* r) { return qor::ld_i16(bytes(r) + kPrmSymbol); }
inline int32_t prm_area(const DBCAL_ELEMENT* r) { return qor::ld_i32(bytes(r) + kPrmArea); }

}  // namespace stdcheck

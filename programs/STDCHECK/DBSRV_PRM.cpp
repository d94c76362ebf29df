// DBSRV: which attributes an element kind carries, and which elements the
// check reads at all.
#include "dbsrv_prm.h"

#include <cstdlib>

namespace {

using stdcheck::base_kind;

// Both ends belong to the range.
bool in(int k, int lo, int hi) { return k >= lo && k <= hi; }

constexpr int kString = 7, kCircledString = 8, kUserSymbol = 19, kParts = 25;

}  // namespace

extern "C" {

// Below 32 this leaves out base kinds 13, 14, 21 to 24 and 28. DB_PRM_VALID relies on it to decide
// whether a layer number has to be tested.
bool DB_INC_LAYER(uint8_t*, int16_t kind) {
  int k = base_kind(kind);
  return in(k, 1, 12) || in(k, 15, 20) || in(k, 25, 27) || in(k, 29, 31);
}

// The same kinds as DB_INC_LAYER except 20, which has a layer but no pen.
bool DB_INC_PEN(uint8_t*, int16_t kind) {
  int k = base_kind(kind);
  return in(k, 1, 12) || in(k, 15, 19) || in(k, 25, 27) || in(k, 29, 31);
}

bool DB_INC_COLOR(uint8_t* dbcb, int16_t kind) { return DB_INC_PEN(dbcb, kind); }

bool DB_INC_PAINTCOLOR(uint8_t*, int16_t kind) {
  int k = base_kind(kind);
  return k == 16 || k == 29;
}

// Narrower than DB_INC_LINEWIDTH: base kinds 8, 9, 19 and 25 have a line width but no line kind.
bool DB_INC_LINEKIND(uint8_t*, int16_t kind) {
  int k = base_kind(kind);
  return in(k, 2, 6) || in(k, 10, 12) || in(k, 15, 18) || k == 26 || k == 27 || in(k, 29, 31);
}

// Base kinds 1 and 7 have a pen and so a colour, yet no line width of their own.
bool DB_INC_LINEWIDTH(uint8_t*, int16_t kind) {
  int k = base_kind(kind);
  return in(k, 2, 6) || in(k, 8, 12) || in(k, 15, 19) || in(k, 25, 27) || in(k, 29, 31);
}

bool DB_INC_CHARSIZE(uint8_t*, int16_t kind) { return base_kind(kind) == kString; }

// Returns true for kinds other than the user symbol, even those without a line width, so it
// refines DB_INC_LINEWIDTH and does not replace it.
bool DB_INC_LINEWIDTH_REALY(uint8_t*, const DBCAL_ELEMENT* rec) {
  if (base_kind(rec->kind) != kUserSymbol) return true;
  int16_t symbol = stdcheck::prm_symbol(rec);
  return !(symbol >= 764 && symbol <= 770);
}

// Rules out strings with a font number of 200 or more. Other kinds give true, so DB_INC_CHARSIZE
// has to be asked as well.
bool DB_INC_CHARSIZE_REALY(uint8_t*, const DBCAL_ELEMENT* rec) {
  return base_kind(rec->kind) != kString || stdcheck::prm_font(rec) < 200;
}

bool DB_PRM_VALID(uint8_t* dbcb, const DBCAL_ELEMENT* rec) {
  if (rec->kind <= 0) return false;
  // The layer must lie in 1 to 999 if the kind carries one. The paper frame, a polyline on layer
  // 0, fails here and so stays out of DB_REP_MINMAX.
  return !DB_INC_LAYER(dbcb, rec->kind) || in(rec->layno, 1, 999);
}

bool DB_PRM_VALID_FOR_CHECK(uint8_t* dbcb, const DBCAL_ELEMENT* rec) {
  // These tests use the stored kind and not its base kind, so kinds from 50 up are dropped
  // whatever their base kind is.
  if (rec->kind >= 50 || rec->kind == kCircledString || rec->kind == kParts) return false;
  return DB_PRM_VALID(dbcb, rec);
}

}  // extern "C"

namespace stdcheck {

// The position is read back after the seek, so a seek that succeeds but lands on another element
// is refused. Ids of 0 or less fail before the database is touched.
bool seek_element(uint8_t* dbcb, int32_t id) {
  int32_t at = 0;
  return id > 0 && DB_SEEK(dbcb, id) == 0 && DB_RTN(dbcb, &at) == 0 && at == id;
}

// Returns what is left of the record at the current position, so it must follow the read of the
// header. No remaining bytes give an empty vector.
std::vector<uint8_t> rest_of(uint8_t* dbcb) {
  int16_t rest = 0;
  DB_REST_RECORD(dbcb, &rest);
  std::vector<uint8_t> data(rest > 0 ? size_t(rest) : 0);
  if (!data.empty()) DB_GET(dbcb, data.data(), rest);
  return data;
}

// An element that cannot be found or read gives an empty list, the same as a block without
// members. Ids are returned with their stored sign.
std::vector<int32_t> block_members(const uint8_t* dbcb, int32_t id) {
  std::vector<int32_t> members;
  DbcbCopy c(dbcb);
  if (!seek_element(c.b, id)) return members;
  uint8_t head[kBlockHeader];
  if (DB_GET(c.b, head, kBlockHeader) != 0) return members;
  const std::vector<uint8_t> data = rest_of(c.b);
  // Bytes that do not fill a whole id are dropped: a remainder of 10 bytes gives two ids.
  for (size_t o = 0; o + 4 <= data.size(); o += 4) members.push_back(qor::ld_i32(data.data() + o));
  return members;
}

// The block from the fill's own record comes first, followed by those listed after the header.
// Signs are removed because seek_element refuses negative ids.
std::vector<int32_t> fill2_blocks(const DBCAL_ELEMENT* fill, const std::vector<uint8_t>& rest) {
  std::vector<int32_t> blocks{std::abs(prm_area(fill))};
  for (size_t o = kFill2Outline; o + 4 <= rest.size(); o += 4) blocks.push_back(std::abs(qor::ld_i32(rest.data() + o)));
  return blocks;
}

}  // namespace stdcheck

// The map of the road drawing conditions in the application common areas:
// one row per piece that a kind moves.
#pragma once

#include <cstdint>
#include <span>

namespace road::map {

enum class Form : uint8_t {
  Bytes,  // copied as they are
  Real,   // real32 in the area, real64 (8 record bytes) in the record
  Pens,   // one byte a pen in the area, one 16-bit word in the record
};

enum class Use : uint8_t {
  Both,       // read, and written by both writers
  Write,      // written by both writers only (a second place of a value)
  FullWrite,  // written by STR_GRJKN only
};

struct Piece {
  uint16_t record;  // first record byte
  uint8_t area;     // 0 or 1
  uint16_t offset;  // byte offset in the area
  uint16_t count;   // bytes (Bytes), reals (Real) or pens (Pens)
  Form form;
  Use use;
};

// The pieces of a kind (0..19) in the order the reader copies them: where
// two pieces give the same record bytes, the later decides.
std::span<const Piece> pieces(int kind);
// The record bytes a piece covers.
int record_bytes(const Piece& p);

}  // namespace road::map

// The record of the condition file "SVTXEDIT.INF" and the settings it holds.
#include <cstring>

#include "svtxedit.h"

namespace svtx {

// Converts between the raw condition record and Settings: parse_inf keeps the default of each mode
// or kind that is out of range, and make_inf writes the current version. Null or short data yields
// plain defaults, while extra bytes are ignored.
Settings parse_inf(const uint8_t* data, size_t size) {
  Settings s;
  if (data == nullptr || size < sizeof(SVTX_INF)) return s;
  SVTX_INF r;
  std::memcpy(&r, data, sizeof r);
  s.angle = r.angle;
  s.leader_length = r.leader_length;
  s.word_active = r.word_active != 0;
  if (r.trino_mode == 1 || r.trino_mode == 2) s.trino_mode = r.trino_mode;
  if (r.ten_mode == 0 || r.ten_mode == 1) s.ten_mode = r.ten_mode;
  if (r.rolling_mode == 0 || r.rolling_mode == 1) s.rolling_mode = r.rolling_mode;
  if (r.leader_kind >= 1 && r.leader_kind <= 6) s.leader_kind = r.leader_kind;
  if (r.line_end_kind >= 0 && r.line_end_kind <= 17) s.line_end_kind = r.line_end_kind;
  // The offsets count only in a record of the current version; otherwise their defaults stay.
  if (r.version == kInfVersion) {
    s.offset1 = r.offset1;
    s.offset2 = r.offset2;
  }
  return s;
}

SVTX_INF make_inf(const Settings& s) {
  SVTX_INF r{};
  r.angle = s.angle;
  r.leader_length = s.leader_length;
  r.word_active = s.word_active ? 1 : 0;
  r.trino_mode = static_cast<int16_t>(s.trino_mode);
  r.reserved1 = 0;
  r.ten_mode = static_cast<int16_t>(s.ten_mode);
  r.rolling_mode = static_cast<int16_t>(s.rolling_mode);
  r.leader_kind = static_cast<int16_t>(s.leader_kind);
  // A negative kind is stored as 0, since parse_inf would reject it.
  r.line_end_kind = static_cast<int16_t>(s.line_end_kind < 0 ? 0 : s.line_end_kind);
  r.offset1 = s.offset1;
  r.offset2 = s.offset2;
  r.version = kInfVersion;
  return r;
}

}  // namespace svtx

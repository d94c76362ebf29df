/*
 * Writes group elements: a header record followed by the ids of its members. begin_group puts a
 * provisional header and returns its position; after the members are known, end_group goes back to
 * that position, rewrites the header and adds the ids. The caller must keep the position and
 * destination between the two calls.
 */
#include <sxfimprt/element_group.h>

#include <algorithm>
#include <cstring>

namespace sxfimprt {

namespace {

bool lead_byte(uint8_t c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

// Returns how many bytes fit in the limit without splitting a double-byte character. With limit 16
// and a double-byte character starting at byte 15, the walk ends at 17 and the cut is 15.
size_t sjis_cut(const std::string& text, size_t limit) {
  size_t at = 0;
  while (at < limit && at < text.size()) at += lead_byte(static_cast<uint8_t>(text[at])) ? 2 : 1;
  const size_t cut = at > limit ? limit - 1 : limit;
  return std::min(cut, text.size());
}

std::string sjis_cut_string(const std::string& text, size_t limit) { return text.substr(0, sjis_cut(text, limit)); }

db_element_ex group_record(const GroupHeader& header, bool in_parts) {
  db_element_ex rec{};
  uint8_t* r = reinterpret_cast<uint8_t*>(&rec);
  const int16_t kind = in_parts ? 63 : 13;
  std::memcpy(r, &kind, 2);
  std::memcpy(r + 2, &header.word, 2);
  std::memset(r + 4, ' ', 16);
  const std::string name = sjis_cut_string(header.name, 16);
  std::memcpy(r + 4, name.data(), name.size());
  if (!header.kind.empty()) {
    // Byte 20 holds the length and up to 19 bytes of text follow; an empty kind leaves the area
    // zero.
    const size_t n = std::min<size_t>(header.kind.size(), 19);
    r[20] = static_cast<uint8_t>(n);
    std::memcpy(r + 21, header.kind.data(), n);
  }
  return rec;
}

void put_element_data(dfa_dbcb& drawing, int destination, const void* data, int16_t length) {
  switch (destination) {
    case kMainList: db_put(&drawing, data, length); break;
    case kPartsParameters: db_put_parts_prm_data(&drawing, data, length); break;
    case kPaintBoundary: db_put_expaint_areaprm_data(&drawing, data, length); break;
    default: db_put_holeprm_data(&drawing, data, length); break;
  }
}

int32_t begin_group(dfa_dbcb& drawing, int destination, const GroupHeader& header) {
  const db_element_ex rec = group_record(header, false);
  int32_t position = -1;
  switch (destination) {
    case kMainList:
      db_eof(&drawing);
      // The position is taken at the end of the list before the header is written, so it is where
      // the header will start.
      db_rtn(&drawing, &position);
      db_write_ex2(&drawing, &rec);
      cut_skp(&drawing);
      break;
    case kPartsParameters: position = db_put_parts_prm(&drawing, &rec); break;
    case kPaintBoundary: position = db_put_expaint_areaprm(&drawing, &rec); break;
    default: position = db_put_holeprm2(&drawing, &rec); break;
  }
  return position;
}

void end_group(dfa_dbcb& drawing, int destination, int32_t position, const GroupHeader& header,
               const ElementIdList& members) {
  // The parts parameters are elements of the drawing too: their header is
  // rewritten in place as in the main list.
  if (destination != kMainList && destination != kPartsParameters) return;
  // A parts header begins as kind 13 and becomes kind 63 here.
  const db_element_ex rec = group_record(header, destination == kPartsParameters);
  db_seek(&drawing, position);
  db_write_ex2(&drawing, &rec);
  // An element holds at most 65535 bytes.
  const size_t n = std::min<size_t>(members.count(), (65535 - 60) / 4);
  // The length argument is 16 bits signed, so ids go in blocks of 4096, or 16384 bytes. A full
  // list takes three such blocks and one of 4080 ids.
  for (size_t at = 0; at < n; at += 4096)
    db_put(&drawing, members.ids().data() + at, static_cast<int16_t>(std::min<size_t>(n - at, 4096) * 4));
  cut_skp(&drawing);
}

}  // namespace sxfimprt

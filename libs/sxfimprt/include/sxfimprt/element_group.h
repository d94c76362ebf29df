// The group header element that binds the members of a composite feature
// (kind 13, 63 in the parts parameters): written first as a placeholder,
// completed with its members' positions once they are written. And the
// further data of an element in each of the four destinations.
#pragma once

#include <sxfimprt/feature.h>

#include <dfaccess/dfaccess.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace sxfimprt {

struct GroupHeader {
  std::string name;  // code page 932, blank padded to 16 bytes (cut on a character)
  std::string kind;  // up to 19 bytes, counted
  int16_t word = 0;  // the 16-bit word at byte 2
};

// A field of an element record, stored at its byte offset.
template <class T>
void put_field(db_element_ex& rec, size_t offset, T value) {
  std::memcpy(reinterpret_cast<uint8_t*>(&rec) + offset, &value, sizeof value);
}

// The 60-byte header record of a group (kind 13, or 63 when `in_parts`).
db_element_ex group_record(const GroupHeader& header, bool in_parts);

// Further data of the element just written to a destination.
void put_element_data(dfa_dbcb& drawing, int destination, const void* data, int16_t length);

// The placeholder header (always kind 13); its position.
int32_t begin_group(dfa_dbcb& drawing, int destination, const GroupHeader& header);

// The header rewritten in full at its position (kind 63 in the parts
// parameters), followed by the members' positions. In the boundaries the
// placeholder stays as it is (no writer groups there).
void end_group(dfa_dbcb& drawing, int destination, int32_t position, const GroupHeader& header,
               const ElementIdList& members);

// The text cut to at most `limit` bytes without splitting a double-byte
// character.
size_t sjis_cut(const std::string& text, size_t limit);
std::string sjis_cut_string(const std::string& text, size_t limit);

}  // namespace sxfimprt

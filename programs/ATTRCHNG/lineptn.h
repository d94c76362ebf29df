// The line-type table (named line patterns) of the line change: read from
// "LINEPTN.CSV" of the system folder (20, read-only entries) and of the
// user folder (200) when the line screen starts, the user entries written
// back when it ends. Windows: "線名称参照" (reference: page, select, mark
// and delete) and "線名称登録" (registration of the pattern being edited).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qcore/record.h"

namespace attrchng {

inline constexpr int32_t kLineTypeMax = 99;
inline constexpr const char* kLineTypeFile = "LINEPTN.CSV";
inline constexpr int32_t kSystemLineFolder = 20;
inline constexpr int32_t kUserLineFolder = 200;

// One entry (299 bytes).
struct QOR_PACKED LineTypeEntry {
  uint8_t mark;        // bit 0: marked for deletion
  uint8_t name[256];   // length-prefixed
  int8_t kind;         // line kind 0..6
  uint8_t count;       // interval count
  float interval[10];
};
QOR_RECORD(LineTypeEntry, 299);
QOR_OFFSET(LineTypeEntry, kind, 257);
QOR_OFFSET(LineTypeEntry, interval, 259);

// The table of the process (valid between LINE_TYPE_LOAD and
// LINE_TYPE_SAVE): entries 1..system_count are the system file's.
struct LineTypeTable {
  std::vector<LineTypeEntry> entry;
  int32_t system_count = 0;
};
LineTypeTable& line_type_table();

// One CSV line as an entry; false for a blank line, a comment ("#") or a
// line whose number fields are malformed.
bool parse_line_type(const std::string& line, LineTypeEntry* entry);
// The written line of a user entry, the name padded to `name_width`.
std::string format_line_type(const LineTypeEntry& entry, size_t name_width);
// The display form of a name: "$$SXF..." loses its first two characters.
std::string line_type_display_name(const std::string& name);

}  // namespace attrchng

extern "C" {

// Allocates the table and reads the system file, then the user file.
void LINE_TYPE_LOAD(void);
// Writes the user entries (deletes the user file when there are none) and
// frees the table.
void LINE_TYPE_SAVE(void);
// The reference window; true when an entry was selected: its name
// (length-prefixed, 256 bytes), intervals (ten), count and line kind. Kind
// 2 comes back with count 3 and a third interval 0; kinds 3 to 5 with 3.
bool LINE_TYPE_REFERENCE(uint8_t* name, double* intervals10, int32_t* count, int32_t* kind);
// The registration window: the pattern registered under a name typed.
void LINE_TYPE_REGISTER(const double* intervals10, int32_t count, int32_t kind);
// Closes the reference or registration window when one is open.
void LINE_TYPE_WINDOW_CLOSE(void);

}  // extern "C"

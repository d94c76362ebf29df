// Reading the attribute values a kind screen starts from, and applying the
// values the user set to the selected elements (module ATTR_SRV).
//
// An apply entry stores its values as pending and walks the selected
// elements inside one undo step: elements of kinds the mode does not touch
// are passed over. Item flags say which attributes of the kind are applied
// (item i = check row i - 1 of the kind's screen).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace attrchng {

// Apply modes.
inline constexpr int32_t kApplyLine = 1;
inline constexpr int32_t kApplyString = 2;
inline constexpr int32_t kApplyMark = 3;
inline constexpr int32_t kApplySymbol = 4;
inline constexpr int32_t kApplyArrow = 5;
inline constexpr int32_t kApplyFill = 6;
inline constexpr int32_t kApplySpecial = 7;

// Which items are applied (index 1 to 7), and whether the arrow screen
// applies the two ends of a dimension separately (items 4 and 5).
struct Items {
  bool on[8] = {};
  bool arrow_ends = false;
  bool any() const;
};

// True when the primitive kind is one the mode changes.
bool apply_touches(int32_t mode, int32_t primitive_kind);

// The ten intervals and their count of a line kind 0 to 6 from L1, L2, L3
// (kinds 0 to 5) or the given list and count (kind 6); negatives become 0.
void expand_line_pattern(int32_t kind, const float given[10], int32_t given_count, float out[10],
                         int32_t* count);

// Whether an answered control block may replace the program's own: only
// when it names the same drawing.
bool same_drawing(const uint8_t* own, const uint8_t* answered);

// The base point of a string in the same row as `base` and in the column
// of the alignment (0 left, 1 right, 2 centre); the alignment of a base
// point's column.
uint8_t base_point_for(uint8_t base, int32_t alignment);
int32_t alignment_of(uint8_t base);

// ------------------------------------------------------------ stored strings
// A string (kind 7) or centred string (kind 8) as stored: its head, its
// data (kind 7: start x, y, end x, y, direction; kind 8: x, y, direction)
// and the values of its detail attribute, which also keeps the spacing.
struct StoredString {
  int16_t kind = 0;
  uint8_t head[8] = {};
  double data[5] = {};
  int16_t pen = 1, font = 0;
  double size = 0, ratio = 1, slant = 0, spacing = 0;
  uint8_t base = 0;
  double& dir() { return data[kind == 7 ? 4 : 2]; }
};
// False when the element is no string.
bool stored_string_read(uint8_t* dbcb, int32_t pid, StoredString* s);
// Puts the values back in place under the detail attribute found for them.
void stored_string_write(uint8_t* dbcb, int32_t pid, const StoredString& s);

// ------------------------------------------------------------ readers
struct LineValues {
  int32_t kind = 0;  // line kind; negative: the special line -kind
  int32_t count = 0;
  float spacing[10] = {};
  char name[258] = {};
};
struct FillValues {
  int32_t pattern = -1;
  int32_t colour = -1;
};
struct ArrowValues {
  int32_t kind = 0;
  int32_t position = 1;
  double size = 3.0;
};
// From element `pid` (false when it has no such attribute).
bool read_line(uint8_t* dbcb, int32_t pid, LineValues* out);
bool read_fill(uint8_t* dbcb, int32_t pid, FillValues* out);
bool read_arrow(uint8_t* dbcb, int32_t pid, ArrowValues* out);
bool read_mark(uint8_t* dbcb, int32_t pid, int32_t* mark, double* size);
bool read_symbol(uint8_t* dbcb, int32_t pid, int32_t* symno, double* size);

// The primitives of the pick buffer, in buffer order.
std::vector<int32_t> picked_targets();
// The item flags of the shown screen's check rows.
Items checked_items();

// ------------------------------------------------------------ apply entries
// Each stores its pending values and applies them to `targets`. Nothing
// happens for an empty list or when no item is on (the line and special
// line apply without items).
struct StringValues {
  int32_t font = 0;
  int32_t alignment = 0;  // 0 left, 1 right, 2 centre (item 2)
  int32_t direction = 0;  // 0 horizontal, 1 vertical
  double size = 0.0;
  double spacing = 0.0;
  bool italic = false;
  double ratio = 1.0;
};
void apply_line(uint8_t* dbcb, std::span<const int32_t> targets, const char* name,
                const float spacing[10], int32_t count, int32_t kind);
void apply_special(uint8_t* dbcb, std::span<const int32_t> targets, int32_t number);
void apply_string(uint8_t* dbcb, std::span<const int32_t> targets, const Items& items,
                  const StringValues& v);
void apply_mark(uint8_t* dbcb, std::span<const int32_t> targets, const Items& items, int32_t mark,
                double size, bool child_task);
void apply_symbol(uint8_t* dbcb, std::span<const int32_t> targets, const Items& items, int32_t symno,
                  double size);
void apply_arrow(uint8_t* dbcb, std::span<const int32_t> targets, const Items& items, int32_t kind,
                 int32_t position, double size);
void apply_fill(uint8_t* dbcb, std::span<const int32_t> targets, const Items& items, int32_t pattern,
                int32_t colour);

}  // namespace attrchng

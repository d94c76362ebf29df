// The observation input sort of the field books: the sightings of one
// instrument point, entered as a flat list of (column, target), put into
// field-book order (the backsight first, the face-right sightings of a set
// in target order, the face-left ones in the reverse order), with every
// gap or duplicate reported in a message box.
//
// Records are the caller's: an array of `record_size`-byte records, 1 to
// count, with the column (0 to 5) in byte 0 and the target's entity name
// (length byte and up to 40 bytes) from byte 1; the other bytes are moved
// with the record. At most 500 records and 500 targets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fieldbook {

inline constexpr int32_t kMaxObservations = 500;

// The offset-point book refuses two sightings of one target in a column
// (codes 31 to 36) and sounds the buzzer with its messages; in the angle
// books the later sighting wins and the boxes are silent.
enum class SortVariant : uint8_t { OffsetBook, AngleBooks };

// Column labels "1r", "1l", "2l", "2r", "3r", "3l"; "??" for another value.
std::string_view column_label(int32_t column);

// Sorts records 1..count (`records` points at record 1) in place. Returns
// 0, or the code of the failure that was shown (the records are then left
// as they were): 11+c the backsight lacks column c, 21+c a target lacks
// column c of its sets, 31+c a duplicate in column c (offset book only),
// 98 the backsight is not sighted, 99 no sighting at all.
// `kept`, when given, receives the number of records the rebuild placed
// in front (a sighting that a later one of the same target replaced, and a
// record of a column outside 0 to 5, have no place; the records after them
// are the old ones).
int32_t sort_observations(SortVariant variant, uint8_t* records, size_t record_size,
                          int32_t count, const uint8_t* backsight_name,
                          int32_t* kept = nullptr);

// The two lines of a failure's message box (the second may be empty);
// `name` is the entity name the message is about.
void error_lines(int32_t code, std::string_view name, std::string& first, std::string& second);
// The message box of a failure (ERROR_REPORT).
void ERROR_REPORT(SortVariant variant, int32_t code, std::string_view name);
// An entity name as the messages show it: "00012:NAME" in 16 bytes.
std::string DISPLAY_NAME(std::string_view name);

}  // namespace fieldbook

// The selected 大字 of an accuracy-control input sheet: item 7's selection
// entries (5 bytes: a kind byte, 3 for an empty entry, and the 大字 code)
// in an array of 501 entries, and the list of the 大字 taken from it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "qcore/record.h"

namespace cadlist {

struct QOR_PACKED SEL_ENTRY {
  uint8_t kind;  // 3: empty
  int32_t code;  // 大字 code
};
QOR_RECORD(SEL_ENTRY, 5);

inline constexpr int kSelEntries = 501;
inline constexpr uint8_t kSelEmpty = 3;

using Selection = std::array<SEL_ENTRY, kSelEntries>;

// Every entry empty with code 0, as before the sheet is read.
Selection empty_selection();

// The index (from 1) before the second empty entry, 0 when there are fewer
// than two; `first` receives the index of the first empty entry (0 when
// none).
int16_t GET_MAX(const Selection& entries, int16_t* first);

// The selected 大字: entries 1 to GET_MAX's result, the first empty entry
// left out. False when no entry can be selected.
bool GET_CKU_RTN(const Selection& entries, std::vector<SEL_ENTRY>* list);

}  // namespace cadlist

// LNDRDJS3: the map-sheet parcel list (図郭一覧). For every map sheet, the
// parcels whose area records (pieces) lie on it, a row each (district
// name, entity name, name part, the piece's text, land category, area),
// with the sheet's header and page sum on every page and the sheet's total
// on its last page; the last page of a sheet is filled up with empty rows,
// so every sheet starts on a new page. Written into the items of the
// output sheet: page items 1 to 9, row items 10 to 17.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shtdbmgr/records.h"

namespace lndrdjs3 {

inline constexpr int16_t kProgram = 8668;
inline constexpr const char* kInputSheet = "08668_00";
inline constexpr int kSheetParcels = 500;
inline constexpr const char* kOverMessage = "１ず郭内の画地数　５００個オ－バ－";

// The header values of a map sheet's pages.
struct SheetHead {
  int32_t number = 0;
  std::string name;          // 16 bytes
  std::string first, second; // coordinate texts
  std::string scale;         // " １／" and 5 characters
  std::string text_a, text_b;
};

// The scale text of a denominator: " １／  500" for 500.
std::string scale_text(int32_t scale);

// The running row and page counters of the output sheet.
struct Counters {
  int32_t rows_per_page = 0;
  int32_t row = 0;
  int32_t page = 0;
};

// CAL_LOAD: fills the output sheet from the input sheet; `title` gets the
// first map sheet's name (16 bytes); result 1 when no page was written.
void CAL_LOAD(const SHEET_REC* input, const SHEET_REC* output, std::string* title,
              int32_t* result);

}  // namespace lndrdjs3

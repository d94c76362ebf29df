// The content of one observation field-book sheet: the title block and the
// field-book rows of the section in two halves (left side, then right
// side), each computed row by row as it is printed and written back.
#pragma once

#include <cstdint>
#include <string>

#include "qcore/record.h"
#include "roadcmn/rdb_tables.h"
#include "xsfbook/calc.h"
#include "y4sheeto/y4sheeto.h"

namespace xsobssht {

// The title texts built from the sheet settings (length-prefixed texts).
struct QOR_PACKED TITLE_REC {
  uint8_t empty[17];  // string[16]
  int16_t zero;
  float zero_real;
  uint8_t text10[11];
  uint8_t year[9];
  uint8_t month[3];
  uint8_t day[3];
  uint8_t text4a[5], text4b[5];
  uint8_t text12a[13], text12b[13];
};
QOR_RECORD(TITLE_REC, 85);

inline constexpr int32_t kSettingsBytes = 857;
// The title record from the sheet settings (texts at 0, 9, 12, 15, 28, 41,
// 52 and 57).
TITLE_REC make_title(const uint8_t* settings);

// What the sheet of a run needs besides the rows.
struct SheetRun {
  xsfbook::Rounding angle_pair;  // pair A (bytes 39-40 of condition kind 1)
  uint8_t memo_form = 0;         // settings byte 87
  std::string route;             // code page 932, blank padded to 16
};
SheetRun& sheet_run();

// The route name (Y4_JOKAN): "水準路線1" when the route number is 0.
std::string ROSEN_NAME_READ();

// Field routines: a number rounded with its pair and shown with the pair's
// decimals; a text that is not empty and not all blanks; a picture.
std::string number_text(double v, xsfbook::Rounding p);
void MAKE_OUT_FIELD_LREA(double v, xsfbook::Rounding p, int32_t field);
void MAKE_OUT_FIELD_SREA(float v, xsfbook::Rounding p, int32_t field);
void MAKE_OUT_FIELD_STRG(const std::string& text, int32_t field);
void MAKE_ONE_FIELD_LREA(double v, xsfbook::Rounding p, int32_t field);
void MAKE_ONE_FIELD_SREA(float v, xsfbook::Rounding p, int32_t field);
void MAKE_ONE_FIELD_STRG(const std::string& text, int32_t field);
void MAKE_ONE_FIELD_LREA_PAGE(double v, xsfbook::Rounding p, int32_t field);
void MAKE_ONE_FIELD_DRFT(const SHEET_PICTURE& picture, int32_t field);

// Fields 2 to 11 of the title block.
void TITLE_PRC(const TITLE_REC& title, const road::ODAN_HEAD& header);
// The rows of one half of the open section: computed, printed, written
// back. `printed` answers the number of rows the half printed.
void FX_OUDAN_OUT_LEFT(bool symbol_remarks, road::ODAN_HEAD& header, int32_t& printed);
void FX_OUDAN_OUT_RIGHT(bool symbol_remarks, road::ODAN_HEAD& header, int32_t& printed);
// Title, both halves in record block 1001, the header's centre ground
// height written back.
void PRINT_SECTION(const TITLE_REC& title, bool symbol_remarks, road::ODAN_HEAD& header);

}  // namespace xsobssht

// The field-book sheet: one console window of 76 columns and 19 rows with
// the button bar and the record counter, the scrolling list of the lines
// between two scroll lines, and the input line with the strip of input
// modes. The editor's state that the sheet, the commands and the input loop
// share lives here.
#pragma once

#include <cstdint>
#include <string>

#include "dspjkn.h"
#include "rdbsrv.h"
#include "y4conlib/y4conlib.h"

namespace fbdbedit {

// Input modes (also the hit-box codes of the mode strip).
inline constexpr int32_t kModeAuto = -1001, kModeSame = -1002, kModeAdvance = -1003,
                         kModeFull = -1004, kModeFromData = -1005;
// Display modes (input rows) and list modes.
inline constexpr int32_t kThreeRows = -3007, kTwoRows = -3006;
inline constexpr int32_t kGrouped = -3008, kFlat = -3009;
// Field codes of the input line.
inline constexpr int32_t kInstrument = -4001, kBacksight = -4002, kTarget = -4003,
                         kHorizontal = -4004, kVertical = -4005, kSlope = -4006, kSite = -4007,
                         kInstrumentHeight = -4008, kTargetHeight = -4009,
                         kSpherical = -4010, kScale = -4011;
inline constexpr int32_t kRecordNumber = -3003;
inline constexpr int32_t kColumns = 76;

struct SheetState {
  CCB ccb{};
  bool open = false;
  int32_t input_mode = kModeFromData;
  int32_t display_mode = kTwoRows;
  int32_t list_mode = kFlat;
  int32_t rows = 13;  // list rows
  int32_t top = 1;    // number of the first record shown
  int32_t last = 0;   // number of the last record shown
  int32_t hit_controls = 0, hit_input = 0, hit_list = 0;
  InputTable table{};
};
SheetState& SHEET();
// The window row of input row k (0..2).
int32_t INPUT_ROW(int32_t k);

void SDB_GAMEN_ON();
void SDB_GAMEN_OFF();
void SDB_LIST();
void DSP_SYSCOUNT();
// The input rows from window row `row`, with the values of `rec` when the
// target name is not empty (DSP_REC), or with empty value fields (DSP_REC2).
void DSP_REC(int32_t row, const uint8_t* backsight41, const uint8_t* instrument41,
             const uint8_t* target41, const YACYOU_REC& rec);
void DSP_REC2(int32_t row, const uint8_t* backsight41, const uint8_t* instrument41,
              const uint8_t* target41, const YACYOU_REC& rec);
// The normal input rows, their colours, the mode strip and their hit boxes.
void DSP_INPLIN();
void DSP_ENM(CCB* ccb, int32_t row, int32_t column, const uint8_t* name41);
void BOTAN_ON(int32_t button);
void DSP_INPMODE(int32_t mode);
// The help window: true with a mode chosen in it (then in `mode`).
bool DSP_HELP(int32_t* mode);
// The field book printed.
void SDB_PRINT();

// The input-field table (entry k: field code -(4000 + k) takes input).
void INPTBL_INIT();
void INPTBL_CHNG(int32_t field);
void INPTBL_PRED(int32_t* field);
void INPTBL_SUCC(int32_t* field);

// List movement shared by the input loop and the commands: the record
// number typed in the counter (key 0 makes it the new top), one page back
// in the grouped list, and the scroll keys 10 to 13 (false for any other
// key). SHEET_CLAMP brings the new top into the list and redraws the list
// when the top changed.
void STT_JUMP(int32_t* new_top);
void ZEN_PAGE_CNT(int32_t* new_top);
bool SHEET_SCROLL(int32_t key, int32_t* new_top);
void SHEET_CLAMP(int32_t* new_top);
// The line of list row j (-code of the row's hit box) read from the table;
// false when it is not there.
bool SHEET_PICK(int32_t j, YACYOU_REC* rec);

// Record texts of the sheet's value fields.
std::string slope_text(double value);
std::string row_text_of(int32_t k);

}  // namespace fbdbedit

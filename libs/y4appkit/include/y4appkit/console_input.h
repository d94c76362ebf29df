// Console input of the library: the keyed (KEY_) and interactive (UIF_)
// input fields, hit boxes, the panel composer and the user-defined
// character file of its buttons.
//
// Every field reads exactly one input and ends with a status (KEY_ through
// the last argument, UIF_ as the 16-bit result):
//    0        a typed value, or a pick the field turned into a value
//    18       text fields: a typed text, taken as with 0
//    5        no value
//    6, 951   a point read in the drawing (kept as the last read
//             coordinate, GET_READ_ZHY); on 6 the angle fields take the
//             direction of a straight line at the point
//    7, 8     input left
//    -32701, -32702  the cut-in buttons (the helper task has run, except
//             in UIF_ANG2)
//    other negative  a title-bar button, hit-box item or popup item
// The KEY_ fields other than KEY_XY set the operation id to -1 first.
// Angles are radians; texts are length-prefixed code page 932 strings of
// at most 80 characters.
#pragma once

#include <cstdint>

#include "y4appkit/records.h"
#include "y4conlib/y4conlib.h"

extern "C" {

// ----------------------------------------------------------- KEY_ fields

void KEY_REAL(CCB* ccb, int32_t line, int32_t column, int32_t digits, int32_t decimals,
              int32_t* oprc_id, double* value, int32_t* status);
void KEY_LNG(CCB* ccb, int32_t line, int32_t column, int32_t count1, int32_t count2,
             int32_t* oprc_id, double* value, int32_t* status);
void KEY_INT(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t* oprc_id,
             int32_t* value, int32_t* status);
// Absolute angle, direction and rotation.
void KEY_ANG(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
             int32_t* oprc_id, double* angle, int32_t* status);
void KEY_HOUKOU(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                int32_t* oprc_id, double* angle, int32_t* status);
void KEY_KAITEN(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                int32_t* oprc_id, double* angle, int32_t* status);
// `text` is a 256-byte length-prefixed buffer; on a pick its length stays.
void KEY_STR(CCB* ccb, int32_t line, int32_t column, int32_t max_length, int32_t* oprc_id,
             uint8_t* text, int32_t* status);
void KEY_STR_LMT(CCB* ccb, int32_t line, int32_t column, int32_t shown, int32_t max_length,
                 int32_t* oprc_id, uint8_t* text, int32_t* status);
// A coordinate pair; a point element posted meanwhile (GETM_EID) is taken
// with its entity's operation id.
void KEY_XY(CCB* ccb, int32_t line, int32_t col_x, int32_t col_y, int32_t mode,
            int32_t* oprc_id, COD_REC* point, int32_t* status);
void KEY_FUNC(CCB* ccb, int32_t line, int32_t column, int32_t* oprc_id, int32_t* status);
// Any input without a field.
void KEY_OFF(CCB* ccb, int32_t* status);

// ----------------------------------------------------------- UIF_ fields

int16_t UIF_REAL(CCB* ccb, int32_t line, int32_t column, int32_t digits, int32_t decimals,
                 double* value);
int16_t UIF_REAL2(CCB* ccb, int32_t line, int32_t column, int32_t digits, int32_t decimals,
                  double* value);
int16_t UIF_LNG(CCB* ccb, int32_t line, int32_t column, int32_t count1, int32_t count2,
                double* value);
int16_t UIF_INT(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t* value);
int16_t UIF_ANG(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                double* angle);
int16_t UIF_HOUKOU(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                   double* angle);
int16_t UIF_KAITEN(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                   double* angle);
// A signed angle; a cut-in code is returned without running its task.
int16_t UIF_ANG2(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                 double* angle);
int16_t UIF_STR(CCB* ccb, int32_t line, int32_t column, int32_t max_length, uint8_t* text);
int16_t UIF_STR_LMT(CCB* ccb, int32_t line, int32_t column, int32_t shown, int32_t max_length,
                    uint8_t* text);
int16_t UIF_XY(CCB* ccb, int32_t line, int32_t col_x, int32_t col_y, int32_t mode,
               int32_t* oprc_id, COD_REC* point);
int16_t UIF_FUNC(CCB* ccb, int32_t line, int32_t column);
int16_t UIF_OFF(CCB* ccb);

// -------------------------------------------------------------- hit boxes

// A new hit-box group of the window.
int16_t GET_HIT_BID(CCB* ccb);
// An area (inclusive cells) answering `code`; the text is cut to 20 bytes.
void SET_HIT_AREA(CCB* ccb, int32_t id, int32_t line1, int32_t col1, int32_t line2,
                  int32_t col2, const uint8_t* text20, int32_t code);
void STT_HIT(CCB* ccb, int32_t id);   // the group answers clicks
void END_HIT(CCB* ccb, int32_t id);   // kept, ignored
void KILL_HIT(CCB* ccb, int32_t id);  // deleted
void AKIL_HIT(CCB* ccb);              // every group of the window deleted

// --------------------------------------------------------- panel composer

// One panel at a time: OPEN_WINDOW, its lines (SET_PANEL, WRITE_WINDOW,
// WRITELN_WINDOW), defaults and free areas, DSP_PANEL, then input fields on
// the window and CLOSE_WINDOW. In a line, "\" and three digits below 200
// make a button (item codes -101, -102, ...) and "[...]" an input area
// (-201, ...). A panel of more than 1024 cells (lines x columns plus two
// per line break) is refused: no window is opened and the calls up to the
// next OPEN_WINDOW do nothing.
void OPEN_WINDOW(CCB* ccb, int32_t lines, int32_t columns, const uint8_t* title80, uint8_t kind);
void SET_PANEL(const uint8_t* text80);
void WRITE_WINDOW(const uint8_t* text80);
void WRITELN_WINDOW(const uint8_t* text80);
void SET_DEFAULT_STR(int32_t kind, int32_t line, int32_t column, const uint8_t* text80);
// Right-aligned in `width` cells; cells before the field are not written.
void SET_DEFAULT_INT(int32_t kind, int32_t line, int32_t column, int32_t value, int32_t width);
void SET_DEFAULT_REAL(int32_t kind, int32_t line, int32_t column, double value, int32_t width,
                      int32_t decimals);
// Colours a rectangle; with as_input 1 it is also an input area (-301, ...).
void SET_FREE_DSP(int32_t line1, int32_t col1, int32_t line2, int32_t col2, int32_t kind,
                  int32_t as_input);
void DSP_PANEL(CCB* ccb, int32_t* button_id, int32_t* input_id);
void CLOSE_WINDOW(CCB* ccb);
// Line and column of a panel cell (cells numbered from 1).
int16_t GET_LPOS(int32_t cell);
int16_t GET_CPOS(int32_t cell);
void START_AREA_B(int32_t cell);
void START_AREA_I(int32_t cell);
void END_AREA_B(int32_t cell);
void END_AREA_I(int32_t cell);
void DSP_BUTTON(void);

// The user-defined character file of the buttons; a name without a drive
// is taken from the program folder "A:".
void OPN_TOKUJI(const uint8_t* name15);
void CLS_TOKUJI(void);
void SET_TOKUJI(int32_t code, void* buffer, int32_t count);

}  // extern "C"

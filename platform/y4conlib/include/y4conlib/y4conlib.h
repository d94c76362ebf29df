// Y4CONLIB: the console library of the suite.
//
// Task programs talk to the user in small character-cell windows: typed
// fields, hit boxes, popup menus, title-bar buttons and colours. Every call
// takes the window's console control block `CCB` first; the block belongs to
// the caller and is filled when the window is opened. Lines and columns count
// from 0. Texts are code page 932 bytes.
//
// An input call (GET_INT, GET_FUNCTION, CON_SCAN, ...) waits for the user
// and ends with a status that CON_RTN / CON_RTN2 give back afterwards:
//    0      a typed value was accepted (Enter)
//    1..4   cursor up, left, down, right
//    5, 8   end keys that accept; 7 cancels (also the status when the
//           input script has run out, see docs/console-scripts.md)
//    6      a point was read in the drawing (CON_RTN2 gives X, Y, radius)
//    951    a point read with the shift key while shift reading is on
//    18     a text ended with the alternative key; taken like 0
//    other  the code of a clicked hit box, a chosen popup item or a pressed
//           title-bar button (negative by the suite's custom: -32701 and
//           -32702 are the helper-task buttons), or any key code the user
//           gave (10 to 13 scroll codes, 501 a mode change, ...)
//
// The headless back end reads the user's side from a script; see
// y4conlib/console.h for the C++ side (scripts, snapshots, call log).
#pragma once

#include <cstddef>  // offsetof, for QOR_OFFSET
#include <cstdint>

#include "qcore/record.h"

extern "C" {

// ------------------------------------------------------------ control blocks

// Console control block of one window (274 bytes). `tcb` is the base
// system's task control block of the console link; the console keeps its
// window number and a mark in `spare`, so a copied block names the same
// window.
struct QOR_PACKED CCB {
  uint8_t tcb[256];
  int16_t fun;        // status of the last input (16 bits)
  bool rd;            // the last input ended with a point read
  char ID;            // 'W' once opened by this console
  uint8_t spare[14];  // window number (32-bit) at 0, mark "QCON" at 4
};
QOR_RECORD(CCB, 274);
QOR_OFFSET(CCB, fun, 256);
QOR_OFFSET(CCB, rd, 258);
QOR_OFFSET(CCB, ID, 259);
QOR_OFFSET(CCB, spare, 260);

// Command control block of the drawing command programs: the console block
// and the program's drawing-database control block.
struct QOR_PACKED CMCB {
  CCB ccb;
  uint8_t dbcb[284];
};
QOR_RECORD(CMCB, 558);
QOR_OFFSET(CMCB, dbcb, 274);

// Window-mode record of CON_OPEN_MODE_SET (21 bytes).
struct QOR_PACKED ConModeRec {
  int16_t move_mark;
  int16_t title_mark;
  int16_t base1;         // top line on the screen
  int16_t base2;         // left column on the screen
  int16_t close_mark;    // +10 when the window has title-bar buttons
  int16_t columns;
  int16_t lines;
  uint8_t colour_flags;
  int16_t tab_count;
  int16_t change_present;
  int16_t change_code;
};
QOR_RECORD(ConModeRec, 21);
QOR_OFFSET(ConModeRec, colour_flags, 14);
QOR_OFFSET(ConModeRec, tab_count, 15);
QOR_OFFSET(ConModeRec, change_code, 19);

// The long form some windows pass: ten further words, all 0. The console
// reads the first 21 bytes; pass &rec.head.
struct QOR_PACKED ConModeRec41 {
  ConModeRec head;
  int16_t extra[10];
};
QOR_RECORD(ConModeRec41, 41);

// Title-bar button table of SET_WINDOW_FUNCTION: a count (1 to 4) and the
// entries (start column in the button strip, width, code returned).
struct QOR_PACKED ConButton {
  int16_t start;
  int16_t width;
  int16_t code;
};
QOR_RECORD(ConButton, 6);
struct QOR_PACKED ConButtonTable {
  int16_t count;
  ConButton entry[4];
};
QOR_RECORD(ConButtonTable, 26);

// One entry of CON_SET_HITLIST_ARRAY (12 bytes).
struct QOR_PACKED ConHitEntry {
  int16_t id;
  int16_t line1;
  int16_t col1;
  int16_t line2;
  int16_t col2;
  int16_t code;
};
QOR_RECORD(ConHitEntry, 12);

// ------------------------------------------------------------------ windows

// Open a window of `columns` by `lines` cells (0 or fewer lines, or 0
// columns, give no cells until CHG_WINDSIZE). Programs pass a negative
// column count to have the window placed at the cursor: it opens with that
// many columns.
void CON_OPEN(CCB* ccb, int32_t columns, int32_t lines);
// Open a link to the console without a window (device functions).
void CON_OPEN2(CCB* ccb);
// Open a window at a place with the marks of the record.
void CON_OPEN_MODE_SET(CCB* ccb, const ConModeRec* rec);
void CON_CLOSE(CCB* ccb);
// The closing call of a program after its windows are closed.
void CON_ERREND(CCB* ccb);
// Blank every cell (colour 1, attribute 0); the cursor goes to 0, 0.
void CON_CLEAR(CCB* ccb);
// New size; the cells kept keep their contents.
void CHG_WINDSIZE(CCB* ccb, int32_t columns, int32_t lines);
void CHG_WND_TYPE(CCB* ccb, int32_t type);
void DSP_TITLE(CCB* ccb, const uint8_t* title);
void DSP_TITLE_AND_BUTTON(CCB* ccb, const uint8_t* title, const uint8_t* labels);
// Labels of the title-bar buttons of the next window opened.
void SET_BUTTON_IMAGE(const uint8_t* labels);
void SET_WINDOW_FUNCTION(CCB* ccb, const ConButtonTable* table);
// Size of the program's main console window (25 lines, 80 columns unless a
// script says otherwise).
void GETMAINWINDOWLINECOLM(int32_t* lines, int32_t* columns);
void DEV_FUNC(CCB* ccb, int32_t kind, int32_t value);
void IONLY_LOCK(void);
void IONLY_UNLOCK(void);
void BUZZER(CCB* ccb);
void KEY_FLUSH(CCB* ccb);
void CON_BUF_FLASH(CCB* ccb);

// ------------------------------------------------------------------- output

void CON_LOCATE(CCB* ccb, int32_t line, int32_t column);
// Blank the rectangle (inclusive cells).
void CON_ERASE(CCB* ccb, int32_t line1, int32_t col1, int32_t line2, int32_t col2);
// Write `length` bytes at the cursor; CR goes to column 0, LF to the next
// line. Text beyond the right edge is dropped; a double-byte character that
// does not fit whole is never split.
void DSP_STRING(CCB* ccb, int32_t length, const void* text);
// Numbers right-aligned in their field; a width of 0 or less means "not
// given" (the number's own width). A number wider than its field is written
// whole.
void DSP_INT(CCB* ccb, int32_t value, int32_t width);
// `places` integer places, `decimals` counting the decimal point (so 7, 4
// shows 1234567.123); `decimals` of 1 or less shows no decimals.
void DSP_REAL(CCB* ccb, double value, int32_t places, int32_t decimals, int32_t mode);
void DSP_LENGTH(CCB* ccb, double value);  // as DSP_LENGTH2(value, 4, 4, 0)
void DSP_LENGTH2(CCB* ccb, double value, int32_t places, int32_t decimals, int32_t mode);
// Angles in radians shown as degrees, minutes and seconds (D°MM'SS with
// `decimals` decimals of the seconds) right-aligned in `width` cells:
// DSP_DMS signed, DSP_ABS_DMS and DSP_DIRECT_DMS brought into [0, 360).
void DSP_DMS(CCB* ccb, double angle, int32_t width, int32_t decimals, int32_t mode);
void DSP_ABS_DMS(CCB* ccb, double angle, int32_t width, int32_t decimals, int32_t mode);
void DSP_DIRECT_DMS(CCB* ccb, double angle, int32_t width, int32_t decimals, int32_t mode);
// A coordinate pair at the cursor: X and Y with 7 places and 3 decimals,
// one blank between.
void DISP_XY2(CCB* ccb, double x, double y);
// X at (line, column of X), Y at (line, column of Y), same form.
void DISP_XY3(CCB* ccb, int32_t line, int32_t col_x, int32_t col_y, double x, double y);
// Colour of the next output (0 to 9); -1 keeps the cells' own colours.
void CON_COLOR(CCB* ccb, int32_t colour);
// Attribute of the next output: 0 normal, 1 bold, 2 reversed.
void CON_ATTR(CCB* ccb, int32_t attribute);
// Colour the cells from the cursor on, one digit per cell; CR LF goes to
// the next line, column 0. The cursor does not move.
void SET_CON_COLOR(CCB* ccb, int32_t length, const void* digits);
// Background colour (0 to 9) of the cells of a rectangle (inclusive).
void CON_BACK_COLOR(CCB* ccb, int32_t line1, int32_t col1, int32_t line2, int32_t col2,
                    int32_t colour);
// Attribute of the cells of a rectangle, their text kept.
void CON_ATTR_COLOR(CCB* ccb, int32_t line1, int32_t col1, int32_t line2, int32_t col2,
                    int32_t attribute);
// Redraw a rectangle of the window (the cells are always current here).
void CON_REFRESH_WINDOW_BOX(CCB* ccb, int32_t line1, int32_t col1, int32_t line2, int32_t col2);
// Install the glyph of a user-defined character: `record` is a
// VioFontRecord whose font block (offsets: 10 cell width, 11 cell height,
// 16 data size, 20 first glyph index, 32 bitmap of 4 bytes a row, rows from
// the top) names the glyph by its index: 9092 + (lead mod 16) x 188 +
// (trail - 64), less 1 for trail bytes from 0x80. The console shows the
// glyph for that code from then on (snapshots, terminal). Returns 0; 1 for
// a record it cannot read (nothing installed).
struct QOR_PACKED VioFontRecord {
  uint16_t size;
  uint16_t type;
  uint16_t cell_width;
  uint16_t cell_height;
  const uint8_t* block;  // the font block
  uint16_t block_size;
};
QOR_RECORD(VioFontRecord, 10 + sizeof(void*));
int32_t VIOSETFONT(const void* record, int32_t handle);
// The console's numbered message; 0 gives only the error sound.
void ERROR_DISP(CCB* ccb, int32_t number);
// Fit a length-prefixed text of 80 characters to `width` bytes (80 at most):
// cut to whole characters, then padded with blanks.
void STFORMAT(uint8_t* text, int32_t width);

// -------------------------------------------------------------------- input

void GET_INT(CCB* ccb, int32_t* value, int32_t width);
void GET_REAL(CCB* ccb, double* value, int32_t places, int32_t decimals, int32_t mode);
void GET_REAL2(CCB* ccb, double* value, int32_t places, int32_t decimals, int32_t mode);
void GET_LENGTH(CCB* ccb, double* value);
void GET_LENGTH2(CCB* ccb, double* value, int32_t places, int32_t decimals, int32_t mode);
// `length` holds the largest length on entry and the typed length after.
void GET_STRING(CCB* ccb, int32_t* length, void* chars);
// The same on a length-prefixed text shown in `shown` cells.
void GET_STRING_SCROOL(CCB* ccb, int32_t shown, int32_t* length, uint8_t* text);
// Wait for a key, a pick, a click, a button or a popup item.
void GET_FUNCTION(CCB* ccb);
// Angle fields (radians): typed as packed degrees D.MMSS (12.3015 is
// 12°30'15"). GET_ABS_DMS and GET_DIRECT_DMS refuse negative angles.
void GET_DMS(CCB* ccb, double* angle, int32_t width, int32_t decimals, int32_t mode);
void GET_ABS_DMS(CCB* ccb, double* angle, int32_t width, int32_t decimals, int32_t mode);
void GET_DIRECT_DMS(CCB* ccb, double* angle, int32_t width, int32_t decimals, int32_t mode);
void GET_UNABS_DMS(CCB* ccb, double* angle, int32_t width, int32_t decimals, int32_t mode);
// A coordinate pair typed as two numbers; shown as DISP_XY3.
void GET_XY3(CCB* ccb, int32_t mode, int32_t line, int32_t col_x, int32_t col_y,
             double* x, double* y);
// A yes/no answer: true for a typed Y or the end keys 5 and 8.
bool GET_YN(CCB* ccb);
// Wait for any input without a field; `code` gets the status.
void CON_SCAN(CCB* ccb, int32_t* code);
int32_t CON_RTN(CCB* ccb);
// The status with the point read (0 when the input read no point).
int32_t CON_RTN2(CCB* ccb, double* x, double* y, double* radius);
int32_t CON_RTN3(CCB* ccb, double* x, double* y, double* radius);
// Pointer-cursor patterns: three patterns, one of them in use (the first
// unless the script chooses another); GET_PCUR gives the one in use.
void CHG_PCUR(CCB* ccb, int32_t a, int32_t b, int32_t c);
void GET_PCUR(CCB* ccb, int32_t* pattern);
void GET_PCUR2(CCB* ccb, int32_t* pattern);
// A point moved onto the console's grid (pitch 1 unless the script sets it).
void GRID_COORD(CCB* ccb, double x, double y, double* gx, double* gy);
void CON_SET_PICK_OP(CCB* ccb, int32_t on);
// With 1 (the default) a shift pick ends the input with 951, else with 6.
void CON_SHIFT_READ_OP(CCB* ccb, int32_t on);
void REF_QTOOLST(CCB* ccb, int32_t kind);
void REF_QTOOLED(CCB* ccb);

// ---------------------------------------------------- popups and hit boxes

// Add a popup item; choosing it ends the waiting input with `code`.
void SET_POPUP_MENU(CCB* ccb, const uint8_t* text, int32_t code);
void CLR_POPUP_MENU(CCB* ccb);
void POPUP_OFF(CCB* ccb);
// A new hit-box group of the window; groups start asleep.
void GET_HITBOX_ID(CCB* ccb, int16_t* id);
void CON_GET_HITBOX_ID(CCB* ccb, int16_t* id);
// Add a box (inclusive cells); a click returns `code`, or with code 0 enters
// the text as typed and ends the field with 0.
void SET_HIT_LIST(CCB* ccb, int32_t id, int32_t line1, int32_t col1, int32_t line2,
                  int32_t col2, const uint8_t* text, int32_t code);
void CON_SET_HITLIST_ARRAY(CCB* ccb, int32_t count, const ConHitEntry* entries);
void HIT_BOX_AWAKE(CCB* ccb, int32_t id);
void HIT_BOX_SLEEP(CCB* ccb, int32_t id);
void HIT_BOX_KILL(CCB* ccb, int32_t id);
void HIT_BOX_ALLKILL(CCB* ccb);
// Remove the boxes of a group; the group stays, in its state.
void HIT_BOX_CLEAR(CCB* ccb, int32_t id);

}  // extern "C"

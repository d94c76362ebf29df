// Console windows of the library: opening (every option and the short
// forms, the step-by-step builder), sizes, closing, popups, the device
// function kind; typed display fields and display colours; pointer cursor,
// last read coordinate and cut-in codes; message, warning and error
// windows; the input-only and entity-database locks.
//
// Every window routine takes the caller's console control block first.
// Texts are length-prefixed code page 932 strings (`text80`: at most 80
// bytes are used, `text20`: 20). Lines and columns count from 0.
#pragma once

#include <cstdint>

#include "y4appkit/enames.h"
#include "y4appkit/host_tasks.h"
#include "y4appkit/message_board.h"
#include "y4appkit/records.h"
#include "y4conlib/y4conlib.h"

extern "C" {

// ------------------------------------------------------------------ windows

// A colour set: bit k stands for element k; only elements 1 to 4 count
// (flags 4, 2, 1 and 8 of the window-mode record).
typedef uint32_t ColourSet;
constexpr ColourSet colour_elem(int k) { return ColourSet(1) << k; }

// Title-bar button codes of the helper tasks (also input statuses).
constexpr int32_t kCutInFieldBook = -32701;
constexpr int32_t kCutInCoord = -32702;
// Code of button entry 3 until DEF_WND_NEO_CHK_FUNC sets one.
constexpr int32_t kCheckButtonCode = -32700;

void OPN_WND_ALL(CCB* ccb, int32_t base1, int32_t base2, int32_t lines, int32_t columns,
                 const uint8_t* title80, int32_t title_mark, int32_t close_mark,
                 ColourSet colours, int32_t change_code, int32_t first_code, bool coord_button,
                 bool fieldbook_button, bool check_button);
// Marks from the kind: 0 -> (3, 0); 1, 2, 3 -> (2, 3); else (0, 0). A
// negative line count opens |lines| high with close mark 1.
void OPN_WND(CCB* ccb, int32_t lines, int32_t columns, uint8_t kind);
void OPN_WND2(CCB* ccb, int32_t lines, int32_t columns, const uint8_t* title80,
              int32_t title_mark, int32_t close_mark);
// OPN_WND2 with one title-bar button returning `code`.
void OPN_WND_JKN(CCB* ccb, int32_t lines, int32_t columns, const uint8_t* title80,
                 int32_t title_mark, int32_t close_mark, int32_t code);

// The builder: INIT_WND_NEO, any DEF_WND_NEO_*, then OPN_WND_NEO.
void INIT_WND_NEO(void);
void DEF_WND_NEO_JKN_FUNC(int32_t code);
void DEF_WND_NEO_COD_FUNC(void);
void DEF_WND_NEO_CHK_FUNC(int32_t code);
void DEF_WND_NEO_TRV_FUNC(void);
void DEF_WND_NEO_CHG_FUNC(int32_t code);
void DEF_WND_NEO_COLOR(ColourSet colours);
void DEF_WND_NEO_CLS_MARK(int32_t mark);
void DEF_WND_NEO_TTL_MARK(int32_t mark);
void DEF_WND_NEO_MOV_MARK(int32_t mark);
void DEF_WND_NEO_BASE_ICHI(int32_t value1, int32_t value2);
void DEF_WND_NEO_TAB_COUNT(int32_t count);
void OPN_WND_NEO(CCB* ccb, int32_t lines, int32_t columns, const uint8_t* title80);

void CHG_WND_SIZE(CCB* ccb, int32_t columns, int32_t lines);
void CLS_WND(CCB* ccb);
// The library exports GETMAINWINDOWLINECOLM (y4conlib/y4conlib.h) as well,
// passing the call on to the console library's routine.

// Popup items: a text shorter than 20 bytes is centred in 20 cells.
void SET_POPUP(CCB* ccb, const uint8_t* text20, int32_t code);
void SET_POPUP_BY_STEPUNDO(CCB* ccb, int32_t code);
void CLR_POPUP(CCB* ccb);
void OFF_POPUP(CCB* ccb);

// The application function kind of the console device.
void SET_AP_FUNCTION_KIND(int32_t kind);

// ---------------------------------------------------- display fields, colours

// Display kind (1 to 10) -> console colour; any other kind gives 1.
void GET_COLOR_NO(int32_t kind, int32_t* colour);
void SET_CDSP_COLOR(CCB* ccb, int32_t kind);
void CHG_ATR(CCB* ccb, int32_t attribute);

void UDSP_INT(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value);
void CDSP_INT(CCB* ccb, int32_t kind, int32_t line, int32_t column, int32_t width,
              int32_t value);
void UDSP_LNG(CCB* ccb, int32_t line, int32_t column, int32_t count1, int32_t count2,
              double value);
void CDSP_LNG(CCB* ccb, int32_t kind, int32_t line, int32_t column, int32_t count1,
              int32_t count2, double value);
void UDSP_STR(CCB* ccb, int32_t line, int32_t column, const uint8_t* text80);
void CDSP_STR(CCB* ccb, int32_t kind, int32_t line, int32_t column, const uint8_t* text80);
void UDSP_REAL(CCB* ccb, int32_t line, int32_t column, int32_t digits, int32_t decimals,
               double value);
void CDSP_REAL(CCB* ccb, int32_t kind, int32_t line, int32_t column, int32_t digits,
               int32_t decimals, double value);
// Angles in radians.
void UDSP_ANG(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
              double angle);
void CDSP_ANG(CCB* ccb, int32_t kind, int32_t line, int32_t column, int32_t width,
              int32_t decimals, double angle);
void UDSP_HOUKOU(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                 double angle);
void CDSP_HOUKOU(CCB* ccb, int32_t kind, int32_t line, int32_t column, int32_t width,
                 int32_t decimals, double angle);
void UDSP_KAITEN(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                 double angle);
void CDSP_KAITEN(CCB* ccb, int32_t kind, int32_t line, int32_t column, int32_t width,
                 int32_t decimals, double angle);
// X and Y of the point at (line, col_x) and (line, col_y).
void UDSP_XY(CCB* ccb, int32_t line, int32_t col_x, int32_t col_y, COD_REC point);
void CDSP_XY(CCB* ccb, int32_t kind, int32_t line, int32_t col_x, int32_t col_y,
             COD_REC point);
void UDSP_TYTLE(CCB* ccb, const uint8_t* title80);
void CDSP_TYTLE(CCB* ccb, const uint8_t* title80);
// CDSP_STR shown at once.
void FLASH_ST_DSP(CCB* ccb, int32_t kind, int32_t line, int32_t column, const uint8_t* text80);
// Appends a line (up to 80 characters) and CR LF to a 256-byte text
// buffer at `position` (from 1) and advances it; the length byte follows the
// text. A line that does not fit is refused and the position stays.
void SET_CON_ADDR(uint8_t* buffer, const uint8_t* line, int32_t* position);
// The pick error window of the form input: "ピックできませんでした" until a
// key 5, 7 or 8.
void PICK_OPERATION_OUT(void);
// The check-program menu over "SVYCHECK.INF" of the current folder (lines:
// characters 1-4 the command code, 6-15 the title; the last line of the
// file is not an entry; at most 12; a code that is not four printable
// characters is skipped). The program clicked is run by the base system's
// COMMAND_EXEC; keys 5, 7 and 8 leave without running anything.
void SEL_CHK_PROG(void);
// Resets the message board (an application message of kind 0).
void PUT_MBD_INIT_NAME(void);
// `length` characters of a text at (line, column) in the window's default
// colour, each with the colour digit of the pattern at its place (texts and
// patterns length-prefixed; a short pattern leaves the rest in colour 1).
void DSP_CON_ADDR(CCB* ccb, int32_t line, int32_t column, int32_t length, const uint8_t* colours,
                  const uint8_t* text);

// ------------------------------------------ pointer cursor, read coordinate

void CHG_CURSOL(CCB* ccb, uint8_t kind);
void SET_ZKI_CURSOL(CCB* ccb, int32_t kind);
void GET_CURSOL_PAT(CCB* ccb, int32_t* pattern_class);
void CORRECT_COORD(CCB* ccb, double x, double y, double radius, double* cx, double* cy);
void SET_READ_ZHY(CCB* ccb, double x, double y, double radius);
void GET_READ_ZHY(CCB* ccb, COD_REC* point, double* radius);
// Runs the helper task of a cut-in code; always true.
bool FUNC_CUT_IN(int32_t code);

// ----------------------------------------------------------------- messages

void STT_MSG(const uint8_t* text80);
void END_MSG(void);
void APERROR(int32_t number, const uint8_t* text80);
void APWARNING(int32_t number, const uint8_t* text80);
void SYSERROR(int32_t code);

// -------------------------------------------------------------------- locks

void LOCK_INPUT_ONLY(void);
void UNLOCK_INPUT_ONLY(void);
void AP_EDB_DBLOCK_STT(uint8_t* edb);
void AP_EDB_DBLOCK_END(uint8_t* edb);

// ------------------------------------ names-and-observations services called

// Whether a field-book cut-in is allowed now (REP_MBD_CUT_ARI):
// y4appkit/message_board.h. The field-book and coordinate host tasks
// (AP_YACHOU_TASK, AP_ZAHYO_TASK): y4appkit/host_tasks.h.

}  // extern "C"

// Calculation conditions (STT_JKN_WND, RCL_JKN_DATA, END_JKN_WND, ...).
#include "y4appkit/conditions.h"

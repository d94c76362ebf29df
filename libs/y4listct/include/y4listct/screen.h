// The list screen: one console window with a button row and position
// counter, the column titles, an upper scroll bar, 13 list lines, a lower
// scroll bar and the input row; the choice of the columns that fit, the
// frame lines and pick areas; and one item's value shown as text, read
// from the user and checked.
//
// Lines and columns count from 0. An item's `column` (FORM_CLM_DEF) is the
// window column of its value; item 1's is 1. Texts are length-prefixed
// with room for 80 characters (81-byte buffers); frame lines are cut at 80.
// The entity block is the caller's 1536-byte entity-database block, handed
// to the entity-name services (may be null when the form has no P or F
// items).
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"
#include "y4listct/records.h"

extern "C" {

// Frame line kinds of GAMEN_MSG_GET_BASE.
enum ListLineKind : int32_t {
  LIST_TITLES = 0,
  LIST_TITLE_COLOURS = 1,
  LIST_ROW = 2,
  LIST_ROW_COLOURS = 3,
  LIST_INPUT = 4,
  LIST_INPUT_COLOURS = 5,
  LIST_BUTTONS = 6,
  LIST_BUTTON_COLOURS = 7,
  LIST_TOP_BAR = 8,
  LIST_TOP_BAR_COLOURS = 9,
  LIST_BOTTOM_BAR = 10,
  LIST_BOTTOM_BAR_COLOURS = 11,
};

// ------------------------------------------------------------------ frame

// The visible items and the window width (at most 78 columns).
void GAMEN_POS_MAKE(FORM_TABLE* form, LIST_SCREEN* screen);
void POS_CALC_LEFT(FORM_TABLE* form, LIST_SCREEN* screen, int32_t first);
void POS_CALC_RIGHT(FORM_TABLE* form, LIST_SCREEN* screen, int32_t last);
void GAMEN_MSG_GET_BASE(const FORM_TABLE* form, const LIST_SCREEN* screen, int32_t kind,
                        int32_t first, int32_t last, uint8_t* line80);
void GAMEN_MSG_GET(const FORM_TABLE* form, const LIST_SCREEN* screen, int32_t kind,
                   uint8_t* line80);
void GAMEN_MSG_GET_FULL(const FORM_TABLE* form, const LIST_SCREEN* screen, int32_t kind,
                        uint8_t* line80);
// Opens and draws the window with its pick areas; GAMEN_OFF closes it.
void GAMEN_ON(const uint8_t* title80, FORM_TABLE* form, LIST_SCREEN* screen, CCB* ccb);
void GAMEN_OFF(CCB* ccb);
// The pick areas of the input row: item 1 -201, visible item i -(200 + i).
void HIT_SET(const FORM_TABLE* form, LIST_SCREEN* screen, CCB* ccb);
void BTN_DSP(CCB* ccb, int32_t line, int32_t first_column, int32_t last_column);
// Blanks every character of a list line but its last two (the end mark).
void CLR_MSG(uint8_t* text80);

// ----------------------------------------------------------------- values

void IBUFF_CLR(const FORM_TABLE* form, ITEM_VALUES* values);
bool VAL_CHECK(const FORM_TABLE* form, int32_t item, const ITEM_VALUES* values);
// The item's value as text over the line from the column (0: the item's
// own); a value that is not valid writes nothing. The line keeps its
// length.
void MAKE_MSG(uint8_t* edb, const FORM_TABLE* form, const ITEM_VALUES* values, uint8_t* line80,
              int32_t column, int32_t item);
void MAKE_MSG_LST(uint8_t* edb, const FORM_TABLE* form, const ITEM_VALUES* values,
                  uint8_t* line80, int32_t column, int32_t item);
void MAKE_MSG_ALL(uint8_t* edb, const FORM_TABLE* form, const LIST_SCREEN* screen,
                  const ITEM_VALUES* values, uint8_t* line80);

// Reads a new value of the item at the line and column (0: the item's own
// column): number for N K S I, text (up to 60 characters, 81-byte buffer)
// for C, real for R, date for D, names (40 characters, 81-byte buffers)
// and numbers for P and F. key: 0 a value entered, else the end key or
// pick code. K S I fields carry the popup entry "一覧選択" (-401), which
// opens the item's list; a code picked there is taken as typed.
void CS_I_FLD_SP(uint8_t* edb, FORM_TABLE* form, LIST_SCREEN* screen, CCB* ccb, int32_t item,
                 int32_t line, int32_t column, int32_t* number, uint8_t* text80, double* real,
                 int32_t* date, uint8_t* point_name80, uint8_t* parcel_name80,
                 int32_t* point_number, int32_t* parcel_number, int32_t* key);
void CS_I_SEL(uint8_t* edb, FORM_TABLE* form, LIST_SCREEN* screen, CCB* ccb, int32_t* number,
              uint8_t* text80, double* real, int32_t* date, int32_t* point_number,
              int32_t* parcel_number, int32_t* key);
void CS_I_FLD(uint8_t* edb, FORM_TABLE* form, LIST_SCREEN* screen, CCB* ccb, int32_t item,
              int32_t* number, uint8_t* text80, double* real, int32_t* date,
              uint8_t* point_name80, uint8_t* parcel_name80, int32_t* point_number,
              int32_t* parcel_number, int32_t* key);
void CS_I_FLD_IKA(uint8_t* edb, FORM_TABLE* form, LIST_SCREEN* screen, CCB* ccb, int32_t item,
                  int32_t line, int32_t column, int32_t* number, uint8_t* text80, double* real,
                  int32_t* date, uint8_t* point_name80, uint8_t* parcel_name80,
                  int32_t* point_number, int32_t* parcel_number, int32_t* key);

// Checks the value read for the item and stores it into values (changed
// true); a value that is not valid sounds the buzzer and, with restore, N
// R K S I fields show the stored value again (the input variable takes it
// back).
void NON_FUNCTION_CHK(bool* changed, const FORM_TABLE* form, const LIST_SCREEN* screen,
                      CCB* ccb, int32_t item, int32_t line, int32_t column, bool restore,
                      int32_t* number, const uint8_t* text80, double* real, int32_t* date,
                      int32_t* point_number, int32_t* parcel_number, ITEM_VALUES* values);
void NON_FUNCTION_CHK_SEL(bool* changed, const FORM_TABLE* form, const LIST_SCREEN* screen,
                          CCB* ccb, int32_t* number, const uint8_t* text80, double* real,
                          int32_t* date, int32_t* point_number, int32_t* parcel_number,
                          ITEM_VALUES* values);
void NON_FUNCTION_CHK_FLD(bool* changed, const FORM_TABLE* form, const LIST_SCREEN* screen,
                          CCB* ccb, int32_t item, int32_t* number, const uint8_t* text80,
                          double* real, int32_t* date, int32_t* point_number,
                          int32_t* parcel_number, ITEM_VALUES* values);
void NON_FUNCTION_CHK_IKA(bool* changed, const FORM_TABLE* form, const LIST_SCREEN* screen,
                          CCB* ccb, int32_t item, int32_t line, int32_t column, bool restore,
                          int32_t* number, const uint8_t* text80, double* real, int32_t* date,
                          int32_t* point_number, int32_t* parcel_number, ITEM_VALUES* values);

}  // extern "C"

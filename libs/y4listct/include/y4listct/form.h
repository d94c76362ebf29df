// Form tables and dictionaries: the columns of a list with their kinds,
// widths, limits, screen texts and colour patterns, the code dictionary of
// the coded items and the keyed table's file name.
//
// Texts are read up to 80 characters and kept up to 40 (80 for the file
// name), never ending inside a double-byte character. Item numbers count
// from 1; a getter asked for an item outside 1..item_count (or an entry
// outside 1..dic_count) gives zeros and empty texts.
#pragma once

#include <cstdint>

#include "y4listct/records.h"

extern "C" {

// Empties the table (counts 0, no file name) and keeps the two flags.
void FORM_STT(FORM_TABLE* form, bool short_mode_allowed, bool short_mode);
void FORM_END(void);
void FORM_FILE_NAME_PUT(FORM_TABLE* form, const uint8_t* name80);

// A displayed item at display_count + 1 (its short title the title, or the
// given one with FORM_ADD2), or a stored item that is never displayed at
// item_count + 1 (short title "s" + title). Every add sets dic_width 4.
// LISTCT_FULL past 32 items and LISTCT_BAD_ITEM for a kind outside
// C N R D K S I P F or a displayed item after a stored one: nothing stored.
int32_t FORM_ADD(FORM_TABLE* form, char kind, int16_t width, int16_t decimals,
                 int16_t field_width, double unset_value, double min_value, double max_value,
                 int16_t dic_first, int16_t dic_last, const uint8_t* title,
                 const uint8_t* title_colours, const uint8_t* list_text,
                 const uint8_t* list_colours, const uint8_t* input_text,
                 const uint8_t* input_colours, const uint8_t* item_name, int16_t column);
int32_t FORM_ADD2(FORM_TABLE* form, char kind, int16_t width, int16_t decimals,
                  int16_t field_width, double unset_value, double min_value, double max_value,
                  int16_t dic_first, int16_t dic_last, const uint8_t* title,
                  const uint8_t* short_title, const uint8_t* title_colours,
                  const uint8_t* list_text, const uint8_t* list_colours,
                  const uint8_t* input_text, const uint8_t* input_colours,
                  const uint8_t* item_name, int16_t column);
int32_t FORM_ADD_NONDSP(FORM_TABLE* form, char kind, int16_t width, int16_t decimals,
                        int16_t field_width, double unset_value, double min_value,
                        double max_value, int16_t dic_first, int16_t dic_last,
                        const uint8_t* title, const uint8_t* title_colours,
                        const uint8_t* list_text, const uint8_t* list_colours,
                        const uint8_t* input_text, const uint8_t* input_colours,
                        const uint8_t* item_name, int16_t column);

// Dictionary: the count, and entries appended (LISTCT_FULL past 100).
int16_t DIC_MAX_GET(const FORM_TABLE* form);
int32_t DIC_ADD(FORM_TABLE* form, int16_t code, const uint8_t* text);
int32_t DIC_ADD2(FORM_TABLE* form, int16_t code, const uint8_t* text, const uint8_t* short_text);

// ------------------------------------------------ used by the other modules

void FORM_FILE_NAME_GET(const FORM_TABLE* form, uint8_t* name80);
int32_t FORM_MAX_GET(const FORM_TABLE* form);       // display_count
int32_t FORM_MAX_GET_JITU(const FORM_TABLE* form);  // item_count
void FORM_GET(const FORM_TABLE* form, int32_t item, char* kind, int32_t* width,
              int32_t* decimals, int32_t* field_width, double* unset_value, double* min_value,
              double* max_value, int32_t* dic_first, int32_t* dic_last, int32_t* column);
// The keyed-table field of an item: its title, type (K S I as N; P F as N
// of width 5 and no decimals), width (at least 5) and decimals.
void FORM_GET_FOR_DB(const FORM_TABLE* form, int32_t item, uint8_t* title80, char* type,
                     int32_t* width, int32_t* decimals);

// Screen texts of an item. In short-title mode the title is the short
// title, a K item's texts are cut to width + dic_width + 2 and a D item's
// fitted to 12.
void FORM_GET_KOU_MSG(const FORM_TABLE* form, int32_t item, uint8_t* text80);
void FORM_GET_KOU_CLR(const FORM_TABLE* form, int32_t item, uint8_t* text80);
void FORM_GET_LST_MSG(const FORM_TABLE* form, int32_t item, uint8_t* text80);
void FORM_GET_LST_CLR(const FORM_TABLE* form, int32_t item, uint8_t* text80);
void FORM_GET_INP_MSG(const FORM_TABLE* form, int32_t item, uint8_t* text80);
void FORM_GET_INP_CLR(const FORM_TABLE* form, int32_t item, uint8_t* text80);
// For printed lists: P and F items 6 characters wider (entity names of 22).
void FORM_GET_KOU_MSG_LST(const FORM_TABLE* form, int32_t item, uint8_t* text80);
void FORM_GET_LST_MSG_LST(const FORM_TABLE* form, int32_t item, uint8_t* text80);
void FORM_GET_KOU_NAME(const FORM_TABLE* form, int32_t item, uint8_t* name80, char* kind);

void DIC_GET(const FORM_TABLE* form, int32_t entry, int32_t* code, uint8_t* text80);
// The text of the first entry of the item's range with the code ('' when
// none); in short-title mode its short text fitted to dic_width.
void FORM_DIC_GET(const FORM_TABLE* form, int32_t item, int32_t code, uint8_t* text80);
// True when the code is in the item's range; its (normal) text.
bool FORM_DIC_CHK(const FORM_TABLE* form, int32_t item, int32_t code, uint8_t* text80);

// Short-title mode on or off (only when the table allows it).
void FORM_KYO_MODE_CHG(FORM_TABLE* form, bool on);
// The columns of the displayed items from `first` on, from the widths of
// their titles.
void FORM_CLM_DEF(FORM_TABLE* form, int32_t first);

}  // extern "C"

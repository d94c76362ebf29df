// Y4_SCALS: the drafting-standard tables. A standard is a set of drawing
// kinds; each kind lists its standard layers (name, colour, line kind,
// group), and the standard brings a colour palette of its own. The current
// choice of a drawing (its standard settings) is kept with the drawing.
//
// The tables come from the workspace file settings/drafting-standard.tbl
// (docs/y4_scals.md). Texts passed in are zero-terminated code page 932
// texts; texts in records are length-prefixed (a length byte and up to 80
// bytes, 81 bytes a field).
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// The standard settings of a drawing: four texts, each in 81 bytes.
struct QOR_PACKED STD_SETTINGS {
  uint8_t kind_key1[81];     // first key of the drawing kind
  uint8_t layer_prefix[81];  // stage letter before the layer names; empty: none
  uint8_t kind_key2[81];     // second key of the drawing kind
  uint8_t drawing_kind[81];  // the drawing kind; empty: none chosen yet
};
QOR_RECORD(STD_SETTINGS, 324);
QOR_OFFSET(STD_SETTINGS, drawing_kind, 243);

// One standard layer of a kind, as the layer walk gives it.
struct QOR_PACKED STANDARD_LAYER_ENTRY {
  uint8_t reserved0[243];
  uint8_t name[81];         // layer name without the stage prefix
  uint8_t colour_name[81];  // name of the standard colour
  int16_t red;              // components of the standard colour, 0..255
  int16_t green;
  int16_t blue;
  uint8_t reserved411[81];
  int16_t line_kind;        // 0 solid .. 4
  int16_t group;            // layer group number
};
QOR_RECORD(STANDARD_LAYER_ENTRY, 496);
QOR_OFFSET(STANDARD_LAYER_ENTRY, name, 243);
QOR_OFFSET(STANDARD_LAYER_ENTRY, colour_name, 324);
QOR_OFFSET(STANDARD_LAYER_ENTRY, red, 405);
QOR_OFFSET(STANDARD_LAYER_ENTRY, green, 407);
QOR_OFFSET(STANDARD_LAYER_ENTRY, blue, 409);
QOR_OFFSET(STANDARD_LAYER_ENTRY, line_kind, 492);
QOR_OFFSET(STANDARD_LAYER_ENTRY, group, 494);

// A drawing kind: its number in the table and its display name.
struct QOR_PACKED SCALS_KIND_ENTRY {
  int32_t number;
  uint8_t name[81];
  uint8_t reserved[3];
};
QOR_RECORD(SCALS_KIND_ENTRY, 88);
QOR_OFFSET(SCALS_KIND_ENTRY, name, 4);

// Opens and closes the tables (nested calls count).
void SCAD_INIT();
void SCAD_FINI();

// The drawing's stored settings; false when the drawing has none.
bool SCAD_CUR_REP(uint8_t* dbcb, STD_SETTINGS* settings);
// The standard's default settings.
void SCAD_DEF_REP(STD_SETTINGS* settings);
// Stores the settings with the drawing.
void SCAD_CUR_PUT(uint8_t* dbcb, const STD_SETTINGS* settings);

// The entry of a drawing kind; false when the standard has no such kind.
bool SCAD_ZMEN_REP(const char* kind_key1, const char* kind_key2, const char* drawing_kind,
                   SCALS_KIND_ENTRY* entry);
// The selection window of the drawing kind on the console: the four texts
// (81-byte length-prefixed fields) are changed when the user chooses a
// kind. `chosen` gets 1 or 0 as well; answers whether a kind was chosen.
bool SCAD_ZMEN_SELECT_WAKE(const uint8_t* text, uint8_t* kind_key1, uint8_t* layer_prefix,
                           uint8_t* kind_key2, uint8_t* drawing_kind, int32_t flag, uint8_t* chosen);

// Walks the standard layers of a kind, in the table's order: STT starts,
// MDL gives the next (false after the last), END closes the walk.
void SCAD_NAME_REP_STT(const char* kind_key1, const char* kind_key2, const char* drawing_kind);
bool SCAD_NAME_REP_MDL(STANDARD_LAYER_ENTRY* entry);
void SCAD_NAME_REP_END();
// The list window of the standard layer names of a kind on the console,
// titled `title`; false when the user left without choosing.
bool SCAD_NAME_LIST_WAKE(const uint8_t* title, const uint8_t* kind_key1, const uint8_t* layer_prefix,
                         const uint8_t* kind_key2, const uint8_t* drawing_kind, const uint8_t* text,
                         int32_t flag, STANDARD_LAYER_ENTRY* result);

// Defines the standard layers of the settings' kind from `start_layer` on,
// in table order, named prefix + "-" + name (no prefix: the bare name),
// with the group, the group's name (length-prefixed; set when not empty),
// the coordinate kind and the 72-byte transform. LAYMAKE overwrites what
// is there; LAYMERGE keeps a layer of the range that is defined already
// and goes on with the next number. Answers the number of layers defined,
// -1 when the kind is unknown or the drawing is not open.
int32_t SCAD_DRAFT_LAYMAKE(uint8_t* dbcb, const STD_SETTINGS* settings, int32_t flag, int32_t start_layer,
                           int32_t group, const uint8_t* group_name, int32_t kei, const void* trns72);
int32_t SCAD_DRAFT_LAYMERGE(uint8_t* dbcb, const STD_SETTINGS* settings, int32_t flag, int32_t flag2,
                            int32_t start_layer, int32_t group, const uint8_t* group_name, int32_t kei,
                            const void* trns72);
// Writes the standard palette into the drawing's colour table.
void SCAD_DEFCLR_PUT(uint8_t* dbcb);

}  // extern "C"

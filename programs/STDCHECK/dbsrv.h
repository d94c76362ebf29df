// DBSRV: the drawing-database services of the drafting-standard check: the
// command's undo block, paper sizes and names, the drawing's extents, layer
// queries and edits, colour, paint-colour and line-width queries with their
// display names, line-kind names. Every routine takes the command's DBCB
// (or a copy of it). Texts are length-prefixed code page 932 strings; RGB
// values are the 4-byte colour entries of the drawing (red, green, blue,
// flag); an RGB argument compares its first three bytes only.
// The element-kind classes and validity tests: dbsrv_prm.h.
#pragma once

#include <cstdint>

namespace stdcheck {

// The undo block's start and end on the command's drawing, which the
// framework opens and closes (the template's of these names open and
// close the drawing themselves).
void DATA_BASE_INIT(uint8_t* dbcb);
void DATA_BASE_FINISH(uint8_t* dbcb);

}  // namespace stdcheck

extern "C" {

// ------------------------------------------------------------ undo block
// The command's changes form one undo block: the first DB_BREAK_POINT
// opens it, every later one sets a break point in it; DB_STEP_UNDO takes
// back the last step (done false before any change).
void DB_BREAK_POINT(uint8_t* dbcb);
void DB_STEP_UNDO(uint8_t* dbcb, bool* done);

// ------------------------------------------------------------ paper
// Paper kinds: 10-15 A0-A5, 20-25 B0-B5, 0 a free size.
void DB_REP_PSIZE(uint8_t* dbcb, int16_t* kind, bool* landscape, double* height, double* width);
// "Ａ０".."Ｂ５", any other kind "ﾌﾘｰ " (up to 80 bytes).
void DB_REP_PNAME(int16_t kind, uint8_t* name);
// The kind of a paper of these sides, either orientation (0 when none).
int16_t REP_PKIND(double height, double width);
// Short and long side in mm of a paper kind; false for a free size.
bool REP_PSIDES(int16_t kind, double* short_side, double* long_side);
// The extents of the checked elements; all 0.0 when none gives one.
void DB_REP_MINMAX(uint8_t* dbcb, double* xmin, double* ymin, double* xmax, double* ymax);

// ------------------------------------------------------------ layers
bool DB_EXIST_LAYER(uint8_t* dbcb, int16_t layer);
// Empty when the layer is not defined (up to 255 bytes).
void DB_REP_LAYERNAME(uint8_t* dbcb, int16_t layer, uint8_t* name);
// Each does nothing when the (source) layer is not defined.
void DB_COPY_LAYER(uint8_t* dbcb, int16_t source, int16_t destination);
void DB_RENAME_LAYER(uint8_t* dbcb, int16_t layer, const uint8_t* name);
void DB_DELETE_LAYER(uint8_t* dbcb, int16_t layer);
// The drafting mode's current layer, and a new one written into the mode.
int16_t DB_CUR_LAYER(uint8_t* dbcb);
void DB_PUT_CUR_LAYER(uint8_t* dbcb, int16_t layer);
// True for a drawing still empty: one unnamed layer and no live element.
bool DB_CHK_NEWDRAFT(uint8_t* dbcb);

// ------------------------------------------------------------ colours
// Colour numbers 1..256, paint colour numbers 0..255. Names: up to 80
// bytes; a colour without a standard name of 1 to 4 bytes is "USER".
void DB_REP_COLORINFO(uint8_t* dbcb, int16_t pen, int16_t* colour, uint8_t* rgbf, uint8_t* name);
void DB_REP_COLORINFO2(uint8_t* dbcb, int16_t colour, uint8_t* rgbf, uint8_t* name);
void DB_REP_PAINTCOLORINFO(uint8_t* dbcb, int16_t paint, uint8_t* rgbf, uint8_t* name);
bool DB_EXIST_COLOR(uint8_t* dbcb, int16_t colour);
bool DB_EXIST_PAINTCOLOR(uint8_t* dbcb, int16_t paint);
// The first colour (paint colour) of this RGB; -1 and false when none.
// With `near`, a paint colour of the standard near this RGB also counts.
bool DB_SEK_COLOR(uint8_t* dbcb, const uint8_t* rgb, int16_t* colour);
bool DB_SEK_PAINTCOLOR(uint8_t* dbcb, const uint8_t* rgb, bool near, int16_t* paint);
// The near-colour pairs: with `towards_nearest` a paint colour of the
// standard gives its nearest drawing colour, else the other way round.
// `result` gets three bytes; false when no pair matches.
bool REP_PAINT_NEARCOLOR(const uint8_t* rgb, bool towards_nearest, uint8_t* result);

// ------------------------------------------------------------ line widths and pens
void DB_REP_LINEWIDTHINFO(uint8_t* dbcb, int16_t pen, int16_t* width_no, double* width);
void DB_REP_LINEWIDTHINFO2(uint8_t* dbcb, int16_t width_no, double* width);
bool DB_EXIST_WIDTH(uint8_t* dbcb, int16_t width_no);
void DB_MAK_PENNO(uint8_t* dbcb, int16_t width_no, int16_t colour, int16_t* pen);

// ------------------------------------------------------------ line kinds
// The 8-byte name of a line kind ("実    線" for kinds outside 0..6).
void DB_REP_LTYPENAME(int16_t kind, uint8_t* name);

}  // extern "C"

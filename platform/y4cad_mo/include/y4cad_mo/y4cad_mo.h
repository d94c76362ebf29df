// Y4CAD_MO: typed readers of a drawing's mode information (the 2048-byte
// record of its current CAD settings, read with GET_MODE_INF), and writers
// of the drafting-mode values the edit commands set. Every call
// reads the record afresh through the DBCB it is given; a stored value that
// is unset or out of range gives the default named below. Nothing is
// written through a null pointer. Both converter builds and the command
// programs link this library.
//
// Positions read (byte offsets into the mode information; 4, 512 and 514
// are also written by PUT_MODE_*):
//    4  16-bit layer switch, the line mode (0: the current layer applies)
//  128  16-bit coordinate kind of new layers (1: survey axes, x and y
//       exchanged on screen)
//  512  16-bit current layer          514  16-bit current view
//  544  16-bit current pen
//  576  2 x 16-bit tenths, line kind 2  580/586/592  3 x 16-bit tenths,
//       line kinds 3, 4, 5
//  640  16-bit current font   688  16-bit extended-font switch (1 on)
//  690  16-bit current extended font
//  896  8-byte real, arrowhead angle (radians)
// 1538  8-bit number of arrow kinds defined (at most 18 are used)
// 1540  20 x 16-bit hundredths, arrow size of kinds 0..19
// 1580  20 x 8-byte reals, arrowhead angle of kinds 0..19
// The colour rotation at 1536 is the drawing interface's own
// (GET_MODE_COLOR_ROTATE / PUT_MODE_COLOR_ROTATE in y4dbcal); the
// dimension settings are read by DIM_MODE_GET (y4cad_de).
#pragma once

#include <cstdint>

extern "C" {

// The arrowhead angle; pi/12 when the 8 stored bytes are all blanks or all
// zero, else the stored real bit for bit.
void GET_MODE_ARROWH(uint8_t* dbcb, double* angle);
// Size and head angle of arrow kind `kind`: for 0 <= kind < count (count
// capped at 18) the stored size / 100 and the stored angle; otherwise
// size 3.0 and angle pi/12.
void GET_MODE_KIND_ARWSIZE(uint8_t* dbcb, int32_t kind, double* size, double* angle);
// The current layer number.
void GET_MODE_LAYNO(uint8_t* dbcb, int32_t* layer);
// The current layer number when the layer switch is 0, else 0.
void GET_MODE_LAYER(uint8_t* dbcb, int32_t* layer);
void GET_MODE_PENNO(uint8_t* dbcb, int32_t* pen);
void GET_MODE_FONT(uint8_t* dbcb, int32_t* font);
// True when the extended-font switch is 1.
bool GET_MODE_EXFONT_OK(uint8_t* dbcb);
void GET_MODE_EXFONT(uint8_t* dbcb, int32_t* font);
// The spacing values of line kind 2 (two values; the third is 0), 3, 4
// or 5, in drawing units (stored tenths / 10); every other kind gives
// three zeros.
void GET_MODE_LSPACE(uint8_t* dbcb, int32_t kind, double* pitch1, double* pitch2, double* pitch3);

// The line mode (the layer switch at 4).
void GET_MODE_LINMOD(uint8_t* dbcb, int32_t* mode);
// The drawing's coordinate kind (1: survey axes).
void GET_MODE_COORD(uint8_t* dbcb, int32_t* kind);
// Writers of the drafting mode: the line mode (4), the current layer (512)
// and the current view (514), each as a 16-bit value.
void PUT_MODE_LINMOD(uint8_t* dbcb, int32_t mode);
void PUT_MODE_LAYNO(uint8_t* dbcb, int32_t layer);
void PUT_MODE_VIEWNO(uint8_t* dbcb, int32_t view);

// The mark, symbol and arrow values of the drafting mode (src/mode_kinds.cpp):
//  600  16-bit mark kind (1..15; otherwise 1)
//  602  16-bit symbol number (above 0; otherwise 1)
//  604  16-bit current arrow kind (0..17; otherwise 0)
//  608  8-byte real, mark size       616  8-byte real, symbol size
//       (a size not above 0 reads as 1.0)
// PUT_MODE_KIND_ARWSIZE stores the size (hundredths) and head angle of
// arrow kind 0..17 at 1540 / 1580 and raises the count at 1538 to cover it.
void GET_MODE_MARKNO(uint8_t* dbcb, int32_t* mark);
void GET_MODE_MARKSIZE(uint8_t* dbcb, double* size);
void GET_MODE_SYMBNO(uint8_t* dbcb, int32_t* symno);
void GET_MODE_SYMBSIZE(uint8_t* dbcb, double* size);
void GET_MODE_ARROWK(uint8_t* dbcb, int32_t* kind);
void PUT_MODE_MARKNO(uint8_t* dbcb, int32_t mark);
void PUT_MODE_MARKSIZE(uint8_t* dbcb, double size);
void PUT_MODE_SYMBNO(uint8_t* dbcb, int32_t symno);
void PUT_MODE_SYMBSIZE(uint8_t* dbcb, double size);
void PUT_MODE_ARROWK(uint8_t* dbcb, int32_t kind);
void PUT_MODE_KIND_ARWSIZE(uint8_t* dbcb, int32_t kind, double size, double angle);
// The current line type: 1100 16-bit line kind (0..6; otherwise 0), 1102
// 16-bit interval count (0..10), 1104 ten 4-byte reals, the intervals. The
// writer also keeps the spacings of kinds 2 to 5 at 576.. (tenths), which
// GET_MODE_LSPACE reads.
void GET_MODE_LKIND_EX(uint8_t* dbcb, int32_t* kind, int32_t* count, float* spacing10);
void PUT_MODE_LKIND_EX(uint8_t* dbcb, int32_t kind, int32_t count, const float* spacing10);
// The string values: 1144 16-bit writing method (0..3), 1146 16-bit
// writing direction (0, 1), 1148 16-bit italic (0, 1), 1152 8-byte real
// character height, 1160 8-byte real width ratio (a real not above 0
// reads as 1.0, a 16-bit value out of range as 0); the fonts at 640, 688
// and 690 as GET_MODE_FONT, GET_MODE_EXFONT_OK and GET_MODE_EXFONT read them.
void GET_MODE_CMETHOD(uint8_t* dbcb, int32_t* method);
void GET_MODE_CDIREC(uint8_t* dbcb, int32_t* direction);
void GET_MODE_ITALIC(uint8_t* dbcb, int32_t* italic);
void GET_MODE_CHIGHT(uint8_t* dbcb, double* height);
void GET_MODE_RATIO(uint8_t* dbcb, double* ratio);
void PUT_MODE_CMETHOD(uint8_t* dbcb, int32_t method);
void PUT_MODE_CDIREC(uint8_t* dbcb, int32_t direction);
void PUT_MODE_ITALIC(uint8_t* dbcb, int32_t italic);
void PUT_MODE_CHIGHT(uint8_t* dbcb, double height);
void PUT_MODE_RATIO(uint8_t* dbcb, double ratio);
void PUT_MODE_FONT(uint8_t* dbcb, int32_t font);
void PUT_MODE_EXFONT_OK(uint8_t* dbcb, bool on);
void PUT_MODE_EXFONT(uint8_t* dbcb, int32_t font);

}  // extern "C"

// Y4DBCAL: attribute data by number, layer notes and the second extended layer
// form, the colour rotation, TRNEP2, image records and layer display.
// Every call takes the caller's control block DBCB first (y4dbcal.h).
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// One attribute record as it is copied by number: its kind (1 point, 2
// line, 3 face, 4 symbol, 5 mark, 6 arrow) and the record in the current
// layout of the kind (8, 59, 12, 35, 28 or 40 bytes used of 59).
struct QOR_PACKED DBCAL_ATTDATA {
  uint8_t kind;
  uint8_t rec[59];
};
QOR_RECORD(DBCAL_ATTDATA, 60);

// The drawing's image information (300 bytes): the background image and
// the count of pasted images.
struct QOR_PACKED DBCAL_IMAGEINF {
  uint8_t present;      // 1: a background image is set
  char path[257];       // its file, zero-terminated
  int32_t width;        // in pixels
  int32_t height;
  uint8_t mono;         // monochrome switch
  uint8_t rgb[3];       // colour of a monochrome image
  uint16_t pasted;      // pasted images (bitmap elements) in the drawing
  uint8_t zero[7];
  int32_t value_mark;   // 950803 when value and value_byte hold
  int32_t value;
  uint8_t value_byte;
  int32_t xres;         // pixels per metre
  int32_t yres;
  int32_t mark;         // 19960410
};
QOR_RECORD(DBCAL_IMAGEINF, 300);

// The image conversion record (327 bytes): the read options of the raster
// images, entries 1 to 257 (entry n: bit n mod 8 of byte n div 8 of each set).
struct QOR_PACKED DBCAL_IMAGECONV {
  int32_t mark;          // 19990920
  uint8_t option_a[33];
  uint8_t option_b[33];
  uint8_t option[257];   // option byte of entries 1 .. 257
};
QOR_RECORD(DBCAL_IMAGECONV, 327);

// ------------------------------------------------------------ attribute data by number
// The highest attribute number (-1 when not open).
int16_t DB_GET_ATT_MAX(uint8_t* dbcb);
// Attribute `no` with its kind; `length` gets the bytes the kind's record
// uses. True when read (false outside 1 .. the highest number; the buffer
// is then cleared).
uint8_t DB_GET_ATT_DAT(uint8_t* dbcb, int16_t no, int16_t* length, DBCAL_ATTDATA* data);
// Stores the record as attribute `no` (a number above the highest one is
// appended as the next number). The whole 60-byte buffer is stored;
// `length` is the one DB_GET_ATT_DAT gave. 0 stored, -1 not (not open, no
// buffer, a kind outside 1 .. 6).
int16_t DB_PUT_ATT_DAT(uint8_t* dbcb, int16_t no, int16_t length, const DBCAL_ATTDATA* data);

// ------------------------------------------------------------ layer notes and the second extended form
// The note is the layer's name as its extended record names it (up to 255
// bytes; the short name keeps 16 of them). text: 258-byte zero-terminated
// output, empty when the layer is not defined.
void REP_LAYER_NOTE(uint8_t* dbcb, int16_t layer, char* text);
// Stores the note of a defined layer (an undefined one is left alone); the
// layer's short name becomes the note's first 16 bytes, as DEF_LAYER_EX
// makes it. An empty note gives the layer its short name back as note.
void DEF_LAYER_NOTE(uint8_t* dbcb, int16_t layer, const char* text);
// As REP_LAYER_EX with the extended value; flag 1 when the layer is shown
// (its display state is 1), else 0. name: 258-byte zero-terminated output.
void REP_LAYER_EX2(uint8_t* dbcb, int16_t layer, char* name, int16_t* colour, int16_t* value, int16_t* v1,
                   int16_t* v2, void* block72, uint8_t* flag, int16_t* status);
// As DEF_LAYER_EX with the extended value. The flag argument is not
// stored: the display flag follows the layer's display state (LAY_DISP).
void DEF_LAYER_EX2(uint8_t* dbcb, int16_t layer, const char* name, int16_t flag, int16_t v1, int16_t v2,
                   const void* block72, int16_t colour, int16_t value);

// ------------------------------------------------------------ colour rotation
// The palette size at 1536 of the mode information: 10, 16, 32 or 256
// (any other stored value answers 10); into `rotation` and as the result
// (-1 when not open).
int32_t GET_MODE_COLOR_ROTATE(uint8_t* dbcb, int32_t* rotation);
// Stores 10, 16, 32 or 256; any other value stores 10.
void PUT_MODE_COLOR_ROTATE(uint8_t* dbcb, int32_t rotation);

// ------------------------------------------------------------ TRNEP2
// A point to the sheet as TRNEP; where view fields are used, a view marked
// with "*" in the 16th byte of its name has x and y exchanged.
void TRNEP2(uint8_t* dbcb, int16_t number, double x, double y, double* X, double* Y);

// ------------------------------------------------------------ image records
// True when a background image is set or pasted images are counted; the
// record as stored (cleared when not open).
uint8_t DB_IMAGEINF_GET4(uint8_t* dbcb, DBCAL_IMAGEINF* info);
// Replaces the whole record (nothing is loaded).
void DB_IMAGEINF_PUT4(uint8_t* dbcb, const DBCAL_IMAGEINF* info);
// True and the record as last saved when the drawing has raster images
// (as DB_IMAGEINF_GET4); else false and a cleared record.
uint8_t DB_IMAGECONVREC_GET(uint8_t* dbcb, DBCAL_IMAGECONV* rec);
// Replaces the read options; stored with the drawing.
void DB_IMAGECONVREC_PUT(uint8_t* dbcb, const DBCAL_IMAGECONV* rec);
// The background image: its file (zero-terminated; 258-byte output), its
// width and height in pixels, the monochrome switch and colour. The get
// answers true and the values when an image is set, else an empty name,
// zeros and false. An empty name to the put clears the image.
uint8_t DB_BACKIMG_GET(uint8_t* dbcb, char* path, int32_t* width, int32_t* height, uint8_t* mono, uint8_t* r,
                       uint8_t* g, uint8_t* b);
void DB_BACKIMG_PUT(uint8_t* dbcb, const char* path, int32_t width, int32_t height, uint8_t mono, uint8_t r,
                    uint8_t g, uint8_t b);
// The count of pasted images (-1 when not open); the put keeps it to 0 .. 10.
int16_t DB_PASTIMG_COUNT_GET(uint8_t* dbcb);
void DB_PASTIMG_COUNT_PUT(uint8_t* dbcb, int16_t count);

// ------------------------------------------------------------ layer display
// Display states: 0 hidden, 1 shown, 2 the third state of extended layers
// 1000 .. 1999; layer 2000 is always shown. Kept with the drawing: extended
// layers in the display record, the others as the display flags of the
// layers' extended records. The get answers -1 when not open.
void GET_LAY_DISP(uint8_t* dbcb, int16_t layer, int16_t* state);
void LAY_DISP(uint8_t* dbcb, int16_t layer, int16_t state);
// The raster layers of the drawing shown (disp true) or hidden, from the
// view's next redraw on; the drawing itself is not changed. The view takes
// the switch again from the extended mode information at its mode refresh.
void IMAGE_DSPSET(uint8_t* dbcb, uint8_t disp);

}  // extern "C"

// Y4MFSERV's get face: an enhanced metafile, from the clipboard or from an
// ".EMF" file, read back as drawing shapes in drawing units (0.01 mm, y
// up), one record at a time; clipboard text as string shapes. One get
// sequence per process at a time; the records are walked on a worker
// thread that hands each shape over before it takes the next record.
#pragma once

#include <cstdint>

extern "C" {

// _CLIPBOARDGETINIT@32: `name` "" for the clipboard (its metafile, else
// its text), else a metafile file. The two palette files (GPALET.FIL and
// HPCPAINT.CLR forms) must both be readable. The output rectangle (left,
// bottom, right, top) is kept for the walk. 0; -1 when a palette file, the
// file or the clipboard cannot be read, or the metafile holds no records.
int32_t CLIPBOARDGETINIT(const char* name, const char* pen_file, const char* paint_file, int32_t owner_choice,
                         int32_t left, int32_t bottom, int32_t right, int32_t top);
// _CLIPBOARDGETINIT_EX@32: the same with colour records (as the put face's).
int32_t CLIPBOARDGETINIT_EX(const char* name, const uint8_t* pen_colors, const uint8_t* paint_colors,
                            int32_t owner_choice, int32_t left, int32_t bottom, int32_t right, int32_t top);
// _CLIPBOARDGETINITDEBUG@24: CLIPBOARDGETINIT with GPALET.FIL and
// HPCPAINT.CLR of the palette folder the settings name.
int32_t CLIPBOARDGETINITDEBUG(const char* name, int32_t owner_choice, int32_t left, int32_t bottom, int32_t right,
                              int32_t top);
// _CLIPBOARDSHAPEGET_EX@4: the next shape into a 340-byte buffer. The
// share of the metafile read so far in percent; -1 after the last. After
// a polyline (6), Bezier (31) or fill (16) shape its items are pulled
// with the calls below before the next shape.
int32_t CLIPBOARDSHAPEGET_EX(uint8_t* shape);
// _CLIPBOARDSHAPEGET@4: the same in the compact form (no line widths, no
// width ratio and italic flag of strings).
int32_t CLIPBOARDSHAPEGET(uint8_t* shape);
// _CLIPBOARDPOLYMGET@4 (a point: x, y), _CLIPBOARDBEZIERMGET@4 (a segment:
// four points), _CLIPBOARDFILLMGET@4 (a 34-byte fill item: a 16-bit kind
// and eight 32-bit values): the next item of the current shape. 0 when
// more follow, 1 for the last, -1 when none is left.
int32_t CLIPBOARDPOLYMGET(uint8_t* point8);
int32_t CLIPBOARDBEZIERMGET(uint8_t* segment32);
int32_t CLIPBOARDFILLMGET(uint8_t* item34);
// _CLIPBOARDGETFINISH@0: ends the sequence (also one not read to its end). 0.
int32_t CLIPBOARDGETFINISH();

}  // extern "C"

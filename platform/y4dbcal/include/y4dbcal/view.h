// Y4DBCAL: view output. Every call takes the caller's control block DBCB
// first (y4dbcal.h) and reaches the view of the engine slot that holds the
// block's drawing: for the host's drawing (db_id 9) the host's window, for
// a drawing file the window whose number is its db_id. Nothing is drawn
// while that view is not open; a block that designates no open drawing
// changes nothing (GETDISP answers four zeros).
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// The window-matrix record (149 bytes): the record tag at 2 (taken only
// when it is 61), the window part at 4 (x origin, y origin, width, height
// in pixels, a fifth value nobody reads), the 3 x 3 matrix at 77, row
// major: pixel x = m11 x + m12 y + m13, pixel y = m21 x + m22 y + m23.
struct QOR_PACKED DBCAL_VO_WMATRIX {
  int16_t unused0;
  int16_t tag;
  double part[5];
  uint8_t unused44[33];
  double m[9];
};
QOR_RECORD(DBCAL_VO_WMATRIX, 149);
QOR_OFFSET(DBCAL_VO_WMATRIX, tag, 2);
QOR_OFFSET(DBCAL_VO_WMATRIX, part, 4);
QOR_OFFSET(DBCAL_VO_WMATRIX, m, 77);

// Redraws the view from the drawing (engine command 1001).
void VO_REFRESH(uint8_t* dbcb);
// Draws one element as it is stored (1011); a negative number draws
// element -number in the temporary colour.
void ID_DIRECT_DISP(uint8_t* dbcb, int32_t number);
// The highlight of single elements: ID_DIRECT_BDSP_STT opens a batch,
// highlighted (on 1: the highlight colour bracket) or back to the elements'
// own colours (on 0), ID_DIRECT_BDSP draws an element in it and
// ID_DIRECT_BDSP_END closes it.
void ID_DIRECT_BDSP_STT(uint8_t* dbcb, int16_t on);
void ID_DIRECT_BDSP(uint8_t* dbcb, int32_t number);
void ID_DIRECT_BDSP_END(uint8_t* dbcb);
// Brackets of drawing in the highlight colour (903, 904) and of erasing in
// the background colour (905, 906).
void VO_COLOR_START(uint8_t* dbcb);
void VO_COLOR_END(uint8_t* dbcb);
void VO_ERASE_START(uint8_t* dbcb);
void VO_ERASE_END(uint8_t* dbcb);
// A line on `layer` with line attribute `attr` (1112); a negative
// attribute draws in the temporary colour.
void VO_LINE(uint8_t* dbcb, int16_t layer, int16_t attr, double x1, double y1, double x2, double y2);
// The colour of the view output that follows: 1, the attributes' own
// colours, is the only one the view has (nothing is sent).
void DSP_COLOR(uint8_t* dbcb, int16_t mode);
// The same for a three-point arc from (x1, y1) through (x2, y2) to
// (x3, y3) (1113), a circle (1114) and a clothoid (1216: parameter, start
// point, start radius and offset, end point, end radius and offset, the
// order of a stored clothoid).
void VO_ARC(uint8_t* dbcb, int16_t layer, int16_t attr, double x1, double y1, double x2, double y2, double x3,
            double y3);
void VO_CIRCLE(uint8_t* dbcb, int16_t layer, int16_t attr, double cx, double cy, double r);
void VO_CLOTHOID(uint8_t* dbcb, int16_t layer, int16_t attr, const double values[9]);
// A symbol text from (x1, y1) towards (x2, y2) with symbol attribute
// `attr` (1117); `dir` is the fifth real of the string, `text` a
// length-prefixed text cut to 80 bytes (never inside a double-byte
// character).
void VO_SYMB(uint8_t* dbcb, int16_t layer, int16_t attr, double x1, double y1, double x2, double y2, double dir,
             const uint8_t* text);
// A symbol text centred on (x, y) at `angle` (1118), the text as above.
void VO_CSYMB(uint8_t* dbcb, int16_t layer, int16_t attr, double x, double y, double angle, const uint8_t* text);
// A polyline: VO_POLYS starts it with its layer, line attribute and face
// attribute (1201; the face attribute is not used by the view), VO_POLYM
// adds a point (1202), VO_POLYE draws it (1203).
void VO_POLYS(uint8_t* dbcb, int16_t layer, int16_t line_attr, int16_t face_attr);
void VO_POLYM(uint8_t* dbcb, double x, double y);
void VO_POLYE(uint8_t* dbcb);
// The drawing rectangle the view shows: lower-left and upper-right corner
// (701).
void GETDISP(uint8_t* dbcb, double* x0, double* y0, double* x1, double* y1);
// Hands the view its window matrix (706).
void SET_VO_WMATRIX(uint8_t* dbcb, const DBCAL_VO_WMATRIX* record);

// The elements that show an entity drawn again: EID_REFRESH_STT opens a view
// batch (852), EID_REFRESH_MDL draws every live element whose link names the
// entity (LNK_ETOP, LNK_ETOP_NXT, ID_DIRECT_DISP), in whatever colour or
// erase bracket is open, EID_REFRESH_END closes the batch (853).
void EID_REFRESH_STT(uint8_t* dbcb);
void EID_REFRESH_MDL(uint8_t* dbcb, int32_t entity);
void EID_REFRESH_END(uint8_t* dbcb);
// The selection reference mode of view `view`, kept by the interface for the
// process (0 until defined); the view draws no differently by it.
void SLCT_REFMOD_REP(int32_t view, uint8_t* mode);
void SLCT_REFMOD_DEF(int32_t view, uint8_t mode);
// The skeleton-mark display of the layers: taken and noted, nothing drawn.
void LAY_DISP_SKLTN_MARK(int32_t p, int32_t q, int32_t r);

}  // extern "C"

namespace y4dbcal {

// A window matrix that shows the drawing rectangle (x0, y0) - (x1, y1)
// whole and centred in a window of width x height pixels, one scale on
// both axes, y up. False (the record left alone) for an empty or
// unbounded rectangle or a window without pixels.
bool wmatrix_fit(DBCAL_VO_WMATRIX& record, double x0, double y0, double x1, double y1, int32_t width,
                 int32_t height);
// The same for a drawing's paper (x0, y0, x1, y1 as GET_PSIZE gives
// them); a drawing without a paper size shows A3 landscape, (0, 0) -
// (420, 297).
bool wmatrix_paper(DBCAL_VO_WMATRIX& record, const double paper[4], int32_t width, int32_t height);

// The window matrix of the host's view as the drawing-database server last
// handed it to the engine (its first showing, and every SET_VO_WMATRIX a
// task sends on the host's drawing), kept in the session's shared state
// (run/hostview.wmx). False when the host shows no view.
bool host_wmatrix(DBCAL_VO_WMATRIX& record);
// Keeps the record (tag 61 only); null, or another tag, forgets it. The
// server calls it; tests may too.
void keep_host_wmatrix(const DBCAL_VO_WMATRIX* record);

}  // namespace y4dbcal

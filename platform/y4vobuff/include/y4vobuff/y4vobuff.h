// Stand-in of the view-output buffer library Y4VOBUFF: the temporary
// figures of a process (lines, arcs, circles, clothoids, entities shown
// highlighted), the rubber band and the drag, drawn into the view of the
// drawing that the caller's DBCB names through the view calls of Y4DBCAL.
// Nothing is written into the drawing but the symbol attribute a
// rubber-band or drag symbol is drawn with.
//
// Every call takes the caller's 284-byte DBCB first; the figures are kept
// per drawing (the block's db_id and open serial), so a copy of a block
// reaches the same figures. A point is its X and Y as two reals, in
// drawing coordinates. Symbol names are length-prefixed strings (length
// byte and up to 80 characters; longer texts are taken as their first 80
// bytes, never splitting a double-byte character).
//
// Every call is noted in the call log (y4vobuff/call_log.h).
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// The 40-byte result area of the partial displays PARTD_EID, PARTD_AVO,
// PARTD_FAC: the range shown (lower-left and upper-right corner), how many
// figures or elements made it up, and the status: 0 the view was zoomed to
// the range, 1 nothing to show (the area's range is zero), 2 the range is
// known but the view could not be zoomed (no window matrix).
struct QOR_PACKED AVO_PARTD_AREA {
  double x1;
  double y1;
  double x2;
  double y2;
  int32_t count;
  int32_t status;
};
QOR_RECORD(AVO_PARTD_AREA, 40);
QOR_OFFSET(AVO_PARTD_AREA, count, 32);
QOR_OFFSET(AVO_PARTD_AREA, status, 36);

// --------------------------------------------------------------- buffer
// Start and end of view output for the drawing: AVO_STT begins with an
// empty buffer, AVO_END forgets the figures (the view keeps what it shows).
void AVO_STT(uint8_t* dbcb);
void AVO_END(uint8_t* dbcb);
// Erases the kept figures: they are dropped and the view is redrawn from
// the drawing, so it shows what it showed before they were drawn.
void AVO_CLR(uint8_t* dbcb);
// Redraws the view from the drawing and draws the kept figures again on
// top, each in the bracket it was drawn in.
void AVO_REFRESH(uint8_t* dbcb);

// Brackets: figures between AVO_COLOR_START and AVO_COLOR_END draw in the
// highlight colour and are kept so; between AVO_ERASE_START and
// AVO_ERASE_END they draw in the background colour and a kept figure of
// the same shape is dropped; outside any bracket they draw as given and
// are kept so.
void AVO_COLOR_START(uint8_t* dbcb);
void AVO_COLOR_END(uint8_t* dbcb);
void AVO_ERASE_START(uint8_t* dbcb);
void AVO_ERASE_END(uint8_t* dbcb);

// --------------------------------------------------------------- figures
// `layer` and `attr` are the layer number and the line attribute id of
// the drawing (a negative attribute draws in the temporary colour).
void AVO_LINE(uint8_t* dbcb, int32_t layer, int32_t attr, double x1, double y1, double x2, double y2);
// Three-point arc from (x1, y1) through (x2, y2) to (x3, y3).
void AVO_ARC(uint8_t* dbcb, int32_t layer, int32_t attr, double x1, double y1, double x2, double y2, double x3,
             double y3);
void AVO_CIRC(uint8_t* dbcb, int32_t layer, int32_t attr, double cx, double cy, double r);
// Clothoid: parameter, start point, start radius and direction, end point,
// end radius and direction (the order of a clothoid shape record).
void AVO_CLOT(uint8_t* dbcb, int32_t layer, int32_t attr, double param, double sx, double sy, double sr,
              double sw, double ex, double ey, double er, double ew);

// ---------------------------------------------------------- rubber band
// AVO_RABERS starts the rubber band; each figure call erases the figure
// shown before and draws the new one (highlighted); AVO_RABER_CLEAR
// erases the shown figure; AVO_RABERE ends the rubber band (the shown
// figure is cleared).
void AVO_RABERS(uint8_t* dbcb);
void AVO_RABERE(uint8_t* dbcb);
void AVO_RABER_CLEAR(uint8_t* dbcb);
void AVO_RABER_LINE(uint8_t* dbcb, double x1, double y1, double x2, double y2);
// Rectangle with corners (x1, y1) and (x2, y2); `k` is kept with it.
void AVO_RABER_RECT(uint8_t* dbcb, double x1, double y1, double x2, double y2, double k);
// Circle about (cx, cy) through (x, y).
void AVO_RABER_CIRCLE2(uint8_t* dbcb, double cx, double cy, double x, double y);
void AVO_RABER_ARC(uint8_t* dbcb, double x1, double y1, double x2, double y2, double x3, double y3);
// Symbol text `name` from (x1, y1) towards (x2, y2); `v` the symbol
// attribute value, `w` the value passed after the points.
void AVO_RABER_SYMBOL(uint8_t* dbcb, double v, double x1, double y1, double x2, double y2, double w,
                      const uint8_t* name);

// ----------------------------------------------------------------- drag
// AVO_DRAGS starts a drag at the base point with a drag mode (0, 1, 2);
// the AVO_DRAG_ figure calls define the figure relative to the base point
// and show it where it stands now (each call adds a piece; the figure is
// shown again, moved, at every AVO_DRAGS); AVO_DRAG_CLEAR erases the
// shown figure and forgets it; AVO_DRAGE ends the drag.
void AVO_DRAGS(uint8_t* dbcb, int32_t mode, double bx, double by);
void AVO_DRAGE(uint8_t* dbcb);
void AVO_DRAG_CLEAR(uint8_t* dbcb);
void AVO_DRAG_LINE(uint8_t* dbcb, double x1, double y1, double x2, double y2);
void AVO_DRAG_RECT(uint8_t* dbcb, double x1, double y1, double x2, double y2, double k);
void AVO_DRAG_CIRCLE(uint8_t* dbcb, double cx, double cy, double r);
void AVO_DRAG_ARC(uint8_t* dbcb, double x1, double y1, double x2, double y2, double x3, double y3);
void AVO_DRAG_SYMBOL(uint8_t* dbcb, double v, double x1, double y1, double x2, double y2, double w,
                     const uint8_t* name);
// Centred symbol at (x, y).
void AVO_DRAG_CSYMBOL(uint8_t* dbcb, double v, double x, double y, double w, const uint8_t* name);

// ------------------------------------------------------ partial display
// Each fills the 40-byte area (AVO_PARTD_AREA) with the range and zooms
// the view to it with a margin: PARTD_EID to the drawing elements of
// entity `eid` (found through the drawing's element links; `edb` is the
// caller's entity-database block, not read), PARTD_AVO to the kept
// temporary figures, PARTD_FAC to the rectangle given. The kept figures
// are drawn again after the zoom.
void PARTD_EID(uint8_t* area, uint8_t* dbcb, uint8_t* edb, int32_t eid);
void PARTD_AVO(uint8_t* area, uint8_t* dbcb);
void PARTD_FAC(uint8_t* area, uint8_t* dbcb, double x1, double y1, double x2, double y2);

// ------------------------------------------------- entities as figures
// Between AVO2EID_REFRESH_STT and AVO2EID_REFRESH_END each
// AVO2EID_REFRESH_MDL draws the drawing elements linked to entity `eid`
// in the bracket that is open (highlighted, erased or as stored) and keeps
// them among the figures (an erase drops them).
void AVO2EID_REFRESH_STT(uint8_t* dbcb);
void AVO2EID_REFRESH_MDL(uint8_t* dbcb, int32_t eid);
void AVO2EID_REFRESH_END(uint8_t* dbcb);

}  // extern "C"

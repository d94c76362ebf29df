// Y4RABDRG: rubber bands of the edit commands over the view output of the
// drawing-database interface. A band is a point, fixed or following a
// reference point (the cursor); a rubber-band rectangle joins two bands and
// is drawn in the temporary colour between START and END. Between START
// and END a rectangle or channel that follows the cursor is drawn again at
// each move of the pointer in the host's view (the console hands the moves
// on while it waits, qor::con::follow_pointer); until the pointer has
// moved, what stands at the cursor is not drawn.
#pragma once

#include <cstdint>

extern "C" {

// Band `band` (1..16): the point (x, y) with its scale (sx, sy), angle and
// the factors (mx, my), (kx, ky) of the caller's form, and a reference
// point (rx, ry). With the reference (0, 0) the band stays at (x, y);
// otherwise it stands at the reference point (a cursor marker: at the
// pointer).
void VO_RABDRG_PARAM(uint8_t* dbcb, int32_t band, double x, double y, double sx, double sy, double angle,
                     double mx, double my, double rx, double ry, double kx, double ky);
// Rectangle `rect` (1..16) from band `a` to band `b`; (xa, ya) and (xb,
// yb) stand for a band that has no parameters. `p` and `q` are the
// caller's options, kept.
void VO_RABDRG_RECT(uint8_t* dbcb, int32_t rect, int32_t a, double xa, double ya, int32_t b, double xb, double yb,
                    int32_t p, int32_t q);
// Draws the rectangle (when both corners are finite and differ) in the
// temporary colour; END erases what START drew.
void VO_RABDRG_START(uint8_t* dbcb, int32_t rect);
void VO_RABDRG_END(uint8_t* dbcb, int32_t rect);
// Forgets band `n` and rectangle `n` (erasing the rectangle when drawn).
void VO_RABDRG_CLEAR(uint8_t* dbcb, int32_t n);

// The lines and text boxes of drag channel `channel` (1..16), drawn with
// the channel's rectangle by START and erased by END; CLEAR forgets them.
// A channel whose band follows the cursor draws them moved by the cursor
// from the band's point; a coordinate that is a cursor marker (RABX, RABY)
// stands for the cursor. What cannot be placed (no cursor known) is kept
// and noted but not drawn. At most 64 lines and 16 boxes a channel.
void VO_RABDRG_LINE(uint8_t* dbcb, int32_t channel, double x1, double y1, double x2, double y2);
// A text box from (x, y) along `angle`: `length` long, `height` high, the
// text (length byte first, up to 80) kept with it.
void VO_RABDRG_STR(uint8_t* dbcb, int32_t channel, double x, double y, double angle, double length, double height,
                   const uint8_t* text);

// Starts a drag of `kind` from the base point (x, y): the figure the
// caller's kind names follows the cursor until the drag ends.
void VO_DRAGS0(uint8_t* dbcb, int32_t kind, double x, double y);
// A dragged rectangle from (x1, y1) to (x2, y2); `a` and `b` are the
// caller's options, kept.
void VO_DRAG_RECT(uint8_t* dbcb, double x1, double y1, double x2, double y2, int32_t a, int32_t b);
// VO_DRAG_CLEAR forgets the drag, VO_DRAGE ends its display.
void VO_DRAG_CLEAR(uint8_t* dbcb);
void VO_DRAGE(uint8_t* dbcb);

// The rubber line from (x1, y1) to (x2, y2) (a coordinate may be a cursor
// marker), its display started (VO_RABERS0), ended (VO_RABERE) and the line
// forgotten (VO_RABER_CLEAR0).
void VO_RABER_LINE0(uint8_t* dbcb, double x1, double y1, double x2, double y2);
void VO_RABERS0(uint8_t* dbcb);
void VO_RABERE(uint8_t* dbcb);
void VO_RABER_CLEAR0(uint8_t* dbcb);
// The figures of a base-point rubber band: `count` records of 22 bytes
// (int16 1, int16 -1, real32 base x and y, int16 kind, real32 base x and
// y), kept for the process. The call log notes the count, kind and base.
inline constexpr int kRabdrgFigureSize = 22;
void VO_RABDRG_FIGURE(uint8_t* dbcb, int32_t count, const void* figure);

}  // extern "C"

// The graphics output library: drawing calls on surfaces (in-process
// raster images) and the window side that makes windows with their two
// surfaces.
//
// Every OSG_ call is a plain C function. Drawing calls take the drawing
// record last; the surface they draw on is the one named by the record's
// first field. Coordinates are drawing coordinates: a surface maps them to
// pixels by the window matrix of its window (osgw_set_view). Colours are
// the suite's colour codes (docs/y4newosg.md). Bad input (an unknown
// surface, a real that is not finite, a count out of range) skips the call
// and writes a "skip" line to the device log; nothing is reported back.
//
// Two back ends take every call: the raster (cairo, ARGB32 per surface,
// PNG out) and, while it is on, the device log (one line per call with
// every argument, reals printed with %.17g so they read back exactly).
#pragma once

#include <stdint.h>

#include "qcore/record.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- records

// The drawing record. The engine exchanges the two 32-bit fields at 0 and
// 6 when it starts and ends a batch; everything else is the library's.
struct QOR_PACKED OsgRecord {
  int32_t surface;    // 0: the surface drawn on
  int16_t mode;       // 4: the mode of the last OSG_ACCESS_WDRWSET (1 window, 0 off screen)
  int32_t other;      // 6: the window's other surface
  int16_t open;       // 10: 1 between OSG_ACCESS_STT and OSG_ACCESS_END
  int32_t dbid;       // 12: database id at OSG_ACCESS_STT
  uint8_t spare[16];  // 16
};
QOR_RECORD(OsgRecord, 32);
QOR_OFFSET(OsgRecord, other, 6);

// Line-type record: line-type number, segment count (0 = solid) and up to
// ten dash lengths in millimetres on the screen (draw, gap, draw, ...).
struct QOR_PACKED OsgLineType {
  int16_t number;
  int16_t count;
  float segs[10];
};
QOR_RECORD(OsgLineType, 44);

// Font record of a text call: font number (0 = unknown font), a byte, the
// 18-character face name and the 54-character name (blank padded code
// page 932 bytes).
struct QOR_PACKED OsgFont {
  int16_t number;
  uint8_t flag;
  char face[18];
  char name[54];
};
QOR_RECORD(OsgFont, 75);

// ---- access and batches

// Starts drawing on `first` (the shown surface) with `second` its
// off-screen partner (0 = none); fills the record.
void OSG_ACCESS_STT(int32_t first, int32_t second, OsgRecord* rec);
// 1 = draw on the window, 0 = draw off screen (the record says which
// surface; the mode is kept and logged).
void OSG_ACCESS_WDRWSET(int16_t mode, OsgRecord* rec);
void OSG_ACCESS_END(OsgRecord* rec);
// Clears the record's surface to its background.
void OSG_ERASE(OsgRecord* rec);
// Copies the rectangle (sx, sy, w, h) of surface `src` to (dx, dy) of
// surface `dst`.
void OSG_BITBLT3(int32_t src, int32_t dst, int32_t sx, int32_t sy, int32_t w, int32_t h, int32_t dx,
                 int32_t dy);
// Scaled copies of raster images: (sx, sy, sw, sh) of `src` into
// (dx, dy, dw, dh) of `dst`, each target pixel from the source pixels it
// covers. OSG_BITBLT copies a monochrome image: a reduced copy takes the
// darkest pixel of each span, so thin dark lines survive. OSG_BITBLT2 with
// `mono` set draws the target pixels whose span holds a dark pixel in the
// plane colour and leaves the others (without it: as OSG_BITBLT).
// OSG_BITBLTCOLOR copies colours (the first pixel of each span).
void OSG_BITBLT(int32_t src, int32_t dst, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx,
                int32_t dy, int32_t dw, int32_t dh);
void OSG_BITBLT2(int32_t src, int32_t dst, int32_t sx, int32_t sy, int32_t sw, int32_t sh, int32_t dx,
                 int32_t dy, int32_t dw, int32_t dh, bool mono);
void OSG_BITBLTCOLOR(int32_t src, int32_t dst, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                     int32_t dx, int32_t dy, int32_t dw, int32_t dh);
// The plane colour of monochrome copies.
void OSG_PLANECHANGE4MONO2COLORRGB(uint8_t red, uint8_t green, uint8_t blue);

// ---- settings

void OSG_CURRENT_DBID_SET(int32_t dbid);
// Palette n (1: colours 1..256, 2: colours 257..512) from `count` entries of
// `stride` bytes (red, green, blue first).
void OSG_COLOR_PALET_SET(int32_t n, int32_t count, int32_t stride, const uint8_t* entries);
// Line width (unit 1: millimetres on the screen, 0: pixels) and line type
// of the line-like calls that follow.
void OSG_SET_LINE_TYPE(int16_t unit, double width, const OsgLineType* type, OsgRecord* rec);
void OSG_SET_DISP_DETAIL(int32_t level);
// Drawing transform: x' = m[0]·x + m[1]·y + m[4], y' = m[2]·x + m[3]·y +
// m[5], applied before the window matrix while mode is not 0.
void OSG_SET_VIEW_MODE(const double m[6], int16_t mode, OsgRecord* rec);
// Arrow-head half angle of the dimension calls (radians).
void OSG_ARROW_ANG(double angle);
void OSG_DSP_SCALE_READ(void);

// ---- primitives ("style" is the line-type number: 0 draws solid, any
// other number with the dashes of the last OSG_SET_LINE_TYPE)

void OSG_POINT(double x, double y, int16_t colour, OsgRecord* rec);
void OSG_LINE(double xs, double ys, double xe, double ye, int16_t style, int16_t colour, OsgRecord* rec);
// Arc from the start through the second point to the end point.
void OSG_ARC(double xs, double ys, double xt, double yt, double xe, double ye, int16_t style, int16_t colour,
             OsgRecord* rec);
// Arc by centre, counter-clockwise from angle `a0` to angle `a1` (radians).
void OSG_ARC2(double cx, double cy, double r, double a0, double a1, int16_t style, int16_t colour,
              OsgRecord* rec);
void OSG_CIRCLE(double cx, double cy, double r, int16_t style, int16_t colour, OsgRecord* rec);
// Elliptic arc: centre, half axes, rotation, counter-clockwise from start
// to end angle (angles on the unrotated ellipse).
void OSG_ELLIPSE(double cx, double cy, double a, double b, double rot, double a0, double a1, int16_t style,
                 int16_t colour, OsgRecord* rec);
// Cubic Bezier segment through four control points.
void OSG_BEZIER(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3,
                int16_t style, int16_t colour, OsgRecord* rec);
// Clothoid: parameter A, point Pa, radius R1, offset w1, point Pb, radius
// R2, offset w2; the curve between the radii, placed on the chord Pa-Pb.
void OSG_CLOTHOID(const double v[9], int16_t style, int16_t colour, OsgRecord* rec);
// Contour: n vertices of five reals (x, y, tangent direction, start and
// end tangent length of the span that begins there); cubic Hermite spans.
void OSG_CONTA(int32_t n, const double* v, int16_t style, int16_t colour, OsgRecord* rec);

// ---- texts, marks, symbols (texts are code page 932 bytes)

// String: length-prefixed text; base start (x0, y0), end (x1, y1) and
// direction (radians); character height `size` in drawing units, width
// ratio, italic.
void OSG_SYMB_EX(const uint8_t* text, double x0, double y0, double x1, double y1, double dir, double size,
                 bool italic, double ratio, const OsgFont* font, int16_t colour, OsgRecord* rec);
// The same with the characters spread evenly from start to end; the text
// ends at its first zero byte.
void OSG_SYMB_SP_EX(const char* text, double x0, double y0, double x1, double y1, double dir, double size,
                    bool italic, double ratio, const OsgFont* font, int16_t colour, OsgRecord* rec);
// Centred string: the text's middle at (x, y), turned by `angle`.
void OSG_CSYMB_EX(const uint8_t* text, double x, double y, double angle, double size, double ratio,
                  bool italic, const OsgFont* font, int16_t colour, OsgRecord* rec);
void OSG_CSYMB_SP_EX(const char* text, double x, double y, double angle, double size, double ratio,
                     bool italic, const OsgFont* font, int16_t colour, OsgRecord* rec);
// Marks: size in millimetres on the screen; mark numbers in the notes.
void OSG_MARK(double x, double y, double size, int16_t mark, int16_t colour, OsgRecord* rec);
void OSG_MARK_SP(double x, double y, double size, int16_t mark, int16_t colour, OsgRecord* rec);
void OSG_MARK_SYSPLOT(double x, double y, int16_t mark, int16_t colour, OsgRecord* rec);
// User symbol `number` at (x, y), turned by `angle`, `size` drawing units.
void OSG_USYMBOL(int16_t number, double x, double y, double angle, double size, int16_t colour,
                 OsgRecord* rec);

// ---- dimensions: per end an arrow kind (negative: drawn outside the
// end), its size in millimetres on the screen and its head half angle

void OSG_DIM_LINE(double xs, double ys, double xe, double ye, int16_t k1, double s1, double a1, int16_t k2,
                  double s2, double a2, int16_t style, int16_t colour, OsgRecord* rec);
void OSG_DIM_ARC(double cx, double cy, double r, double a0, double a1, int16_t k1, double s1, double g1,
                 int16_t k2, double s2, double g2, int16_t style, int16_t colour, OsgRecord* rec);

// ---- polylines: points collected by OSG_POLY_SET, drawn (and forgotten)
// by OSG_POLY_DRAW or, with arrows at its two ends, OSG_POLY_DRAW2

void OSG_POLY_SET(double x, double y, OsgRecord* rec);
void OSG_POLY_DRAW(int16_t style, int16_t colour, OsgRecord* rec);
void OSG_POLY_DRAW2(int16_t k1, double s1, double a1, int16_t k2, double s2, double a2, int16_t style,
                    int16_t colour, OsgRecord* rec);

// ---- fills

// Polygon fill: start, one OSG_FILL_MIDLE per corner, end fills it.
void OSG_FILL_START(int16_t pattern, int16_t fill_colour, int16_t outline_colour, OsgRecord* rec);
void OSG_FILL_MIDLE(double x, double y, OsgRecord* rec);
void OSG_FILL_END(OsgRecord* rec);
// Region fill: the shapes between start and end make its area (borders
// added, holes taken out); the end fills it with the pattern (-1: the
// hatch pattern set) and draws the borders in the outline colour.
void OSG_FILL_START_RGN(int16_t pattern, int16_t fill_colour, int16_t outline_colour, int16_t line_type,
                        OsgRecord* rec);
void OSG_FILL_END_RGN(OsgRecord* rec);
// Hatch pattern of the region: the 26-byte bounding record, the style
// table and the geometry table (layouts in the notes).
void OSG_HATCH_PATTERN_SET(const uint8_t* bound, const uint8_t* styles, const uint8_t* geometry,
                           OsgRecord* rec);
void OSG_HATCH_PATTERN_RELEASE(OsgRecord* rec);
// One closed shape of 50-byte part records: start, parts, end as a border
// or as a hole.
void OSG_FILL_SHAPE_S(OsgRecord* rec);
void OSG_FILL_SHAPE_M(const uint8_t* part, OsgRecord* rec);
void OSG_FILL_SHAPE_E_FLAME(OsgRecord* rec);
void OSG_FILL_SHAPE_E_NUKI(OsgRecord* rec);

// Grid: points every (px, py) drawing units from (x0, y0) over the surface.
void OSG_GRID_DSP(double x0, double y0, double px, double py, int16_t colour, OsgRecord* rec);

// ---- the window side (ours)

// Window k (1..6; 0 is the host's own) of w x h pixels with its two
// surfaces; answers the window handle (0 on failure). Making a window that
// exists replaces it.
int32_t osgw_window_create(int32_t k, int32_t width, int32_t height);
void osgw_window_destroy(int32_t k);
// Window k given another client size: its surfaces keep their numbers and
// window matrices and come back blank (white) at the new size. False when
// there is no such window or the size is refused.
bool osgw_window_resize(int32_t k, int32_t width, int32_t height);
// Handle, surfaces (which 0 or 1) and client size of window k; 0 / false
// when there is none.
int32_t osgw_window_handle(int32_t k);
int32_t osgw_window_surface(int32_t k, int32_t which);
bool osgw_window_size(int32_t k, int32_t* width, int32_t* height);
// Client size by window handle (the GetClientRect of the window side).
bool osgw_client_rect(int32_t handle, int32_t* width, int32_t* height);
// A free-standing surface (0 on failure) and its release.
int32_t osgw_surface_create(int32_t width, int32_t height);
void osgw_surface_destroy(int32_t surface);
// The size of a surface; false for an unknown one.
bool osgw_surface_size(int32_t surface, int32_t* width, int32_t* height);
// The pixels of a surface as an image (the device-independent bitmap of
// the original): the rectangle (x, y, w, h) written from / read into
// `argb` (0xAARRGGBB, `stride` pixels a row, top row first). Writes are
// clipped to the surface and made opaque; reads give 0 outside it. False
// for an unknown surface or bad sizes.
bool osgw_surface_put_argb(int32_t surface, int32_t x, int32_t y, int32_t w, int32_t h, const uint32_t* argb,
                           int32_t stride);
bool osgw_surface_get_argb(int32_t surface, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t* argb,
                           int32_t stride);
// The window matrix of a surface (nine reals, row major; the third row is
// not read) and the window origin in pixels: pixel = matrix · point −
// origin. A new surface has the identity and origin (0, 0).
void osgw_set_view(int32_t surface, const double m[9], double origin_x, double origin_y);
// The surface as a PNG file (host path); false when it cannot be written.
bool osgw_write_png(int32_t surface, const char* path);
// The ARGB32 pixel at (x, y); 0 outside.
uint32_t osgw_pixel(int32_t surface, int32_t x, int32_t y);
// Device log: every call from now on as one line to the file (host path,
// replaced); a null path ends the log. False when the file cannot be made.
bool osgw_device_log(const char* path);
// Ends everything: windows, surfaces, palettes, the log.
void osgw_reset(void);

// ---- window events (ours): the keyboard's Pause key and posted messages

// The Pause key goes down once, after n more drawing calls (calls that draw
// on a surface and pass the checks); n < 0 takes the press back. At load
// the environment variable QOR_OSG_PAUSE_AFTER gives n (qorhost
// --pause-after N), counted from the process's first drawing call.
void osgw_pause_after(int32_t n);
// The key state as GetAsyncKeyState answers it: bit 0x8000 while the key
// is down. Only the Pause key (virtual key 0x13) is ever down; a poll that
// finds it down takes the press (the next poll finds it up).
int16_t osgw_async_key_state(int32_t vk);
// A message posted to a window (PostMessage): kept in order and written to
// the device log as "POST_MESSAGE handle msg wparam lparam". False for a
// handle that names no window (the message is kept all the same).
bool osgw_post_message(int32_t handle, uint32_t msg, int64_t wparam, int64_t lparam);
// The messages kept: their count, the k-th (0-based; false outside), and
// forgetting them.
int32_t osgw_posted_count(void);
bool osgw_posted_get(int32_t k, int32_t* handle, uint32_t* msg, int64_t* wparam, int64_t* lparam);
void osgw_posted_clear(void);

#ifdef __cplusplus
}
#endif

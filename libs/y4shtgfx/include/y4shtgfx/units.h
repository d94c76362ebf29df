// Sheet units: 0.1 mm on the sheet, dots on a device at a zoom, points and
// inches; the editing grid, horizontal and vertical snaps, chart snaps,
// direction angles and rotated coordinates.
//
// Every conversion uses the screen resolution of the reference device,
// 96 dots per inch, taken once when the library is loaded. Results are
// rounded to the nearest integer, halves to even.
#pragma once

#include <cstdint>

extern "C" {

// The screen resolution the conversions use (dots per inch).
int32_t SHTGFX_ScreenDpi();

// (x, y) in 0.1 mm to dots: round((v * DPI) * zoom / 25.4 * 0.1), v * DPI
// formed in 32-bit integers.
void pzTomz(double zoom, int32_t x, int32_t y, int32_t* out_x, int32_t* out_y);
// (x, y) in dots to 0.1 mm: round(v / zoom / DPI * 25.4 * 10).
void mzTopz(double zoom, int32_t x, int32_t y, int32_t* out_x, int32_t* out_y);
int32_t mmToDot(double zoom, int32_t v, int32_t* out);
int32_t DotTomm(double zoom, int32_t v, int32_t* out);
// A size in 0.1 pt to dots.
int32_t ptToDot(double zoom, uint16_t v);
// Dots to a size in 0.1 pt (the unit ptToDot takes).
int32_t DotTopt(double zoom, int32_t v);
uint16_t mmTopt(uint16_t v, uint16_t* out);
uint16_t ptTomm(uint16_t v, uint16_t* out);
uint16_t mmToinc(uint16_t v, uint16_t* out);
uint16_t incTomm(uint16_t v, uint16_t* out);

// Snaps (x, y) (0.1 mm) to the grid of `pitch` from the origin; a pitch of
// 0 leaves the point as it is.
void GridCoordPz(int32_t pitch, int32_t origin_x, int32_t origin_y, int32_t* x, int32_t* y);
// The same for a point in dots at a zoom.
void GridCoord(double zoom, int32_t pitch, int32_t origin_x, int32_t origin_y, int32_t* x,
               int32_t* y);
// Puts point[0], point[1] on the horizontal or vertical through (x0, y0).
void VHCoord(int32_t x0, int32_t y0, int32_t* point);
// Snaps (x, y) to the nearest row and column boundary of a chart.
void ChartCoord(int32_t origin_x, int32_t origin_y, const uint16_t* heights, int32_t rows,
                const uint16_t* widths, int32_t columns, int32_t* x, int32_t* y);

// Direction angle of (dx, dy) in [0, 2 pi). Exported under this name: the
// library's own name would take the place of the C library's atan in
// every program that loads it.
long double SHTGFX_atan(long double dx, long double dy);
// Direction from point 1 to point 2, vertical and horizontal lines within
// 0.00001 made exact.
long double angleset(long double x1, long double y1, long double x2, long double y2);
// A point of a system rotated by `angle` at the origin to sheet
// coordinates (end_x, end_y are not used).
void get_mat_sl_xy(long double angle, long double origin_x, long double origin_y,
                   long double end_x, long double end_y, long double x, long double y,
                   long double* out_x, long double* out_y);
// A sheet point to that rotated system.
void get_mat_ls_xy(long double angle, long double origin_x, long double origin_y,
                   long double end_x, long double end_y, long double x, long double y,
                   long double* out_x, long double* out_y);
}

// The work drawing of a parcel figure on a computation sheet. It is a copy
// of the installation's template drawing (form application "00490_00")
// under a fresh work name of the session (the base system's GET_WFNM), so
// runs side by side never share one; it is removed after the document took
// it. Every write is checked: a refused copy, open or write makes the
// figure failed, and the caller discards that parcel's document.
#pragma once

#include <cstdint>
#include <string>

namespace coordarea {

// The names the work drawing is given: system name (16 characters, blank
// padded) and selection name.
struct WorkDrawingNames {
  const char* system = "KVN-Varnok";
  const char* selection = "B:TATEMONO.IMG";
};

// Creates and opens the work drawing of a figure area of w x h mm; false
// (with nothing left behind) when the template cannot be copied or the
// copy cannot be opened or set up.
bool WT_DB_OPEN(double w, double h, const WorkDrawingNames& names = {});
// The drawing control block of the open work drawing.
uint8_t* WT_DB_DBCB();
// The figure's view field 2 (the centre of the parcel's box at the centre
// of the area, 1000 / scale mm a metre) and the drawing's mode byte.
void DEFO_VFNO_SET(int16_t kind, double centre_y, double centre_x, double w, double h,
                   int32_t scale);
// View field 2 with the ground point (origin_y, origin_x) at paper (0, 0),
// 1000 / scale mm a metre, the frame 0..w by 0..h (VIEW_NEW_SET).
void VIEW_ORIGIN_SET(double origin_y, double origin_x, double w, double h, int32_t scale);
void DEFO_LAYER_SET(int16_t layer, const char* name);
void CUR_ZUBAN_GET(int16_t* number);
// Ground (X north, Y east, metres) to paper (mm).
void ZHY_HENKAN(double x_north, double y_east, double* x, double* y);
int16_t LIN_ATR_GET(int16_t pen, int16_t kind);
int16_t MRK_ATR_GET(int16_t pen, int16_t mark, double size);
int16_t MOJ_ATR_GET(int16_t pen, int16_t font, double size);
void DB_LINE_PUT2(int16_t layer, int16_t attribute, double x1, double y1, double x2, double y2);
// A string from (x1, y1) to (x2, y2); an empty text is not written.
void DB_MOJ_PUT2(int16_t layer, int16_t attribute, double x1, double y1, double x2, double y2,
                 const std::string& text);
void DB_MRK_PUT2(int16_t layer, int16_t attribute, double x, double y);
// False when a write since the open was refused.
bool WT_DB_WRITES_OK();
// Closes the drawing; false when the close did not write it. `file` gets
// its suite path.
bool WT_DB_CLOSE(std::string* file);
// Removes the work drawing (closing it first when still open).
void WT_DB_DEL();

}  // namespace coordarea

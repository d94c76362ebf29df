// Rubber band, drag, temporary lines and the view window of the road
// programs, over Y4RABDRG, the interface's view output and Y4WINDCA.
//
// Cursor markers: 8-byte values the rubber-band library takes as "the
// cursor's coordinate": X FF FF .. FF, Y FE FF .. FF, the third FD FF .. FF
// (byte 0 first). A rubber line to the X and Y markers is a base-point
// rubber band: its base point feeds the shift constraint of the picks.
#pragma once

#include <cstdint>

namespace road {

struct Point {
  double x = 0, y = 0;
};

// Temporary lines: five line kinds 0..4 (solid, solid, dashed 2/1, and two
// of pitches 7, 1.5, 2); modes 0 rubber line, 1 and 3 draw in the temporary
// colour, 5 and 6 draw with the drawing modes' line, 2 and 4 erase.
void TEMP_START();
void TEMP_MODE(uint8_t mode);
uint8_t TEMP_MGET();
void RABER_MODE(uint8_t mode);  // 0 free, 1 vertical, 2 horizontal
uint8_t RABER_MGET();
void RABER_ESET(bool pending);
bool RABER_EGET();
void TEMP_LKND(uint8_t kind);
int16_t LK_LAID();
void TEMP_LINE(const Point& p1, const Point& p2);
void RABER_LINE(const Point& p);

void VO_RABER_LINE(uint8_t* dbcb, double x1, double y1, double x2, double y2);
void VO_RABERS(uint8_t* dbcb);
void VO_RABER_CLEAR(uint8_t* dbcb);

// A drag requested here starts at the next COLORSET (the next input).
void DRAG_ON(const Point& p, uint8_t kind);
void DRAG_CLEAR();
void DRAG_OFF();
void DRAG_KUKEI(const Point& p1, const Point& p2, int32_t a, int32_t b);

// Marker `which` (1 X, 2 Y, 3 the third).
bool MEMCMP_AP(const void* v, int32_t which, int32_t size);
void MOVE_SET_AP(void* v4, int32_t which);
void MOVE_SET_AP2(void* v8, int32_t which);

// Fits the drawing view to the window of the two corners, one scale for
// both axes. A window of no width and no height leaves the view as it was.
void WND_CHG(const Point& p1, const Point& p2);
// The fit of WND_CHG on a view record (y4dbcal/view.h, DBCAL_VO_WMATRIX:
// the view part at 4, the matrix at 77): false, the record untouched, for
// a window without extent.
bool fit_window(void* view_record, const Point& p1, const Point& p2);
void WND_ALL();
void SWAP_LONGREAL(double& a, double& b);

}  // namespace road

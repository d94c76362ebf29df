// Y4WAPDLL, the calculation-work library of the traverse programs: the
// surface heights of points. Our stand-in computes a height from a small
// model read from the workspace's `settings/y4wapdll.ini` and keeps the
// heights it is given in `settings/y4wapdll_heights.ini`; every call is
// also logged in the session's `run/y4wapdll.log` (one line each, names in
// UTF-8).
//
//   [calc]    available=1     0: WCAL_STT answers 101 (not available)
//   [model]   kind=plane      h = h0 + gx·X + gy·Y (X north, Y east)
//             h0=, gx=, gy=
//             kind=grid       heights at x0 + i·step, y0 + j·step, rows
//             x0=, y0=, step=, r0=v,v,..  r1=..  (row i from the south),
//                             bilinear inside, refused outside
//   [refuse]  points=X,Y;X,Y  points (within 1 mm) whose height fails
//   [round]   method=1 digits=3 calc_digits=3
//
// Without a settings file the work is available and the model is the
// plane h = 0.
#pragma once

#include <cstdint>

extern "C" {

void WGEO_STT(void);
void WGEO_END(void);
// Opens the calculation work: status 0, or 101 when it is not available.
void WCAL_STT(int32_t* status);
void WCAL_END(void);
// The surface height of a plane point of coordinate system `zone`: status
// 0 when computed, 1 when the model refuses the point (height 0).
void WCAL_HIGGEO_XY(double x, double y, int32_t zone, double* height, int32_t* status);
// Rounding method and digit counts of the surface heights.
void WGEORND_K(uint8_t* method);
void WGEORND_L(int32_t* digits);
void WGEO_CAL_RND_L(int32_t* digits);
// Keeps the surface height of a point (its entity name, length-prefixed,
// up to 40 characters), replacing an earlier one; WGEO_DEL removes it
// (status 0 when there was one, 1 otherwise, 2 when the file of heights
// could not be written and the height stays). A height that could not be
// written or removed is logged with "not written" at the end.
void WGEO_DEF(const uint8_t* entity_name, double height);
void WGEO_DEL(const uint8_t* entity_name, int32_t* status);
// Reports to the user: logged as "WERR_MSG <code> <text>".
void WERR_MSG(int32_t code, const uint8_t* text);

}  // extern "C"

namespace y4wapdll {
inline constexpr const char* kLogName = "y4wapdll.log";
inline constexpr const char* kSettings = "y4wapdll.ini";
inline constexpr const char* kHeights = "y4wapdll_heights.ini";
}  // namespace y4wapdll

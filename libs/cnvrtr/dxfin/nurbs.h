// Splines of the DXF reader by their control points: the NURBS buffer (the
// control points, weights and knots of one "SPLINE"), the knot checks and
// the writer that evaluates the rational B-spline at ten parameter values
// of every knot span into contour vertices, each with the direction of the
// curve there. A "SPLINE" without a usable definition falls back to its
// fit points (dxfin/spline_fit.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/pointbuf.h"

namespace cnvrtr::dxfin {

inline constexpr int32_t kNurbsCtlMax = 2500;    // control points (and weights)
inline constexpr int32_t kNurbsKnotMax = 2650;   // knots
inline constexpr int32_t kNurbsDivide = 9;       // divisions of a knot span
inline constexpr int32_t NURBS_ERROR_DXFDATA_BROKEN = 1401;

// ------------------------------------------------------------ the buffer
// Empties the buffer and the writer's window; the division count to 9.
void NURBS_INIT();
// Forgets the control point being assembled from its group codes.
void NURBS_INIT_FOR_PARA();
// Frees the stores, then NURBS_INIT and NURBS_INIT_FOR_PARA.
void NURBS_FINISH();
void SET_NURBS_SEGMENT_DIVIDE_COUNT(int32_t Count);
// One group of a "SPLINE": 10/20 complete a control point (in either
// order), a 30 and a 41 right behind it are its z and weight, other 41s
// are weights by position, 40 a knot. rtn false for any other code. A
// value beyond the stores is left out and logged once per spline.
void PARAM_BUFF_PUT_NURBS(int32_t code, std::string_view Data, bool* rtn);
// Order (group 71 + 1) k: at least k control points and 2k knots.
bool CHECK_CAN_WRITE_NURBS();
int16_t GET_NURBS_CTL_POINT_MAX();
void GET_NURBS_CTL_POINT(int32_t index, double* X, double* Y, double* Z);
void PUT_NURBS_CTL_POINT(int32_t index, double X, double Y, double Z);  // the weight stays
double GET_NURBS_WEIGHT(int32_t index);                                 // tests
int32_t GET_NURBS_KNOT_MAX();                                           // tests

// ------------------------------------------------------------ the writer
// Whether the knots of spans 1..(control points - PntCnt + 1) of order
// Kaisuu are usable: the first span has a length, knots never decrease,
// and an inner knot repeats at most Kaisuu - 1 times.
bool IS_KNOTVCT_PROPERLY(int32_t Kaisuu, int32_t PntCnt, int32_t KnotCnt);
// The contour vertices of the curve (drawing-transformed); rtn := 1401 and
// one log entry for an order outside 3..9 or unusable knots, with no
// vertex. Ends with NURBS_FINISH.
std::vector<conta_point_rec> nurbs_vertices(uint8_t* dbcb, int32_t* rtn);
// Writes them behind the contour record at the cursor.
void SPLINE_PRIMITIVE_DBPUT_FROM_NURB(uint8_t* dbcb, int32_t* rtn);

// Converts the "SPLINE" of the parameter buffer (control points, or fit
// points when they are not usable) and writes its contour; the record is
// written only when it gets vertices.
void SPLINE_SHAPE_PUT(uint8_t* dbcb, bool insflg, int32_t* RTN);

}  // namespace cnvrtr::dxfin

// The DXF writer's entity writers: the groups every entity shares (head
// with handle and subclass marker, layer, colour, line type, block name,
// coordinates, reals), the transformations from paper to world coordinates
// of the entity mode, and the writers of the geometric primitives (point,
// line, three-point arc, circle, polyline, leader, the ellipse of a
// contour, ellipse, contour spline, Bezier curve).
//
// Versions: R12 is AC1009, R13 and R14 (AC1012, AC1014) write handles and
// subclass markers. Every writer copies the record it is given before it
// transforms anything; `rtn` is the output layer's status of the last
// write (the layer keeps the first failure of the file itself).
#pragma once

#include <cstdint>
#include <string>

#include "core/pointbuf.h"
#include "core/shape.h"
#include "dxfout/output.h"

namespace cnvrtr::dxfout {

inline constexpr int32_t COORD_PAPER = 0;
inline constexpr int32_t COORD_ENTITY = 1;
// Values of PKD_PUT and CLASSSEPPUT besides the primitive kinds: a vertex
// and an ellipse.
inline constexpr int PKD_VERTEX = -6;
inline constexpr int PKD_DAEN = -17;

// While set (a block definition of symbols or plot marks is written) no
// writer transforms anything.
void SET_NON_COORD_TRAN(bool on);
// Whether a TEXT is closed with a second "AcDbText" marker.
void SETCLASSSEPFLAG(bool flg);
bool GETCLASSSEPFLAG();

// ------------------------------------------------------------ groups
void PKD_PUT(int pkd, int32_t& rtn);       // 0 = name, handle, "AcDbEntity"
void CLASSSEPPUT(int pkd, int32_t& rtn);   // 100 = subclass marker (R13, R14)
void LAYNO_PUT(uint8_t* dbcb, int lay, int32_t& rtn);
void PENNO_PUT(bool pen_md, int pen, int32_t& rtn);
void LNO_PUT(const ltype_rec& lt, int32_t& rtn);
void BLOCK_PUT(int kind, int no, int32_t& rtn);
void COORD_PUT(int gx, int gy, double x, double y, int32_t& rtn);
void REAL_PUT(int gcd, double v, int32_t& rtn);
void ANGRAD_PUT(int gcd, double v, int32_t& rtn);  // 9 decimals
void VECTOR_PUT(int gcd, double v, int32_t& rtn);  // 5 decimals

// ------------------------------------------------------------ transformations
void LENGTH_TRANS(uint8_t* dbcb, int lyno, int vfno, double& len);
void ANGLE_TRANS(uint8_t* dbcb, int lyno, int vfno, double& ang);
// The same, only when the entity mode asks for it.
void trans(uint8_t* dbcb, int lyno, int vfno, double& x, double& y);
void trans_len(uint8_t* dbcb, int lyno, int vfno, double& len);
void trans_ang(uint8_t* dbcb, int lyno, int vfno, double& ang);

// ------------------------------------------------------------ entities

// A polyline record (kind 6) of an element's head and line type.
template <class Rec>
poly_rec polyline_of(const Rec& r) {
  poly_rec p{};
  p.pkd = 6;
  p.layno = r.layno;
  p.vfno = r.vfno;
  p.penno = r.penno;
  p.ltype = r.ltype;
  return p;
}

void PKD_POINT_PUT(uint8_t* dbcb, const point_rec& r, int32_t& rtn);
void PKD_LINE_PUT(uint8_t* dbcb, const line_rec& r, int32_t& rtn);
void PKD_ARC_PUT(uint8_t* dbcb, const arc_rec& r, int32_t& rtn);
void PKD_CIRCLE_PUT(uint8_t* dbcb, const circle_rec& r, int32_t& rtn);
// Polyline: start, one call per vertex, end (R14 LWPOLYLINE, else
// POLYLINE, VERTEX and SEQEND). Counts are whole: no 16-bit limit.
void PKD_POLY_PUTS(uint8_t* dbcb, const poly_rec& r, int32_t pcount, int32_t& rtn);
void PKD_POLY_PUTM(uint8_t* dbcb, const poly_rec& r, double x, double y, int32_t& rtn);
void PKD_POLY_PUTE(uint8_t* dbcb, const poly_rec& r, int32_t& rtn);
// Leader as LEADER (R13, R14).
void PKD_PCLINE_PUTS(uint8_t* dbcb, const dragline_rec& r, int32_t pcount, int32_t& rtn);
void PKD_PCLINE_PUTM(uint8_t* dbcb, const dragline_rec& r, double x, double y, int32_t& rtn);
void PKD_PCLINE_PUTE(uint8_t* dbcb, int penno, int32_t& rtn);
// A contour that is a whole ellipse: centre, major-axis vector, ratio.
void PKD_DAEN_PUT(uint8_t* dbcb, const conta_rec& r, double cx, double cy, double dx, double dy, double hiritu,
                  int32_t& rtn);
void PKD_ELLIPSE_PUT_EX(uint8_t* dbcb, const ellipse_rec& r, int32_t& rtn);
// A contour as a SPLINE (R13, R14): its vertices as fit points, and at
// the end the same curve as knots and control points (readers that do not
// fit splines themselves need them): each span between two vertices is the
// cubic the contour draws there (CURV_COEFFICIENT, tangents scaled by the
// chord as the polyline form of the contour has them).
void PKD_CONTA_PUTS(uint8_t* dbcb, const conta_rec& r, int32_t pcount, double sang, double eang, int32_t& rtn);
void PKD_CONTA_PUTM(uint8_t* dbcb, const conta_rec& r, double x, double y, int32_t& rtn);
void PKD_CONTA_PUTE(uint8_t* dbcb, const conta_rec& r, const conta_point_rec* v, int32_t count, int32_t& rtn);
// A Bezier curve of n = 3k + 1 control points as a SPLINE (R13, R14).
void PKD_BEZIER_PUTS(uint8_t* dbcb, const bezier_rec& r, int32_t n, int32_t& rtn);
void PKD_BEZIER_PUTM(uint8_t* dbcb, const bezier_rec& r, double x, double y, int32_t& rtn);
void PKD_BEZIER_PUTE(uint8_t* dbcb, int32_t& rtn);
// The same as a POLYLINE (R12): the control points are read from the
// element at the cursor of `dbcb`.
void PKD_BEZIERPOLY_PUT(uint8_t* dbcb, const bezier_rec& r, int32_t n, int32_t& rtn);

// The ellipse test of a contour: exactly 17 vertices, the first equal to
// the last, every pair i, i + 8 (i = 1..8) with the same midpoint. Answers
// the centre, the major-axis vector and the ratio of the axes.
bool DAEN_CHECK(const conta_point_rec* v, int32_t count, double& cx, double& cy, double& dx, double& dy,
                double& hiritu);

}  // namespace cnvrtr::dxfout

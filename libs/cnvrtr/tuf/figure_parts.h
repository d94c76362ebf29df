// Pieces shared by the figure writers: the polyline block with its
// duplicate rule, the curve divisions and the element reads on copies of
// a control block.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace cnvrtr::tuf {

inline constexpr int kDbcbSize = 284;
using Dbcb = std::array<uint8_t, kDbcbSize>;

// A copy of a control block: same drawing, a cursor of its own.
Dbcb copy_of(const uint8_t* dbcb);

// The polyline block: "POLYS", vertices (one equal to the previous one
// written within 0.00001 in both coordinates is dropped; the first always
// stands), "POLYE".
void DATA_WRITE_POLY_START();
void DATA_WRITE_POLY_MIDDLE(double x, double y);
void DATA_WRITE_POLY_END();

struct Pt {
  double x;
  double y;
};

// Points of an ellipse divided into `points` points (at least 2) from its
// start to its end angle, counter-clockwise when `ccw`; empty when the
// division yields fewer than two.
std::vector<Pt> ellipse_points(double cx, double cy, double rx, double ry, double rot, double start, double end,
                               bool ccw, int32_t points);
// Points of one cubic Bezier segment divided into `points` points.
std::vector<Pt> bezier_points(const double ctrl[8], int32_t points);

// Same point within 0.00001 in both coordinates.
bool same_point(double x1, double y1, double x2, double y2);

// The fill-2 block of the element whose head is `head` (cursor after it).
void write_fill2(uint8_t* dbcb, const uint8_t* head);
// The fill block of kind 16 (cursor after its head).
void write_fill(uint8_t* dbcb);
// The ellipse and Bezier approximations.
void write_ellipse(const uint8_t* head);
void write_bezier(uint8_t* dbcb);

}  // namespace cnvrtr::tuf

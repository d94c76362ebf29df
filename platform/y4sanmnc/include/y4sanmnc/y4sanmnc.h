// Y4SANMNC, the triangle-area library (stand-in). One calculation per
// process at a time: STT_SANMEN_CAL starts it, SET_SANMEN_CAL_JYO sets its
// conditions, SANMEN_CAL computes a parcel face named by its entity name
// from the session's entity and figure databases (Y4APPKIT's face reads on
// the caller's EDB), GET_SANMEN_CALRSLT_SAN hands out a triangle,
// END_SANMEN_CAL ends the calculation and forgets its results.
//
// The rule: the face's vertices in boundary order (the vertex walk; a
// point equal to the one before it, or the last equal to the first, is
// dropped) are cut into n - 2 triangles by ear clipping: the first corner,
// going round the boundary from the last cut, whose triangle with its two
// neighbours turns the boundary's way and holds no other vertex is cut
// off; triangles are numbered 1, 2, ... in the order they are cut. A
// triangle's base is its longest side, its height the distance of the
// third corner from the base's line, so base × height / 2 is its area and
// the bases times heights halved sum to the parcel's area.
//
// The 24-byte condition block: digit count (signed) and rounding method
// (MAR_RTN's) of the bases at 2/3 and of the heights at 4/5; the other
// bytes and the 4-byte block are carried and not read. The coordinates
// are taken as they are stored.
//
// Statuses: 0 done; kUnknownParcel for a name that names no face entity;
// kTooFewPoints below 3 vertices; kTooManyPoints above kMaxPoints;
// kUnreadablePoint when a vertex's coordinates cannot be read; kNoResult
// for a triangle asked outside 1..n - 2 or with no calculation;
// kNotStarted for SANMEN_CAL outside a started calculation; kNotSimple when
// the boundary has no area or no corner is left to cut (a boundary that
// crosses itself; one that does may also be cut as it runs).
#pragma once

#include <cstdint>

#include "qcore/record.h"

extern "C" {

// A triangle result. Corners a and b carry the base, c is the apex.
struct QOR_PACKED SANMEN_SAN_REC {
  int32_t number;          // 0
  int32_t corner[3];       // 4: figure-database point numbers of a, b, c
  int32_t vertex[3];       // 16: their places on the boundary, 1..n
  double x[3];             // 28
  double y[3];             // 52
  uint8_t reserved[88];    // 76: zeros
  double base;             // 164: rounded by the base digits
  double height;           // 172: rounded by the height digits
  double area;             // 180: base × height / 2 before rounding
};
QOR_RECORD(SANMEN_SAN_REC, 188);
QOR_OFFSET(SANMEN_SAN_REC, base, 164);
QOR_OFFSET(SANMEN_SAN_REC, height, 172);

void STT_SANMEN_CAL();
void SET_SANMEN_CAL_JYO(const uint8_t* block24, const uint8_t* block4);
// `name`: the parcel's entity name (length byte and up to 40 characters);
// `block24`: the conditions (as set, when null); `mode`: 1 (the only
// mode). `count` gets the number of triangles.
void SANMEN_CAL(void* edb, const uint8_t* name, const uint8_t* block24, int32_t mode,
                int32_t* count, int32_t* status);
void GET_SANMEN_CALRSLT_SAN(void* edb, int32_t triangle, SANMEN_SAN_REC* result,
                            int32_t* status);
void END_SANMEN_CAL();

}  // extern "C"

namespace y4sanmnc {
inline constexpr int32_t kMaxPoints = 2001;
inline constexpr int32_t kUnknownParcel = 1;
inline constexpr int32_t kTooFewPoints = 2;
inline constexpr int32_t kTooManyPoints = 3;
inline constexpr int32_t kUnreadablePoint = 4;
inline constexpr int32_t kNoResult = 5;
inline constexpr int32_t kNotStarted = 6;
inline constexpr int32_t kNotSimple = 7;
}  // namespace y4sanmnc

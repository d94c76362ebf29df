// Module ZMN_UTL (generation B): the map-sheet table of the parcel being
// computed (the sheets of kind 1 of the working scale whose rectangle
// overlaps the parcel's box, corners converted by Y4WTZHYO) and the plane
// predicates of the piece tracing: point in sheet, kind of a crossing,
// sheets lying wholly inside the parcel.
//
// Corners (fixed order, counter-clockwise on the map): 1 (north X, west Y),
// 2 (south, west), 3 (south, east), 4 (north, east); side k runs from
// corner k to corner k mod 4 + 1 (1 west, 2 south, 3 east, 4 north).
// Sheet indexes are 1-based. The area records of the parcel (RDBSR2) are
// `MEN_DB_CLR`, `MEN_DB_PUT` and `ZUKAKU_NM_GET` of rdbsrv.h.
#pragma once

#include <cstdint>
#include <string>

namespace coordarea::gen_b {

inline constexpr int32_t kZmnMax = 1000;
inline constexpr double kPointEq = 1e-5;

struct ZmnSheet {
  int32_t id = 0;
  std::string name;  // up to 80 bytes
  int32_t scale = 0;
  double cx[5] = {}, cy[5] = {};  // corners 1 to 4 (element 0 unused)
  int16_t used = 0;
};

bool ISZERO(double v);
bool ISONE(double v);
bool ISZEROONE(double v);
bool POINT_EQ(double x1, double y1, double x2, double y2);
void SWAP_REL(double* a, double* b);
void PUT_REL4(double* a, double* b, double va, double vb);

void ZUKAKU_STT();
void ZUKAKU_INIT();
void ZUKAKU_END();
int32_t ZUKAKU_MAX();
// Appends a sheet (used 0); at 1000 sheets "図郭数オーバー" and error 1.
void ZUKAKU_ADD(int32_t id, const std::string& name, int32_t scale, const double* cx,
                const double* cy, int32_t* error);
const ZmnSheet& ZUKAKU_GET(int32_t j);
void ZUKAKU_USE_SET(int32_t j);

// The sheets of kind 1 and the scale overlapping the box (touching counts)
// from Y4RDBSRV; none: "図郭ＤＢなし" and error 1. A sheet a corner of which
// Y4WTZHYO does not convert for `system` is left out.
void GET_ZUKAKU(int32_t system, double min_x, double min_y, double max_x, double max_y,
                int32_t scale, int32_t* error);

// 0 inside, 1 on a side or corner, 2 outside.
int32_t ZUKAKU_IN(double x, double y, const ZmnSheet& sheet);
// The kind of the crossing at P with side k of sheet j, B before and A
// after P on the parcel boundary: 1 leaves, 2 enters, 3 grazes from
// outside, 4 touches from inside.
int16_t KOU_HANTEI(int32_t j, int32_t k, double px, double py, double bx, double by, double ax,
                   double ay);
// The corners of the sheets not used by the parcel that lie inside it, to
// the crossing table (kinds 1, 0, 0, 2); error 1 on an overflow.
void ZUKAKU_NAIHOU_CHK(int32_t* error);

}  // namespace coordarea::gen_b

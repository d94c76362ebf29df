// VOTRANS: the stack of placement transforms the breakdown passes through
// while it descends into inserted blocks, and the reading of element
// records through the combined transform.
#pragma once

#include <cstdint>

namespace y4prmbrk {

inline constexpr int kTransDepthMax = 16;

// Pushes a level (origin, rotation in radians, x and y scales). A 17th
// level is refused: the answer is false and nothing changes.
bool VO_TRANSINIT(double tx, double ty, double angle, double sx, double sy);
// Pops a level (nothing at depth 0).
void VO_TRANSTERM();
int VO_TRANS_DEPTH();
// 0 no transform, 2 the composite scales differ, 1 otherwise.
int16_t VO_TRANSMODE();
// m11, m12, m21, m22, tx, ty of the composite (the identity at depth 0).
void VO_TRANSFORM(double m[6]);
void VO_TRANSCOORD(double& x, double& y);
void VO_TRANSLENGTH(double& length);
void VO_TRANSANGLE(double& angle);
// A 50-byte boundary record (kind 2 line, 3 three-point arc, 4 circle).
void VO_TRANSFILLBOUND(uint8_t* rec50);
// The frame of a text or symbol: base points P1, P2, the character height
// and the width ratio.
void VO_TRANSSYMB(uint8_t origin, double angle, double& x1, double& y1, double& x2, double& y2,
                  double& height, double& ratio);
void SYMB_RECT_GENERATE(double x1, double y1, double x2, double y2, double h, double& qx1, double& qy1,
                        double& qx2, double& qy2);
void M_HENKAN(double x0, double y0, double x1, double y1, double qx, double qy, double& length, double& u,
              double& v);

// Room a record buffer of VO_TRANSPRMREP needs (the head and the largest
// fixed part read, the clothoid's 104 bytes).
inline constexpr int kPrmRecBytes = 160;
// Reads element `number` (head and fixed data) into rec through the
// composite transform. Kinds without a reading rule, and an element that
// cannot be reached, leave kind 0 in rec and answer false.
bool VO_TRANSPRMREP(uint8_t* dbcb, int32_t number, uint8_t* rec);
// Room a chunk buffer of VO_TRANSPRMREPUNLNG needs.
inline constexpr int kPrmChunkBytes = 88;
// Reads the next repeated part of the element the cursor is in (a point,
// a text piece, an id, a boundary record, a contour point), transformed;
// false when the kind has none or too few bytes are left. A text piece is
// its int16 length n (1..80), then n as a length byte and the n bytes.
bool VO_TRANSPRMREPUNLNG(uint8_t* dbcb, int16_t kind, uint8_t* chunk);
// Size of one repeated part of a kind (0 none).
int prm_chunk_size(int16_t kind);

}  // namespace y4prmbrk

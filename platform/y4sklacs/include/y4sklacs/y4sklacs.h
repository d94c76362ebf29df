// Y4SKLACS: conversions between drawing and entity (survey) coordinates.
//
// A view frame of the drawing maps entity coordinates to drawing
// coordinates: its view field holds the entity origin (x0, y0), the scales
// (sx, sy), the rotation r and the drawing origin (px, py):
//   drawing = rotate(r) * ((x - x0) * sx, (y - y0) * sy) + (px, py)
// Lengths go by the X scale, angles by the rotation.
//
// `frame` names the view frame: above 0 that frame, otherwise the drawing's
// current view frame (its mode information at 514). Frame 0, a frame that
// is not defined, a zero scale or a block that designates no open drawing
// leave the values as they are. The entity block is not used.
//
// _ETOP converts entity to drawing (P: the drawing's paper), _PTOE drawing
// to entity. TRNZ points, TRNR lengths, TRNA directions (the unit vector of
// the angle carried through the frame, so unequal scales bend it), TRNH
// angles turned by the rotation alone.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

void SKL_TRNZ_ETOP(uint8_t* dbcb, uint8_t* edb, int32_t frame, double x, double y, double* ox, double* oy);
void SKL_TRNZ_PTOE(uint8_t* dbcb, uint8_t* edb, int32_t frame, double x, double y, double* ox, double* oy);
void SKL_TRNR_ETOP(uint8_t* dbcb, uint8_t* edb, int32_t frame, double length, double* out);
void SKL_TRNR_PTOE(uint8_t* dbcb, uint8_t* edb, int32_t frame, double length, double* out);
void SKL_TRNA_ETOP(uint8_t* dbcb, uint8_t* edb, int32_t frame, double angle, double* out);
void SKL_TRNA_PTOE(uint8_t* dbcb, uint8_t* edb, int32_t frame, double angle, double* out);
void SKL_TRNH_ETOP(uint8_t* dbcb, uint8_t* edb, int32_t frame, double angle, double* out);
void SKL_TRNH_PTOE(uint8_t* dbcb, uint8_t* edb, int32_t frame, double angle, double* out);

// A drawing position and pick aperture in entity coordinates.
void TRAN_ZTO_ENTITY(uint8_t* dbcb, uint8_t* edb, int32_t frame, double x, double y, double aperture,
                     double* ex, double* ey, double* eaperture);

// Picks in entity coordinates, answered from the session's entity and
// figure databases (the EDB block and its figure-database block): points
// hit within the aperture, straight lines (line kinds 0 and 3) when the
// distance from the position to their segment is within it; other figures
// are never hit. Hits come nearest first (equal distances by number).
//
// PIC_ENTITY starts a walk over the entities (and their child records)
// whose kind is in the set of 2016 bits (bit k of byte k / 8 for entity
// kind k); PIC_ENTITY_NEXT hands out one hit per call, false at the end.
// PIC_FIGURE does the same over the figures whose kind is in the set of 128
// bits (points 1, lines 5). A position or aperture that is not finite, an
// aperture of 0 or below, or a set without a bit finds nothing. One walk of
// each kind per process; a new start replaces it.
inline constexpr size_t kEntityKindBits = 2016, kFigureKindBits = 128;
void PIC_ENTITY(uint8_t* dbcb, uint8_t* edb, double ex, double ey, double eaperture,
                const uint8_t* kinds252);
bool PIC_ENTITY_NEXT(uint8_t* dbcb, uint8_t* edb, int32_t* eid, int16_t* jk);
void PIC_FIGURE(uint8_t* dbcb, uint8_t* edb, double ex, double ey, double eaperture,
                const uint8_t* kinds16);
bool PIC_FIGURE_NEXT(uint8_t* dbcb, uint8_t* edb, int32_t* fip, int8_t* fk);

}  // extern "C"

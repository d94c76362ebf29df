// Expansion of composite elements into new elements at the end of the
// drawing: inserts (INSERT_EXPAND and the member rewriting), extended paint
// areas and polylines with an arrow. Layer and pen overrides are -1 when
// absent and applied only when above 0.
#pragma once

#include <cstdint>

#include "internal.h"

namespace y4prmbrk {

// Writes the members of block `group` as new elements carried through the
// current transform. An insert among them that would nest deeper than the
// transform stack holds, or that reaches a block already being expanded,
// is left out and reported.
void INSERT_EXPAND(uint8_t* dbcb, int32_t group, int32_t mode, int16_t layer, int16_t pen);
// Whether the block of a top-level insert can be expanded whole: its
// nesting fits the transform stack and no block reaches itself. Answers
// are kept for the run (blocks do not change while it lasts).
bool insert_tree_ok(uint8_t* dbcb, int32_t block, Refusal* why);
void insert_run_start();

void PRM_ATTR_OVERRIDE(uint8_t* dbcb, uint8_t* rec, int16_t layer, int16_t pen);
void PRM_TRANS_ADJUST(uint8_t* dbcb, uint8_t* rec);
int32_t ELLIPSE_TO_POLY(uint8_t* dbcb, int32_t mode, const uint8_t* rec);
void ELLIPSE_POINT_T(const uint8_t* rec, double angle, double& x, double& y);
// One trailing part of a kind as VO_TRANSPRMREPUNLNG read it.
void PRM_PART_PUT(uint8_t* dbcb, int16_t kind, const uint8_t* part);
int16_t PRM_LENGTH_GET(uint8_t* dbcb, int32_t number);
int16_t PRM_KIND_GET(uint8_t* dbcb, int32_t number);

void PAINT_AREA_EXPAND(uint8_t* dbcb, int32_t number, int32_t mode, int16_t layer, int16_t pen);
// False, writing nothing, for a polyline with an arrow and fewer than two
// points: the caller keeps it as it is.
bool LEADER_EXPAND(uint8_t* dbcb, int32_t number, int32_t mode, int16_t layer, int16_t pen);

}  // namespace y4prmbrk

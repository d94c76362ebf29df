// VODIM: dimensions met during a breakdown are collected per breakdown
// level, chained (collinear or concentric pieces touching end to end) and
// drawn as lines or arcs with arrowheads when the level closes.
#pragma once

#include <cstdint>

namespace y4prmbrk {

// The base level of a run and one for each insert level the transform
// stack holds.
inline constexpr int kDimLevelMax = 17;

// Opens a level with its overrides (-1 none); one more than kDimLevelMax
// is refused (false).
bool VODIM_START(uint8_t* dbcb, int16_t layer, int16_t pen);
void VODIM_ADD_GROUP(uint8_t* dbcb, int32_t id);
bool VODIM_ADD_MEMBER(uint8_t* dbcb, int32_t id);
void VODIM_END(uint8_t* dbcb);
// The 60-byte set record names a dimension group.
bool VODIM_IS_GROUP(const uint8_t* rec60);
void VODIM_SETMODE(int32_t mode);
int VODIM_LEVEL();

}  // namespace y4prmbrk

// Element record sizes of the drawing formats: the head (fixed part) of
// each primitive kind in the older and the current format, and the piece
// length of its variable part.
#pragma once

#include <cstdint>

extern "C" {

int16_t OLD_HEAD_SIZE(int16_t kind);
int16_t NEW_HEAD_SIZE(int16_t kind);
// Points of kinds 6, 10, 15 (16), kind 13 (4), fills (50), contours (32);
// 0 for kinds without pieces of a fixed length.
int16_t PIECE_SIZE(int16_t kind);

}  // extern "C"

// Y1IIDL: the print system's pen-rank terms (stand-in). The rank terms
// are the 25-byte block the printing sheet carries at byte 762: a count
// (0..6) and up to six terms of 4 bytes, each a 16-bit layer (0 = any
// layer), an 8-bit pen number (0 = any pen) and the 8-bit pen rank the
// term gives. The first term that matches decides.
#pragma once

#include <cstdint>

extern "C" {

constexpr int32_t kIdlRankTermsSize = 25;
constexpr int32_t kIdlRankTermsMax = 6;

// The pen rank of an element of `layer` drawn with `pen`: the rank of the
// first matching term, -1 when no term applies (or without terms).
int32_t Idl_RankTermsLayPenNo(const uint8_t* terms, int32_t layer, int32_t pen);

}  // extern "C"

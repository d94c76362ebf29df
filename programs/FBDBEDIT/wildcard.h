// Name-pattern matching of the list conditions: "*" stands for any run of
// bytes, "?" for exactly one byte, other characters for themselves; blanks
// are ignored in pattern and name. The pattern is compiled once and then
// tested against the name part of every candidate point. Texts are
// length-prefixed code page 932 strings (81-byte buffers).
#pragma once

#include <cstdint>

namespace fbdbedit {

inline constexpr int32_t WILD_CARD_MAX_TOKENS = 20;

void WILD_CARD_CLEAR();
// Compiles the pattern unless, without its blanks, it is the one compiled.
// A pattern that needs more than 20 pieces is refused: it compiles to a
// pattern that matches no name, and false is answered.
bool WILD_CARD_SET(const uint8_t* pattern80);
bool WILD_CARD_CHK(const uint8_t* name80);
// Removes every blank from the text.
void MOJ_TRM(uint8_t* text80);

}  // namespace fbdbedit

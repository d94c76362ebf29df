// Pieces shared by the file selection and hand-over screens.
#pragma once

#include <cstdint>
#include <string>

#include "simaxchg.h"
#include "y4conlib/y4conlib.h"

namespace simaxchg {

void text_at(CCB* w, int32_t row, int32_t column, const std::string& text);
void hit_box(CCB* w, int16_t group, int32_t row, int32_t c1, int32_t c2, int32_t code);
// Colour rows from row 0.
void colour_rows(CCB* w, const char* const* rows, int32_t count);
// Switches a kind ("○" on, "×" off at the place given); the last kind left
// cannot be switched off (the buzzer sounds).
void switch_kind(CCB* w, int kind, KindSet& kinds, int32_t row, int32_t column);
// The renumbering marker (8 columns): by number four frame characters,
// colour 2 when ranges are set, with the box -117 in `group`; by name
// blanks and no box.
void SET_NO_SET(CCB* w, int16_t group, int32_t row, int32_t column, int32_t combining_rule);
// A rule's one-digit field at column 9.
void show_rule(CCB* w, int32_t row, int32_t value);
// The question before reading a file with nameless data by name: true to go on.
bool ask_nameless();

}  // namespace simaxchg

// The bodies of the console field services (module CONSRV) for calls from
// inside the library. The exports of y4appkit/consrv.h are these under
// their own names; a program may define some of those names with other
// rules (the common console modules' DSP_CLR_SET, ...), so the library's
// own calls go here and never through the exported names.
#pragma once

#include <cstdint>
#include <string_view>

#include "y4conlib/y4conlib.h"

namespace appkit {

// ------------------------------------------------------------ line blocks

enum class ConBlock : uint8_t { Colour, Message };
void block_start(ConBlock block);
// False when the line (and its CR LF) does not fit in the 2048 bytes.
bool block_set(ConBlock block, const uint8_t* line80);
void block_show(ConBlock block, CCB* ccb, int32_t start_line);

// ----------------------------------------------------------------- output
// (texts and integers at a position: consrv::text_at, consrv::int_at of
// consrv_shared.h)

void show_real_at(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                  double value);
void function_at(CCB* ccb, int32_t line, int32_t column, int32_t* status);

// ----------------------------------------------------------- number texts

int32_t text_int(const uint8_t* text80);    // STR_INT
double text_real(const uint8_t* text80);    // STRREL
bool number_text(uint8_t* text80);          // INTMOJI
void format_text(uint8_t* text80, int32_t width);  // STRING_FORMAT

// ------------------------------------------------------ picked drawing texts

// PICK_MOJIRETSU on the kept drawing.
bool pick_text(bool* first, double x, double y, double radius, uint8_t* text80);
// The first text of a new pick that holds a number, as INTMOJI leaves it.
bool pick_number_text(double x, double y, double radius, uint8_t* text80);

}  // namespace appkit

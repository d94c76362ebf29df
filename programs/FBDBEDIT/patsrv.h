// The glyphs of the sheet (module PATSRV): 140 two-byte codes from the
// package pattern file "A:SDBSHEET.PAT" and the pictures composed of them
// (the button bar, pressed buttons, the names of the input modes and the
// mode strip).
#pragma once

#include <cstdint>
#include <string>

namespace fbdbedit {

// Loads the 140 codes (each starts as two blanks): 1 to 85 from the
// package, 86 to 140 registered as user-defined characters.
void PAT_INIT();
// Composition 1 to 29 as text (`text255`: 256-byte length-prefixed
// buffer); any other number gives the empty text.
void PAT_MSG_GET(int32_t number, uint8_t* text255);
// The same as a string.
std::string pat_msg(int32_t number);

}  // namespace fbdbedit

// The string kind's services beside its screen (module ATR_STRG): the
// extended font chosen in the font dialog program, and the batch
// conversion of old vertical strings to the vertical ("@") fonts.
#pragma once

#include <cstdint>

#include "y4conlib/y4conlib.h"

namespace attrchng {

// The hand-off file of the font dialog (in folder 1) and the dialog
// program (in folder 43).
inline constexpr const char* kFontHandOff = "ATTRCHNG.WF";
inline constexpr const char* kFontDialogProgram = "FACEPICK.EXE";

// The strings converted by VERTICAL_FONT_CONVERT, without its report.
int32_t vertical_font_convert(uint8_t* dbcb);

}  // namespace attrchng

extern "C" {

// Runs the font dialog program on the hand-off file and registers the
// chosen font in the drawing (not the two standard faces); true when the
// dialog answered a choice, `font` then the registered number when one
// was registered.
bool EXT_FONT_DIALOG(CMCB* cmcb, int32_t* font);
// Strings of fonts 100 and 101 written vertically become horizontal
// strings of "@ＭＳ 明朝" / "@ＭＳ ゴシック", one undo step; the count is
// reported in the key-prompt window.
void VERTICAL_FONT_CONVERT(uint8_t* dbcb);

}  // extern "C"

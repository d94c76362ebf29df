// Progress message windows (module MPE_MSG): small console windows that
// say what a long step is doing. Each of the four windows is a window of
// its own per process, so they nest freely; an STT_ routine opens its
// window, the matching END_ routine closes it.
#pragma once

#include <cstdint>

extern "C" {

// The form window: looks up the form name of a form application name
// (its first 8 characters) at the file-and-folder service and shows it on
// row 0. The window is made wide enough for the name (its length + 2) and
// of even width.
void STT_FORM_MSG(const uint8_t* app_name, int32_t height, int32_t width);
// A text (80 bytes) on a row of the form window.
void STT_FORM_MSG_ADD(const uint8_t* text, int32_t row);
void END_FORM_MSG(void);
// "計算中です", "データ読み込み中です", "実体出力中です" on row 1 of a
// one-row window marked with text attribute 1 while shown.
void STT_CAL_MSG(void);
void END_CAL_MSG(void);
void STT_EDR_MSG(void);
void END_EDR_MSG(void);
void STT_EDW_MSG(void);
void END_EDW_MSG(void);

}  // extern "C"

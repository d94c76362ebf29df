// The small console windows of the loader and the conversion (and of the
// write-out command's copy to the medium). Each opens
// with no position of its own and is as wide as its text.
#include "drwload/dispcopy.h"

#include <cstring>

#include "y4conlib/y4conlib.h"

namespace {

CCB g_working{};
bool g_working_open = false;

int32_t width_of(const char* text) { return static_cast<int32_t>(std::strlen(text)); }

// The text in colour 6 and a yes/no question below it; the retry question
// sounds the console's message 0 first.
bool ask(const char* text, bool sound) {
  CCB ccb{};
  int32_t w = width_of(text);
  CON_OPEN(&ccb, w, 2);
  CON_LOCATE(&ccb, 0, 0);
  CON_COLOR(&ccb, 6);
  DSP_STRING(&ccb, w, text);
  CON_LOCATE(&ccb, 1, 0);
  CON_COLOR(&ccb, 1);
  if (sound) ERROR_DISP(&ccb, 0);
  bool yes = GET_YN(&ccb);
  CON_CLOSE(&ccb);
  return yes;
}

}  // namespace

extern "C" {

void SHOW_WORKING(const char* text) {
  if (g_working_open) CLOSE_WORKING();
  int32_t w = width_of(text);
  CON_OPEN(&g_working, w, 1);
  CON_COLOR(&g_working, 1);
  CON_ATTR(&g_working, 1);
  CON_LOCATE(&g_working, 0, 0);
  DSP_STRING(&g_working, w, text);
  g_working_open = true;
}

void CLOSE_WORKING() {
  if (!g_working_open) return;
  CON_CLOSE(&g_working);
  g_working_open = false;
}

bool ASK_RETRY(const char* text) { return ask(text, true); }

bool ASK_YES_NO(const char* text) { return ask(text, false); }

// The write-out calls it SHOW_AND_WAIT.
bool SHOW_ERROR_WAIT(const char* text) {
  CCB ccb{};
  int32_t w = width_of(text);
  CON_OPEN(&ccb, w + 2, 1);
  CON_LOCATE(&ccb, 0, 0);
  CON_COLOR(&ccb, 6);
  DSP_STRING(&ccb, w, text);
  GET_FUNCTION(&ccb);
  const int32_t code = CON_RTN(&ccb);
  CON_CLOSE(&ccb);
  return code != 7 && code != 501;
}

}  // extern "C"

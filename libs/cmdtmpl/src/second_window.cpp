// The second windows of a command (module SUBDISP): three console windows
// by kind, and the text and colour lines collected for the next output.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

#include "cmdtmpl/second_window.h"
#include "qcore/text.h"

namespace {

constexpr int kKinds = 3;
constexpr int32_t kBuffer = 1024;
constexpr int32_t kLine = 80;  // a line of text or colours
constexpr int32_t kLineZero = 0;
constexpr int32_t kColmZero = 0;
const char kCrlf[2] = {'\r', '\n'};

CCB g_ccb[kKinds + 1];
bool g_open[kKinds + 1];
char g_str[kBuffer];
char g_clr[kBuffer];
int32_t g_str_cnt = 0;
int32_t g_clr_cnt = 0;

bool valid(int32_t kind) { return kind >= 1 && kind <= kKinds; }

// The bytes of a line that are taken: at most 80, never half a character.
int32_t line_length(const uint8_t* text) {
  if (!text) return 0;
  const std::string_view t(reinterpret_cast<const char*>(text + 1), text[0]);
  return int32_t(qor::safe_cut(t, kLine));
}

void append(char* buffer, int32_t& count, const uint8_t* text, int32_t n) {
  if (n > 0) std::memcpy(buffer + count, text + 1, size_t(n));
  count += n;
  std::memcpy(buffer + count, kCrlf, 2);
  count += 2;
}

}  // namespace

extern "C" {

void SECOND_WINDOW_INIT(void) { std::fill(std::begin(g_open), std::end(g_open), false); }

void SECOND_WINDOW_FINISH(void) {
  for (int32_t kind = 1; kind <= kKinds; ++kind) SECOND_WINDOW_CLOSE(kind);
}

void SECOND_WINDOW_OPEN(CCB* ccb, int32_t kind, int32_t w, int32_t h, const uint8_t* title) {
  if (!valid(kind)) return;
  if (!g_open[kind]) {
    CON_OPEN(&g_ccb[kind], w, h);
    if (title && title[0] > 0) DSP_TITLE(&g_ccb[kind], title);
    g_open[kind] = true;
  }
  g_str_cnt = 0;
  g_clr_cnt = 0;
  if (ccb) *ccb = g_ccb[kind];
}

void SECOND_WINDOW_CLOSE(int32_t kind) {
  if (!valid(kind) || !g_open[kind]) return;
  HIT_BOX_ALLKILL(&g_ccb[kind]);
  CON_CLOSE(&g_ccb[kind]);
  g_open[kind] = false;
}

void SECOND_WINDOW_STR_SET(const uint8_t* str, const uint8_t* clr) {
  const int32_t ns = line_length(str);
  const int32_t nc = line_length(clr);
  // A line that does not fit is dropped with its colours, so the two
  // buffers keep their lines in step.
  if (g_str_cnt + ns + 2 > kBuffer || g_clr_cnt + nc + 2 > kBuffer) return;
  append(g_str, g_str_cnt, str, ns);
  append(g_clr, g_clr_cnt, clr, nc);
}

void SECOND_WINDOW_OUT(int32_t kind) {
  if (!valid(kind) || !g_open[kind] || g_str_cnt == 0) return;
  // Without the last line's CR LF.
  const int32_t ns = g_str_cnt - 2;
  const int32_t nc = g_clr_cnt - 2;
  CCB* ccb = &g_ccb[kind];
  CON_LOCATE(ccb, kLineZero, kColmZero);
  SET_CON_COLOR(ccb, nc, g_clr);
  CON_LOCATE(ccb, kLineZero, kColmZero);
  DSP_STRING(ccb, ns, g_str);
}

}  // extern "C"

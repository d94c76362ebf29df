/*
 * Shows progress on one console line that each percentage overwrites. The start and wait calls
 * open the line, the end call closes it, and percentages or changed messages outside that span are
 * ignored.
 */
#include "core/progress.h"

#include <string>

#include "cnvtext/cnvtext.h"
#include "qcore/text.h"

namespace cnvrtr {

namespace {

bool g_open = false;  // a progress line is open
std::FILE* g_out = nullptr;

std::FILE* out() { return g_out ? g_out : stdout; }

void write(const std::string& s) { std::fwrite(s.data(), 1, s.size(), out()); }

// "\r", the message cut to 80 bytes (whole characters) and a line end.
void message_line(const uint8_t* msg) {
  std::string text = msg ? cnvtext::cut_left(qor::pstr_view(msg), 80) : std::string();
  write("\r" + text + "\n");
  std::fflush(out());
}

}  // namespace

void progress_output(std::FILE* f) {
  // Null brings back stdout; a stream set here is never closed by this code.
  g_out = f;
  g_open = false;
}

void PROCESSMESSAGEDISPLAYSTART(const uint8_t* msg) {
  message_line(msg);
  g_open = true;
}

void PROCESSMESSAGEDISPLAY(int32_t percent) {
  if (!g_open) return;
  char buf[16];
  // The carriage return and fixed width let 7 overwrite 100 cleanly; without a line end, the flush
  // below is what makes it appear.
  std::snprintf(buf, sizeof buf, "\r%3d", static_cast<int>(percent));
  write(std::string(buf) + "％");
  std::fflush(out());
}

void PROCESSMESSAGEDISPLAYCHANGE(const uint8_t* msg) {
  if (g_open) message_line(msg);
}

void PROCESSMESSAGEDISPLAYEND() {
  if (!g_open) return;
  write("\n");
  std::fflush(out());
  g_open = false;
}

void PROCESSMESSAGEDISPLAYWAIT(const uint8_t* msg) {
  message_line(msg);
  g_open = true;
}

void BREAKKEYINIT() {}

// Callers that poll for a break are always told to go on.
bool BREAKKEYON() { return false; }

}  // namespace cnvrtr

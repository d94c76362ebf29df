// The check-program menu: the check programs listed in "SVYCHECK.INF" of
// the current folder, one chosen by a click and started as a command of the
// base system.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// The menu holds at most this many programs.
constexpr size_t kMaxEntries = 12;
constexpr size_t kCodeLength = 4, kTitleLength = 10, kLineMax = 80;

struct CheckEntry {
  std::string code;   // 4 printable characters
  std::string title;  // 10 bytes, blank padded
};

// The menu's text and colour buffers and their positions (one set per
// process).
uint8_t g_text[256];
uint8_t g_colours[256];
int32_t g_text_pos = 1, g_colour_pos = 1;

// A command code is four printable, non-blank ASCII characters; anything
// else in a data file is not handed to the base system.
bool command_code(std::string_view code) {
  if (code.size() != kCodeLength) return false;
  for (const char c : code)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F)
      return false;
  return true;
}

// GET_CHK_INF: the lines of the file, each taken only when more text
// follows it (the last line of the file is never an entry), at most 12.
std::vector<CheckEntry> read_entries() {
  std::vector<CheckEntry> entries;
  const qor::HostPath file = qor::host_path("SVYCHECK.INF");
  if (!file.ok()) return entries;
  std::ifstream in(file.path, std::ios::binary);
  if (!in) return entries;
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string_view> lines;
  for (size_t at = 0; at < all.size();) {
    size_t end = all.find('\n', at);
    const bool last = end == std::string::npos;
    if (last) end = all.size();
    std::string_view line(all.data() + at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = last ? all.size() : end + 1;
  }
  if (!lines.empty()) lines.pop_back();
  for (std::string_view line : lines) {
    if (entries.size() == kMaxEntries) break;
    line = line.substr(0, qor::safe_cut(line, kLineMax));
    const std::string_view code = line.substr(0, kCodeLength);
    if (!command_code(code)) continue;
    std::string_view title = line.size() > 5 ? line.substr(5) : std::string_view();
    title = title.substr(0, qor::safe_cut(title, kTitleLength));
    std::string padded(title);
    padded.resize(kTitleLength, ' ');
    entries.push_back({std::string(code), padded});
  }
  return entries;
}

void add_line(std::string_view text, std::string_view colours) {
  qor::PStr t(text), c(colours);
  SET_CON_ADDR(g_text, t.raw(), &g_text_pos);
  SET_CON_ADDR(g_colours, c.raw(), &g_colour_pos);
}

}  // namespace

extern "C" {

void SEL_CHK_PROG(void) {
  const std::vector<CheckEntry> entries = read_entries();
  if (entries.empty()) return;
  const int32_t n = int32_t(entries.size());

  std::memset(g_text, 0, sizeof g_text);
  std::memset(g_colours, 0, sizeof g_colours);
  g_text_pos = g_colour_pos = 1;
  static const char kFrame[] = "\xF0\xD7\xF0\xD7\xF0\xD7\xF0\xD7\xF0\xD7\xF0\xD7";
  add_line(kFrame, "444444444444");
  for (const CheckEntry& e : entries) add_line(" " + e.title + " ", "555555555555");
  add_line(kFrame, "444444444444");
  add_line("選択：      ", "111111111111");

  CCB ccb{};
  const qor::PStr empty("");
  OPN_WND2(&ccb, n + 3, 12, empty.raw(), 2, 1);
  DSP_CON_ADDR(&ccb, 0, 0, g_text_pos - 2, g_colours, g_text);
  const int16_t hits = GET_HIT_BID(&ccb);
  for (int32_t i = 1; i <= n; ++i) SET_HIT_AREA(&ccb, hits, i, 0, i, 11, empty.raw(), -i);
  STT_HIT(&ccb, hits);
  int32_t chosen = 0;
  for (;;) {
    const int16_t key = UIF_FUNC(&ccb, n + 2, 6);
    if (key < 0 && -key <= n) {
      chosen = -key;
      break;
    }
    if (key == 5 || key == 7 || key == 8) break;
  }
  END_HIT(&ccb, hits);
  AKIL_HIT(&ccb);
  CLS_WND(&ccb);
  if (chosen == 0) return;
  int32_t result = 0;
  COMMAND_EXEC(entries[size_t(chosen - 1)].code.c_str(), &result);
}

}  // extern "C"

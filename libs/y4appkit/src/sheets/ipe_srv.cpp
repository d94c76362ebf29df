// Module IPE_SRV: the input list, the list's lines as text lines of
// "INPUT.LST" in the current folder.
#include <cstdint>
#include <cstdio>
#include <string>

#include "sheets/list_line.h"
#include "qcore/paths.h"
#include "y4appkit/free_list.h"

namespace {

namespace ll = appkit::listline;

std::FILE* g_file = nullptr;  // null when closed or when it could not be made

void put_line(std::string_view text) {
  if (g_file == nullptr) return;
  std::fwrite(text.data(), 1, text.size(), g_file);
  std::fputs("\r\n", g_file);
}

void close_file() {
  if (g_file != nullptr) std::fclose(g_file);
  g_file = nullptr;
}

}  // namespace

extern "C" {

void IPE_ST_OPEN(const uint8_t*) {
  close_file();
  qor::HostPath hp = qor::host_path("INPUT.LST");
  if (hp.ok()) g_file = std::fopen(hp.path.c_str(), "wbe");
  ll::reset();
}

void IPE_ST_TITLE(const uint8_t* text) { IPE_ST_TEXT(text); }

void IPE_ST_TEXT(const uint8_t* text) {
  const std::string t = ll::cut80(text);
  ll::line().column += int32_t(t.size());
  ll::append(t);
}

void IPE_ST_SPACE(int32_t n) {
  int64_t c = int64_t(ll::line().column) + n;  // not used by the input list; kept in range
  ll::line().column = int32_t(c > INT32_MAX ? INT32_MAX : c < INT32_MIN ? INT32_MIN : c);
  for (int32_t i = 0; i < n && ll::view().size() < ll::kWidth; ++i) ll::append(" ");
}

void IPE_ST_LF(int32_t n) {
  ll::Line& l = ll::line();
  put_line(ll::view());
  const std::string_view blank(reinterpret_cast<const char*>(l.blank + 1), l.blank[0]);
  for (int32_t i = 1; i < n; ++i) put_line(blank);
  l.text[0] = 0;
  l.column = 1;
}

void IPE_ST_CLOSE(void) { close_file(); }

}  // extern "C"

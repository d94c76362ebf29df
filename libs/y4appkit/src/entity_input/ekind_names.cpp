// Module KINDNAME: the names of the figure kinds from the "F_KND" lines of
// KINDNAME.INF, and of the entity kinds from the entity-database server.
#include <array>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>

#include "clients/appkit_clients.h"
#include "entity_input/entity_input_internal.h"
#include "qcore/def_elements.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4appkit/entity_input.h"

namespace appkit {

namespace {

constexpr int kSlots = 128;      // slot 0 is never used
constexpr int kLastKind = 126;   // 127 is refused on both sides
constexpr size_t kNameCap = 20;  // characters of a kind name
constexpr size_t kLineCap = 80;  // characters of a line of the file

// The table, built at the first name asked; null until then.
std::unique_ptr<std::array<std::string, kSlots>> g_table;

// The number element read digit by digit: each "-" turns the sign, each
// digit is the next decimal digit, anything else is passed over. A value
// past the kinds stays past them.
int64_t kind_number(const std::string& e) {
  int64_t v = 0;
  bool neg = false;
  for (char c : e) {
    if (c == '-') neg = !neg;
    if (c >= '0' && c <= '9' && v <= kSlots) v = v * 10 + (c - '0');
  }
  return neg ? -v : v;
}

std::string_view cut(std::string_view s, size_t cap) { return s.substr(0, qor::safe_cut(s, cap)); }

}  // namespace

void put_pstr(uint8_t* dst, std::string_view s, size_t cap) {
  s = cut(s, cap);
  dst[0] = uint8_t(s.size());
  std::copy(s.begin(), s.end(), dst + 1);
}

void make_kndnam_tbl_from(std::string_view text) {
  g_table = std::make_unique<std::array<std::string, kSlots>>();
  size_t p = 0;
  while (p < text.size()) {
    size_t e = text.find('\n', p);
    std::string_view line = text.substr(p, e == std::string_view::npos ? text.size() - p : e - p);
    p = e == std::string_view::npos ? text.size() : e + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = cut(line, kLineCap);
    if (line.empty() || line[0] == '!') continue;
    if (line == "##") break;
    auto el = qor::definition_elements(line);
    if (el.size() < 3 || el[0] != "F_KND") continue;  // E_KND and the rest: skipped
    int64_t n = kind_number(el[1]);
    if (n < 1 || n > kLastKind) continue;
    (*g_table)[size_t(n)] = std::string(cut(el[2], kNameCap));
  }
}

void KND_FNM_GET(uint8_t* path80) {
  FLSVCSTT();
  ZGETENVD(path80);
  FLSVCEND();
  static constexpr std::string_view kFile = "KINDNAME.INF";
  if (path80[0] + kFile.size() > 80) {
    path80[0] = 0;  // a cut path would name another file
    return;
  }
  std::copy(kFile.begin(), kFile.end(), path80 + 1 + path80[0]);
  path80[0] = uint8_t(path80[0] + kFile.size());
}

void MAKE_KNDNAM_TBL() {
  uint8_t path[81] = {};
  KND_FNM_GET(path);
  std::string text;
  auto hp = path[0] ? qor::host_path(qor::pstr_view(path)) : qor::HostPath{};
  std::error_code ec;
  if (hp.ok() && std::filesystem::is_regular_file(hp.path, ec)) {
    std::ifstream in(hp.path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  make_kndnam_tbl_from(text);  // no file: every name empty
}

}  // namespace appkit

using namespace appkit;

extern "C" {

void EDB_KNDNAM_INIT(void*) { g_table.reset(); }

void EDB_KNDNAM_FINI(void*) { g_table.reset(); }

void EDB_KNDNAM_FREP(void*, int32_t fk, uint8_t* name80) {
  name80[0] = 0;
  if (fk < 1 || fk > kLastKind) return;
  if (!g_table) MAKE_KNDNAM_TBL();
  put_pstr(name80, (*g_table)[size_t(fk)], 80);
}

void EDB_KNDNAM_EREP(void* edb, int32_t jk, uint8_t* name80) {
  name80[0] = 0;
  if (jk <= 0) return;
  uint8_t rec[kEkindRecSize] = {};
  E_EKIND(static_cast<uint8_t*>(edb), int16_t(jk), rec);
  put_pstr(name80, qor::pstr_view(rec + 2).substr(0, 20), 80);
}

}  // extern "C"

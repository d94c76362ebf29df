#include "kinds.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#include "flsvc/flsvc.h"
#include "qcore/def_elements.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace elmsrv {

namespace {

constexpr int16_t kEnvFolderKind = 12;
constexpr const char* kFileName = "KINDNAME.INF";

// A number element read digit by digit: "-" changes the sign, other
// characters are passed over. Values beyond 16 bits are not numbers here.
bool number(const std::string& e, int16_t& v) {
  int64_t x = 0;
  bool neg = false, any = false;
  for (char c : e) {
    if (c == '-') neg = !neg;
    if (c < '0' || c > '9') continue;
    any = true;
    x = x * 10 + (c - '0');
    if (x > INT16_MAX) return false;
  }
  v = int16_t(neg ? -x : x);
  return any;
}

std::string cut(const std::string& s, size_t cap) { return s.substr(0, qor::safe_cut(s, cap)); }

}  // namespace

const KindDef* KindDefs::kind(int code) const {
  auto it = kinds.find(int16_t(code));
  return code > 0 && code <= INT16_MAX && it != kinds.end() ? &it->second : nullptr;
}

const KindDef* KindDefs::kind_at(int position) const {
  if (position < 1 || size_t(position) > kinds.size()) return nullptr;
  auto it = kinds.begin();
  std::advance(it, position - 1);
  return &it->second;
}

const TableDef* KindDefs::table(int number) const {
  auto it = tables.find(int16_t(number));
  return number > 0 && number <= INT16_MAX && it != tables.end() ? &it->second : nullptr;
}

KindDefs parse_kind_defs(std::string_view text) {
  KindDefs d;
  size_t p = 0;
  while (p < text.size()) {
    size_t e = text.find('\n', p);
    std::string_view line = text.substr(p, e == std::string_view::npos ? std::string_view::npos : e - p);
    p = e == std::string_view::npos ? text.size() : e + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '!') continue;
    if (line == "##") break;
    auto el = qor::definition_elements(line);
    if (el.size() < 3) continue;
    int16_t num = 0;
    if (!number(el[1], num) || num <= 0) continue;
    if (el[0] == "E_KND") {
      KindDef k;
      k.code = num;
      k.name = cut(el[2], 20);
      int16_t t = 0;
      if (el.size() > 3 && number(el[3], t) && t > 0) k.table = t;
      d.kinds[num] = std::move(k);
    } else if (el[0] == "E_TBL" && el.size() > 3) {
      d.tables[num] = TableDef{cut(el[2], 16), cut(el[3], 16)};
    }
  }
  return d;
}

const KindDefs& KindSource::current() {
  std::string folder = flsvc::folder(kEnvFolderKind);
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  auto hp = qor::host_path(folder + kFileName);
  std::error_code ec;
  if (!hp.ok() || !std::filesystem::is_regular_file(hp.path, ec)) {
    file_.clear();
    size_ = uintmax_t(-1);
    defs_ = {};
    return defs_;
  }
  auto stamp = std::filesystem::last_write_time(hp.path, ec);
  uintmax_t size = std::filesystem::file_size(hp.path, ec);
  if (hp.path == file_ && stamp == stamp_ && size == size_) return defs_;
  std::ifstream in(hp.path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  defs_ = parse_kind_defs(all.str());
  file_ = hp.path;
  stamp_ = stamp;
  size_ = size;
  return defs_;
}

}  // namespace elmsrv

// Condition server stand-in: the pages of every sub-page, the current
// sub-page of each page, and the requests on them.
#include "jkn_srv/jkn_srv.h"

#include <unistd.h>

#include <cstring>
#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "qcore/file_lock.h"
#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/record.h"

namespace jkn_srv {

namespace {

namespace fs = qor::fs;

// The default set: the page name and the value bytes from offset 1. The
// conditions are those of a new site: coordinates rounded half up to 3
// decimals, angles to whole seconds of their packed form (4 decimals of
// DDD.MMSS), distances and heights to 3 decimals, areas truncated to 2,
// zenith vertical angles.
struct Default {
  const char* name;
  std::initializer_list<int8_t> values;
};
const Default kDefaults[jkn::kPages] = {
    {"共通", {1, 3, 1, 4, 1, 3, 1, 2, 1, 1, 3, 1, 3, 1}},
    {"観測手簿", {4, 1, 4, 1, 2, 3, 1, 3, 1, 3, 1, 1, 3, 1}},
    {"多角計算", {1, 3, 1, 4, 1, 4, 1, 2, 3, 1, 3, 1, 3, 1, 2, 6, 1, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                  1}},
    {"座標面積", {1, 3, 1, 1, 3, 1, 4, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 2, 2, 2, 2, 2, 2, 1, 1, 3, 1,
                  3, 1, 3, 1}},
    {"予備４", {1, 3, 1, 4, 1, 3, 1, 4, 1, 2}},
    {"網平均", {1, 1, 1, 3, 1, 4, 1, 4, 1, 2, 3, 1, 3, 1, 3, 1, 1, 3, 1}},
    {"点名表示", {2, 0}},
    {"放射計算", {1, 3, 1, 4, 1, 4, 1, 2, 3, 1, 3, 1, 3, 1, 2, 6, 1, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                  1, 0, 0}},
    {"予備８", {0}},
};

// The state file: a tag with the layout's version, then per page its
// current sub-page and its sub-pages 1 to 9.
struct QOR_PACKED PageState {
  int8_t current;
  JKN_PAGE sub[jkn::kSubPages];
};
QOR_RECORD(PageState, 1 + 51 * jkn::kSubPages);
struct QOR_PACKED StateFile {
  char tag[8];
  PageState page[jkn::kPages];
};
QOR_RECORD(StateFile, 8 + 9 * (1 + 51 * 9));
constexpr char kTag[8] = {'Q', 'J', 'K', 'N', 'S', 'R', 'V', '1'};

fs::path file() { return qor::Workspace::settings_dir() / "jkn_srv.dat"; }
fs::path lock_file() { return qor::Workspace::run_dir() / "jkn_srv.lock"; }

StateFile fresh() {
  StateFile s{};
  std::memcpy(s.tag, kTag, sizeof kTag);
  for (int p = 0; p < jkn::kPages; ++p) {
    s.page[p].current = 1;
    for (auto& sub : s.page[p].sub) sub = default_page(p);
  }
  return s;
}

// A missing, short or foreign file reads as the default set; so does a
// current sub-page outside 1 to 9.
StateFile load_unlocked() {
  std::ifstream in(file(), std::ios::binary);
  if (!in) return fresh();
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() != sizeof(StateFile) || std::memcmp(bytes.data(), kTag, sizeof kTag) != 0)
    return fresh();
  StateFile s = qor::ld_rec<StateFile>(bytes.data());
  for (auto& p : s.page)
    if (p.current < 1 || p.current > jkn::kSubPages) p.current = 1;
  return s;
}

bool save_unlocked(const StateFile& s) {
  std::error_code ec;
  fs::create_directories(file().parent_path(), ec);
  qor::FileReplacement r;
  if (!r.begin(file(), ".tmp")) return false;
  const char* p = reinterpret_cast<const char*>(&s);
  size_t left = sizeof s;
  while (left > 0) {
    ssize_t n = ::write(r.fd(), p, left);
    if (n <= 0) return false;
    p += n;
    left -= size_t(n);
  }
  return r.commit();
}

bool page_ok(int page) { return page >= 0 && page < jkn::kPages; }
bool sub_ok(int sub) { return sub >= 0 && sub <= jkn::kSubPages; }

}  // namespace

JKN_PAGE default_page(int page) {
  JKN_PAGE p{};
  if (!page_ok(page)) return p;
  const Default& d = kDefaults[page];
  const std::string_view name(d.name);
  p.name[0] = uint8_t(name.size());
  std::memcpy(p.name + 1, name.data(), name.size());
  int v = 0;
  for (int8_t b : d.values) p.value[v++] = b;
  return p;
}

std::array<uint8_t, sizeof(JKN_MSG)> serve(const uint8_t* message, size_t length) {
  std::array<uint8_t, sizeof(JKN_MSG)> out{};
  if (message) std::memcpy(out.data(), message, std::min(length, out.size()));
  JKN_MSG m = qor::ld_rec<JKN_MSG>(out.data());
  const int16_t command = m.command;
  const int page = m.page_no;
  const int sub = m.sub_page;
  const bool known = command == jkn::kFetch || command == jkn::kStore ||
                     command == jkn::kAskCurrent || command == jkn::kSetCurrent;
  // The sub-page of an ask is not read.
  const bool sub_read = command != jkn::kAskCurrent;
  if (!message || length != sizeof(JKN_MSG) || !known || !page_ok(page) ||
      (sub_read && !sub_ok(sub))) {
    qor::st_i16(out.data(), jkn::kRefused);
    return out;
  }

  qor::FileLock lock(lock_file());
  StateFile s = load_unlocked();
  PageState& ps = s.page[page];
  const int target = sub == 0 ? ps.current : sub;
  int16_t result = jkn::kDone;
  switch (command) {
    case jkn::kFetch:
      m.sub_page = int8_t(target);
      m.page = ps.sub[target - 1];
      break;
    case jkn::kStore: {
      JKN_PAGE data = m.page;
      ps.sub[target - 1] = data;
      m.sub_page = int8_t(target);
      if (!save_unlocked(s)) result = jkn::kRefused;
      break;
    }
    case jkn::kAskCurrent:
      m.sub_page = ps.current;
      break;
    case jkn::kSetCurrent:
      if (target != ps.current) {
        ps.current = int8_t(target);
        if (!save_unlocked(s)) result = jkn::kRefused;
      }
      m.sub_page = int8_t(target);
      break;
  }
  m.command = result;
  qor::st_rec(out.data(), m);
  return out;
}

std::string state_file() { return file().string(); }

JKN_PAGE stored_page(int page, int sub_page) {
  if (!page_ok(page) || sub_page < 1 || sub_page > jkn::kSubPages) return JKN_PAGE{};
  qor::FileLock lock(lock_file());
  return load_unlocked().page[page].sub[sub_page - 1];
}

int current_sub_page(int page) {
  if (!page_ok(page)) return 0;
  qor::FileLock lock(lock_file());
  return load_unlocked().page[page].current;
}

void put_page(int page, int sub_page, const JKN_PAGE& data) {
  if (!page_ok(page) || sub_page < 1 || sub_page > jkn::kSubPages) return;
  qor::FileLock lock(lock_file());
  StateFile s = load_unlocked();
  s.page[page].sub[sub_page - 1] = data;
  save_unlocked(s);
}

}  // namespace jkn_srv

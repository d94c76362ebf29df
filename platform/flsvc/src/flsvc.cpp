// File-and-folder service stand-in: request handling on the cabinet file.
#include "flsvc/flsvc.h"

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qcore/file_lock.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "shtdbmgr/shtdbmgr.h"

namespace flsvc {

namespace {

namespace fs = qor::fs;

fs::path file() { return qor::Workspace::settings_dir() / "flsvc.ini"; }

// The service's lock, held around one request's read, change and write.
class FileLock : public qor::FileLock {
 public:
  FileLock() : qor::FileLock(qor::Workspace::run_dir() / "flsvc.lock") {}
};

// Numbers are 16-bit fields; keys use their unsigned form (a sheet -1 is
// sheet 65535).
std::string num(int v) { return std::to_string(uint16_t(v)); }
std::string form_sect(int n) { return "form." + num(n); }
std::string sheet_sect(int n) { return "sheet." + num(n); }
std::string place_sect(int top, int inner) { return "place." + num(top) + "." + num(inner); }

// Texts are kept in quotes so that leading and trailing blanks survive;
// line breaks cannot be kept in the file and become blanks.
std::string gets(const std::string& sect, const std::string& key) {
  return qor::ini::get_or(file(), sect, key, "");
}
std::string quoted(std::string v) {
  for (char& c : v)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return "\"" + v + "\"";
}
void sets(const std::string& sect, const std::string& key, std::string v) {
  qor::ini::write_string(file(), sect.c_str(), key.c_str(), quoted(std::move(v)).c_str());
}
int geti(const std::string& sect, const std::string& key, int def = 0) {
  return qor::ini::get_int(file(), sect, key, def);
}
void seti(const std::string& sect, const std::string& key, int v) {
  qor::ini::write_string(file(), sect.c_str(), key.c_str(), std::to_string(v).c_str());
}
bool section_exists(const std::string& sect) {
  for (auto& s : qor::ini::sections(file()))
    if (qor::iequal_sjis(s, sect)) return true;
  return false;
}
void drop_section(const std::string& sect) {
  qor::ini::write_string(file(), sect.c_str(), nullptr, nullptr);
}

// Text fields of the block: a length byte, then up to `cap` bytes.
std::string get_text(const uint8_t* p, size_t cap) {
  size_t n = p[0] > cap ? cap : p[0];
  return std::string(reinterpret_cast<const char*>(p + 1), n);
}
void put_text(uint8_t* p, const std::string& s, size_t cap) {
  size_t n = qor::safe_cut(s, cap);
  p[0] = uint8_t(n);
  std::memcpy(p + 1, s.data(), n);
}

std::vector<std::string> get_list(const std::string& sect, const char* count, const char* item) {
  std::vector<std::string> v;
  int n = geti(sect, count);
  for (int i = 1; i <= n; ++i) v.push_back(gets(sect, item + std::to_string(i)));
  return v;
}
// Keys of one section written together: what sets and seti of each in
// turn would leave, in one write of the file.
class Keys {
 public:
  explicit Keys(std::string sect) : sect_(std::move(sect)) {}
  void text(const std::string& key, std::string v) { keys_.emplace_back(key, quoted(std::move(v))); }
  void number(const std::string& key, int v) { keys_.emplace_back(key, std::to_string(v)); }
  // A list: its items, those past its end removed, and its count.
  void list(const char* count, const char* item, const std::vector<std::string>& v) {
    int old = geti(sect_, count);
    for (int i = int(v.size()) + 1; i <= old; ++i)
      keys_.emplace_back(item + std::to_string(i), std::nullopt);
    for (size_t i = 0; i < v.size(); ++i) text(item + std::to_string(i + 1), v[i]);
    number(count, int(v.size()));
  }
  void write() const { qor::ini::write_strings(file(), sect_.c_str(), keys_); }

 private:
  std::string sect_;
  std::vector<std::pair<std::string, std::optional<std::string>>> keys_;
};
void put_list(const std::string& sect, const char* count, const char* item,
              const std::vector<std::string>& v) {
  Keys k(sect);
  k.list(count, item, v);
  k.write();
}

std::string folder_unlocked(int kind) {
  auto v = qor::ini::get(file(), "folders", "K" + std::to_string(int16_t(kind)));
  if (v) return *v;
  // A kind nobody set lives in the data drive under the service's folder.
  return "B:\\FLSVC\\K" + std::to_string(int16_t(kind));
}

// The place of a sheet in the cabinet: (top, inner, entry index), zeros
// when it has none.
void place_of(int sheet, int& top, int& inner, int& index) {
  top = inner = index = 0;
  std::string s = sheet_sect(sheet);
  if (!section_exists(s)) return;
  int t = geti(s, "top"), i = geti(s, "inner");
  auto entries = get_list(place_sect(t, i), "count", "e");
  for (size_t k = 0; k < entries.size(); ++k)
    if (std::atoi(entries[k].c_str()) == uint16_t(sheet)) {
      top = t;
      inner = i;
      index = int(k + 1);
      return;
    }
}

void place_unlocked(int top, int inner, int sheet) {
  std::string ps = place_sect(top, inner);
  auto entries = get_list(ps, "count", "e");
  entries.push_back(num(sheet));
  put_list(ps, "count", "e", entries);
  seti(sheet_sect(sheet), "top", int16_t(top));
  seti(sheet_sect(sheet), "inner", int16_t(inner));
}

// Deletion of a file named by a full suite path: only inside one of the
// service's folders; the rest of the path must stay inside that folder.
int16_t delete_file(const std::string& path) {
  for (auto& key : qor::ini::keys(file(), "folders")) {
    std::string f = gets("folders", key);
    while (!f.empty() && f.back() == '\\') f.pop_back();
    if (f.empty() || path.size() <= f.size() + 1) continue;
    if (!qor::iequal_sjis(path.substr(0, f.size()), f) || path[f.size()] != '\\') continue;
    qor::HostPath dir = qor::host_path(f);
    if (!dir.ok()) continue;
    qor::HostPath target = qor::host_path_in(dir.path, path.substr(f.size() + 1));
    if (!target.ok()) return -1;
    std::error_code ec;
    return fs::remove(target.path, ec) ? 0 : -1;
  }
  return -1;
}

int16_t search_form(const std::string& name, int after) {
  std::string want(qor::trim_right(name.substr(0, qor::safe_cut(name, 8))));
  int best = 0;
  for (auto& sect : qor::ini::sections(file())) {
    if (sect.rfind("form.", 0) != 0) continue;
    int n = std::atoi(sect.c_str() + 5);
    if (n <= after || (best && n >= best)) continue;
    std::string app(qor::trim_right(gets(sect, "fana")));
    if (qor::iequal_sjis(app, want)) best = n;
  }
  return int16_t(best);
}

void serve_unlocked(uint8_t* b) {
  int16_t code = qor::ld_i16(b);
  auto a16 = [&](size_t off) { return qor::ld_i16(b + off); };
  auto put16 = [&](size_t off, int v) { qor::st_i16(b + off, int16_t(v)); };
  std::string fs_ = form_sect(a16(2)), ss = sheet_sect(a16(2));
  bool sheet_known = section_exists(ss);
  auto set_sheet_text = [&](const char* key, size_t cap) {
    if (sheet_known) sets(ss, key, get_text(b + 4, cap));
  };

  switch (code) {
    case -6: sets("service", "dirtype", get_text(b + 2, 41)); break;
    case -5: put_text(b + 2, gets("service", "dirtype"), 41); break;
    case 20: {  // remove a sheet from the cabinet: its place and its record
      int top = a16(4), inner = a16(6), idx = a16(8);
      std::string ps = place_sect(top, inner);
      auto entries = get_list(ps, "count", "e");
      if (idx >= 1 && size_t(idx) <= entries.size()) {
        int sheet = std::atoi(entries[size_t(idx) - 1].c_str());
        entries.erase(entries.begin() + (idx - 1));
        put_list(ps, "count", "e", entries);
        drop_section(sheet_sect(sheet));
      }
      break;
    }
    case 46: {  // a new sheet at the current place
      int n = std::max(1, geti("cabinet", "nextsheet", 1));
      // A number the cabinet does not list may still name a stored sheet
      // (one shipped with the workspace, or opened by its number): the new
      // sheet never takes it, or it would be written over that one.
      auto taken = [](int k) {
        std::error_code ec;
        return section_exists(sheet_sect(k)) || fs::exists(shtdbmgr::sheet_file(k), ec);
      };
      while (n < 65535 && taken(n)) ++n;
      if (n >= 65535) { put16(6, 0); break; }
      seti(sheet_sect(n), "sdta", a16(4));
      seti("cabinet", "nextsheet", n + 1);
      place_unlocked(geti("cabinet", "top", 1), geti("cabinet", "inner", 1), n);
      put16(6, n);
      break;
    }
    case 47: {
      int top, inner, idx;
      place_of(a16(4), top, inner, idx);
      put16(6, top); put16(8, inner); put16(10, idx);
      break;
    }
    case 90: sets("folders", "K" + std::to_string(a16(4)), get_text(b + 6, 80)); break;
    case 91:
    case 92: put_text(b + 6, folder_unlocked(a16(4)), 80); break;
    case 99: {
      int n = geti("service", "unam", 0) + 1;
      seti("service", "unam", n);
      char name[16];
      std::snprintf(name, sizeof name, "QU%06d", n % 1000000);
      put_text(b + 4, name, 80);
      break;
    }
    case 500: put16(4, geti(fs_, "ftap")); break;
    case 502: put_text(b + 4, gets(fs_, "fana"), 8); break;
    case 504: put_text(b + 4, gets(fs_, "fnap"), 20); break;
    case 506: qor::st_i32(b + 4, geti(fs_, "fpsa1")); qor::st_i32(b + 8, geti(fs_, "fpsa2")); break;
    case 508: put_text(b + 4, gets(fs_, "fdna"), 12); break;
    case 511: {
      auto parts = get_list(fs_, "parts", "part");
      int i = a16(4);
      put_text(b + 6, i >= 1 && size_t(i) <= parts.size() ? parts[size_t(i) - 1] : "", 15);
      break;
    }
    case 513: put16(4, geti(fs_, "parts")); break;
    case 600: put16(4, geti(ss, "sfca")); break;
    case 601: if (sheet_known) seti(ss, "sfca", a16(4)); break;
    case 602: put_text(b + 4, gets(ss, "suna"), 20); break;
    case 603: set_sheet_text("suna", 20); break;
    case 604: put_text(b + 4, gets(ss, "sna"), 60); break;
    case 605: set_sheet_text("sna", 60); break;
    case 607:
      if (sheet_known) {
        std::string v;
        for (int i = 0; i < 7; ++i) v += (i ? "," : "") + std::to_string(qor::ld_i32(b + 4 + 4 * i));
        sets(ss, "spda", v);
      }
      break;
    case 608: put_text(b + 4, gets(ss, "sdna"), 12); break;
    case 609: set_sheet_text("sdna", 12); break;
    case 610: {
      auto files = get_list(ss, "files", "file");
      int i = a16(4);
      put_text(b + 6, i >= 1 && size_t(i) <= files.size() ? files[size_t(i) - 1] : "", 15);
      break;
    }
    case 611:
      if (sheet_known) {
        auto files = get_list(ss, "files", "file");
        if (files.size() < 32767) files.push_back(get_text(b + 4, 15));
        put_list(ss, "files", "file", files);
      }
      break;
    case 612: {  // later entries move up by one
      auto files = get_list(ss, "files", "file");
      int i = a16(4);
      if (sheet_known && i >= 1 && size_t(i) <= files.size()) {
        files.erase(files.begin() + (i - 1));
        put_list(ss, "files", "file", files);
      }
      break;
    }
    case 613: put16(4, geti(ss, "files")); break;
    case 614: put16(4, geti(ss, "sdta")); break;
    case 615: put16(4, geti(ss, "sdtx")); break;
    case 616: if (sheet_known) seti(ss, "sdtx", a16(4)); break;
    case 802:
    case 808: {
      std::string name = get_text(b + 2, 8);
      int16_t f = search_form(name, 0);
      seti("service", code == 802 ? "search1" : "search2", f);
      put16(11, f);
      break;
    }
    case 805:
    case 809: {
      const char* key = code == 805 ? "search1" : "search2";
      int16_t f = search_form(get_text(b + 2, 8), uint16_t(geti("service", key)));
      seti("service", key, f);
      put16(11, f);
      break;
    }
    case 23: put16(8, geti(place_sect(a16(4), a16(6)), "count")); break;
    case 38: {
      auto entries = get_list(place_sect(a16(4), a16(6)), "count", "e");
      int i = a16(8);
      put16(10, i >= 1 && size_t(i) <= entries.size() ? std::atoi(entries[size_t(i) - 1].c_str()) : 0);
      break;
    }
    case 43: put16(4, geti("cabinet", "top", 1)); break;
    case 45: put16(6, geti("cabinet", "inner", 1)); break;
    case 3002: put16(2, delete_file(get_text(b + 4, 80))); break;
    case 3005: put16(2, 0); break;
    case 3006: put_text(b + 4, "", 80); break;
    case 4000: sets("service", "util", get_text(b + 2, 41)); break;
    case 4001: b[2] = 0; break;
    default: break;  // 3000, 3001, 3003, 3004 and unknown codes: the block comes back
  }
}

}  // namespace

std::string cabinet_file() { return file().string(); }

void serve(uint8_t* block) {
  FileLock lock;
  serve_unlocked(block);
}

void set_folder(int16_t kind, const std::string& suite_path) {
  FileLock lock;
  sets("folders", "K" + std::to_string(kind), suite_path);
}

std::string folder(int16_t kind) {
  FileLock lock;
  return folder_unlocked(kind);
}

void put_form(int16_t number, const Form& f) {
  FileLock lock;
  Keys k(form_sect(number));
  k.number("ftap", f.ftap);
  k.text("fana", f.app_name);
  k.text("fnap", f.form_name);
  k.number("fpsa1", f.fpsa1);
  k.number("fpsa2", f.fpsa2);
  k.text("fdna", f.data_name);
  k.list("parts", "part", f.parts);
  k.write();
}

void put_sheet(int16_t number, const Sheet& sh) {
  FileLock lock;
  Keys k(sheet_sect(number));
  k.number("sfca", sh.form);
  k.text("suna", sh.user_name);
  k.text("sna", sh.note);
  k.text("sdna", sh.data_name);
  k.number("sdta", sh.type);
  k.list("files", "file", sh.files);
  k.write();
}

Sheet get_sheet(int16_t number) {
  FileLock lock;
  std::string s = sheet_sect(number);
  Sheet sh;
  sh.form = int16_t(geti(s, "sfca"));
  sh.user_name = gets(s, "suna");
  sh.note = gets(s, "sna");
  sh.data_name = gets(s, "sdna");
  sh.type = int16_t(geti(s, "sdta"));
  sh.files = get_list(s, "files", "file");
  return sh;
}

bool has_sheet(int16_t number) {
  FileLock lock;
  return section_exists(sheet_sect(number));
}

void place_sheet(int16_t top, int16_t inner, int16_t sheet) {
  FileLock lock;
  place_unlocked(top, inner, sheet);
  seti("cabinet", "top", top);
  seti("cabinet", "inner", inner);
}

void set_position(int16_t top, int16_t inner) {
  FileLock lock;
  seti("cabinet", "top", top);
  seti("cabinet", "inner", inner);
}

}  // namespace flsvc

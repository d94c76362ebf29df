#include "qcore/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace qor::ini {

namespace {

struct Line {
  std::string text;
  enum Kind { Other, Section, Key } kind = Other;
  std::string name;   // section or key name
  std::string value;  // key value, trimmed and unquoted
};

std::string_view trim_ws(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Splits file bytes into lines as a line-by-line read would: on "\n", one
// "\r" before it dropped, no empty line after a final "\n".
std::vector<Line> parse(std::string_view bytes) {
  std::vector<Line> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t nl = bytes.find('\n', pos);
    std::string_view text = bytes.substr(pos, nl == std::string_view::npos ? nl : nl - pos);
    pos = nl == std::string_view::npos ? bytes.size() : nl + 1;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    Line l;
    l.text = std::string(text);
    std::string_view t = trim_ws(text);
    if (!t.empty() && t.front() == '[') {
      size_t close = find_single(t, ']');
      l.kind = Line::Section;
      l.name = std::string(trim_ws(t.substr(1, close == std::string_view::npos ? t.npos : close - 1)));
    } else if (!t.empty() && t.front() != ';') {
      size_t eq = find_single(t, '=');
      if (eq != std::string_view::npos) {
        l.kind = Line::Key;
        l.name = std::string(trim_ws(t.substr(0, eq)));
        std::string_view v = trim_ws(t.substr(eq + 1));
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
          v = v.substr(1, v.size() - 2);
        l.value = std::string(v);
      }
    }
    lines.push_back(std::move(l));
  }
  return lines;
}

// A file as last read: its bytes, its lines, and indexes of the first
// section of each name and of the first key of each name in a section
// (names upper-cased as the comparison does).
struct Parsed {
  std::string bytes;
  std::vector<Line> lines;
  std::unordered_map<std::string, size_t> section_at;
  std::unordered_map<size_t, std::unordered_map<std::string, size_t>> key_at;
};

std::shared_ptr<const Parsed> make_parsed(std::string bytes) {
  auto p = std::make_shared<Parsed>();
  p->bytes = std::move(bytes);
  p->lines = parse(p->bytes);
  std::unordered_map<std::string, size_t>* keys = nullptr;
  for (size_t i = 0; i < p->lines.size(); ++i) {
    const Line& l = p->lines[i];
    if (l.kind == Line::Section) {
      auto [it, fresh] = p->section_at.emplace(upper_sjis(l.name), i);
      keys = fresh ? &p->key_at[i] : nullptr;
    } else if (l.kind == Line::Key && keys) {
      keys->emplace(upper_sjis(l.name), i);
    }
  }
  return p;
}

// What identifies one state of a file on disk.
struct Stamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{}, ctime{};
  bool operator==(const Stamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
           ctime.tv_nsec == o.ctime.tv_nsec;
  }
};

Stamp stamp_of(const struct stat& st) {
  return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// Parsed files, so that a program reading a file key by key parses it once
// per change. An entry is trusted on its stamp alone only when the file's
// change time (which every write moves, even one that puts the
// modification time back) lies before the tick in which its bytes were
// last read: file times tick with the kernel's coarse clock, so a change
// in the same tick as the read would leave the stamp as it was, while one
// in a later tick moves it. A file system that keeps whole seconds only
// (no nanoseconds in either time) must lie seconds back instead.
// Otherwise the bytes are read again and compared, which a file just
// written costs for one tick at most.
class Cache {
 public:
  std::shared_ptr<const Parsed> get(const fs::path& file) {
    const std::string& key = file.native();
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
      forget(file);
      return missing();
    }
    {
      std::lock_guard<std::mutex> g(m_);
      auto it = entries_.find(key);
      if (it != entries_.end() && it->second.stamp == stamp_of(st) &&
          settled(st.st_ctim, st.st_mtim, it->second.read_at))
        return it->second.data;
    }
    timespec read_at{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &read_at);
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      forget(file);
      return missing();
    }
    std::string bytes;
    bool ok = ::fstat(fd, &st) == 0 && read_all(fd, bytes);
    ::close(fd);
    if (!ok) return make_parsed(std::move(bytes));
    std::lock_guard<std::mutex> g(m_);
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second.data->bytes == bytes) {
      it->second.stamp = stamp_of(st);
      it->second.read_at = read_at;
      return it->second.data;
    }
    if (entries_.size() >= kMaxEntries) entries_.clear();
    auto data = make_parsed(std::move(bytes));
    entries_[key] = Entry{stamp_of(st), read_at, data};
    return data;
  }

  void forget(const fs::path& file) {
    std::lock_guard<std::mutex> g(m_);
    entries_.erase(file.native());
  }

 private:
  static constexpr size_t kMaxEntries = 256;
  static constexpr long kSettleSeconds = 2;

  struct Entry {
    Stamp stamp;
    timespec read_at;
    std::shared_ptr<const Parsed> data;
  };

  static bool settled(const timespec& changed, const timespec& modified, const timespec& read_at) {
    if (changed.tv_nsec == 0 && modified.tv_nsec == 0) return changed.tv_sec + kSettleSeconds < read_at.tv_sec;
    return changed.tv_sec < read_at.tv_sec || (changed.tv_sec == read_at.tv_sec && changed.tv_nsec < read_at.tv_nsec);
  }

  static bool read_all(int fd, std::string& out) {
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      if (n == 0) return true;
      out.append(buf, static_cast<size_t>(n));
    }
  }

  static std::shared_ptr<const Parsed> missing() {
    static const std::shared_ptr<const Parsed> none = std::make_shared<const Parsed>();
    return none;
  }

  std::mutex m_;
  std::unordered_map<std::string, Entry> entries_;
};

Cache& cache() {
  static Cache* c = new Cache;  // outlives every static destructor that may read settings
  return *c;
}

// Index of the section header, or -1.
long find_section(const std::vector<Line>& lines, std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].kind == Line::Section && iequal_sjis(lines[i].name, section))
      return static_cast<long>(i);
  return -1;
}

// End (exclusive) of the section that starts at `sec`.
size_t section_end(const std::vector<Line>& lines, long sec) {
  size_t i = static_cast<size_t>(sec) + 1;
  while (i < lines.size() && lines[i].kind != Line::Section) ++i;
  return i;
}

long find_key(const std::vector<Line>& lines, long sec, std::string_view key) {
  size_t end = section_end(lines, sec);
  for (size_t i = static_cast<size_t>(sec) + 1; i < end; ++i)
    if (lines[i].kind == Line::Key && iequal_sjis(lines[i].name, key)) return static_cast<long>(i);
  return -1;
}

size_t copy_value(std::string_view v, char* buf, size_t size) {
  size_t n = safe_cut(v, size - 1);
  std::memcpy(buf, v.data(), n);
  buf[n] = 0;
  return n;
}

size_t copy_list(const std::vector<std::string>& names, char* buf, size_t size) {
  if (size < 2) {
    if (size == 1) buf[0] = 0;
    return 0;
  }
  size_t pos = 0;
  for (const auto& name : names) {
    if (pos + name.size() + 1 > size - 1) {
      // Cut short: as much as fits, then the double terminator.
      size_t room = size - 2 - pos;
      size_t n = safe_cut(name, room);
      std::memcpy(buf + pos, name.data(), n);
      pos += n;
      std::memset(buf + pos, 0, size - pos);
      buf[size - 2] = 0;
      buf[size - 1] = 0;
      return size - 2;
    }
    std::memcpy(buf + pos, name.data(), name.size());
    pos += name.size();
    buf[pos++] = 0;
  }
  buf[pos] = 0;
  return pos;
}

// Serialises writers of files in one folder, across processes.
class FolderLock {
 public:
  explicit FolderLock(const fs::path& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

// The file replaced whole: written to a temporary beside it, synced and
// renamed over it; false leaves the old one as it was and no temporary.
// (The workspace keeps its own settings through here while it holds its
// lock, so the replacement routines that ask the workspace are not used.)
bool save(const fs::path& file, const std::vector<Line>& lines) {
  std::string text;
  for (const auto& l : lines) text += l.text + "\r\n";
  fs::path tmp = file;
  tmp += ".~" + std::to_string(::getpid());
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = write_all(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  std::error_code ec;
  if (ok) {
    fs::rename(tmp, file, ec);
    ok = !ec;
  }
  if (!ok) fs::remove(tmp, ec);
  return ok;
}

}  // namespace

namespace {

// The value of `key` in the first section named `section`, if any.
const std::string* find_value(const Parsed& p, std::string_view section, std::string_view key) {
  auto sec = p.section_at.find(upper_sjis(section));
  if (sec == p.section_at.end()) return nullptr;
  auto keys = p.key_at.find(sec->second);
  if (keys == p.key_at.end()) return nullptr;
  auto k = keys->second.find(upper_sjis(key));
  return k == keys->second.end() ? nullptr : &p.lines[k->second].value;
}

std::vector<std::string> section_names(const Parsed& p) {
  std::vector<std::string> out;
  for (const auto& l : p.lines)
    if (l.kind == Line::Section) out.push_back(l.name);
  return out;
}

std::vector<std::string> key_names(const Parsed& p, std::string_view section) {
  std::vector<std::string> out;
  auto sec = p.section_at.find(upper_sjis(section));
  if (sec == p.section_at.end()) return out;
  for (size_t i = sec->second + 1; i < p.lines.size() && p.lines[i].kind != Line::Section; ++i)
    if (p.lines[i].kind == Line::Key) out.push_back(p.lines[i].name);
  return out;
}

}  // namespace

size_t get_string(const fs::path& file, const char* section, const char* key, const char* def,
                  char* buf, size_t size) {
  if (!buf || size == 0) return 0;
  auto p = cache().get(file);
  if (!section) return copy_list(section_names(*p), buf, size);
  if (!key) return copy_list(key_names(*p, section), buf, size);
  if (const std::string* v = find_value(*p, section, key)) return copy_value(*v, buf, size);
  return copy_value(trim_right(def ? def : ""), buf, size);
}

std::optional<std::string> get(const fs::path& file, std::string_view section,
                               std::string_view key) {
  auto p = cache().get(file);
  if (const std::string* v = find_value(*p, section, key)) return *v;
  return std::nullopt;
}

std::string get_or(const fs::path& file, std::string_view section, std::string_view key,
                   std::string_view def) {
  auto v = get(file, section, key);
  return v ? *v : std::string(trim_right(def));
}

int get_int(const fs::path& file, std::string_view section, std::string_view key, int def) {
  auto v = get(file, section, key);
  if (!v) return def;
  std::string_view s = trim_ws(*v);
  bool neg = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    neg = s.front() == '-';
    s.remove_prefix(1);
  }
  unsigned base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  uint32_t n = 0;
  for (char c : s) {
    const int d = hex_digit(c);
    if (d < 0 || static_cast<unsigned>(d) >= base) break;
    n = n * base + static_cast<unsigned>(d);
  }
  return neg ? -static_cast<int>(n) : static_cast<int>(n);
}

std::vector<std::string> sections(const fs::path& file) { return section_names(*cache().get(file)); }

std::vector<std::string> keys(const fs::path& file, std::string_view section) {
  return key_names(*cache().get(file), section);
}

namespace {

// One profile edit on the lines of a file: key = value set (section made
// as needed), a null value removing the key, a null key the section;
// false when nothing changed.
bool edit(std::vector<Line>& lines, const char* section, const char* key, const char* value) {
  long sec = find_section(lines, section);
  if (!key) {
    if (sec < 0) return false;
    size_t end = section_end(lines, sec);
    lines.erase(lines.begin() + sec, lines.begin() + static_cast<long>(end));
    return true;
  }
  long k = sec >= 0 ? find_key(lines, sec, key) : -1;
  if (!value) {
    if (k < 0) return false;
    lines.erase(lines.begin() + k);
    return true;
  }
  Line l;
  l.kind = Line::Key;
  l.name = key;
  l.value = value;
  l.text = std::string(key) + "=" + value;
  if (k >= 0) {
    lines[static_cast<size_t>(k)] = l;
  } else if (sec >= 0) {
    // After the section's last key, before blank lines that end it.
    size_t at = section_end(lines, sec);
    while (at > static_cast<size_t>(sec) + 1 && trim_ws(lines[at - 1].text).empty()) --at;
    lines.insert(lines.begin() + static_cast<long>(at), l);
  } else {
    Line h;
    h.kind = Line::Section;
    h.name = section;
    h.text = "[" + std::string(section) + "]";
    lines.push_back(h);
    lines.push_back(l);
  }
  return true;
}

// The edits made to the file under the folder's lock and written once;
// a file nothing changed in is left alone.
template <class Edits>
bool write_edits(const fs::path& file, Edits edits) {
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return false;
  FolderLock lock(folder);
  // Read under the lock (the cache checks the file itself); what is kept
  // of the file is dropped once it is written.
  std::vector<Line> lines = cache().get(file)->lines;
  struct Forget {
    const fs::path& f;
    ~Forget() { cache().forget(f); }
  } forget_after{file};
  return !edits(lines) || save(file, lines);
}

}  // namespace

bool write_string(const fs::path& file, const char* section, const char* key, const char* value) {
  if (!section) return false;
  // A key set is written even when its value stays the same.
  return write_edits(file,
                     [&](std::vector<Line>& lines) { return edit(lines, section, key, value); });
}

bool write_strings(const fs::path& file, const char* section,
                   const std::vector<std::pair<std::string, std::optional<std::string>>>& keys) {
  if (!section) return false;
  return write_edits(file, [&](std::vector<Line>& lines) {
    bool changed = false;
    for (const auto& [k, v] : keys)
      changed = edit(lines, section, k.c_str(), v ? v->c_str() : nullptr) || changed;
    return changed;
  });
}

bool write_section(const fs::path& file, const char* section,
                   const std::vector<std::pair<std::string, std::string>>& keys) {
  if (!section) return false;
  return write_edits(file, [&](std::vector<Line>& lines) {
    bool changed = edit(lines, section, nullptr, nullptr);
    for (const auto& [k, v] : keys) changed = edit(lines, section, k.c_str(), v.c_str()) || changed;
    return changed;
  });
}

}  // namespace qor::ini

namespace qor::reg {

namespace {

fs::path reg_file() {
  fs::path dir = Workspace::settings_dir();
  return dir.empty() ? dir : dir / "registry.ini";
}

std::string section_of(Hive hive, std::string_view key) {
  std::string s = hive == Hive::CurrentUser ? "HKCU\\" : "HKLM\\";
  while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
  while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  s += key;
  return s;
}

std::optional<std::string> raw(Hive hive, std::string_view key, std::string_view name) {
  fs::path f = reg_file();
  if (f.empty()) return std::nullopt;
  return ini::get(f, section_of(hive, key), name.empty() ? "@" : name);
}

bool put(Hive hive, std::string_view key, std::string_view name, const std::string& v) {
  fs::path f = reg_file();
  if (f.empty()) return false;
  std::string n(name.empty() ? "@" : name);
  return ini::write_string(f, section_of(hive, key).c_str(), n.c_str(), v.c_str());
}

}  // namespace

bool key_exists(Hive hive, std::string_view key) {
  fs::path f = reg_file();
  if (f.empty()) return false;
  std::string want = section_of(hive, key);
  for (const auto& s : ini::sections(f)) {
    if (iequal_sjis(s, want)) return true;
    if (s.size() > want.size() && s[want.size()] == '\\' &&
        iequal_sjis(std::string_view(s).substr(0, want.size()), want))
      return true;
  }
  return false;
}

std::optional<std::string> get_string(Hive hive, std::string_view key, std::string_view name) {
  auto v = raw(hive, key, name);
  if (!v) return std::nullopt;
  if (v->rfind("sz:", 0) == 0) return v->substr(3);
  if (v->rfind("dword:", 0) == 0) return std::nullopt;
  return v;
}

std::optional<uint32_t> get_dword(Hive hive, std::string_view key, std::string_view name) {
  auto v = raw(hive, key, name);
  if (!v || v->rfind("dword:", 0) != 0) return std::nullopt;
  return static_cast<uint32_t>(std::strtoul(v->c_str() + 6, nullptr, 16));
}

bool set_string(Hive hive, std::string_view key, std::string_view name, std::string_view value) {
  return put(hive, key, name, "sz:" + std::string(value));
}

bool set_dword(Hive hive, std::string_view key, std::string_view name, uint32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "dword:%08x", value);
  return put(hive, key, name, buf);
}

bool delete_value(Hive hive, std::string_view key, std::string_view name) {
  fs::path f = reg_file();
  if (f.empty()) return false;
  std::string n(name.empty() ? "@" : name);
  return ini::write_string(f, section_of(hive, key).c_str(), n.c_str(), nullptr);
}

std::optional<std::string> qor_string(std::string_view subkey, std::string_view name) {
  std::string key(kQorKey);
  key += "\\";
  key += subkey;
  if (auto v = get_string(Hive::CurrentUser, key, name)) return v;
  return get_string(Hive::LocalMachine, key, name);
}

}  // namespace qor::reg

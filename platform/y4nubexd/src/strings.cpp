// String, name and drive services of the base system. Texts are
// length-prefixed code page 932 strings; no routine splits a double-byte
// character (lead bytes 0x81-0x9F and 0xE0-0xFC).
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "internal.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace {

// Splits, trims, searches and checks length-prefixed texts, and answers questions about drives and
// folders. Path routines copy the caller's text into a std::string, where a null pointer becomes
// an empty text, and work on that copy. The disk routines trim the name, turn it into a host path
// or take its drive letter, falling back to the current drive when it has none, and then ask the
// file system. Results go back through the caller's buffer, a bool or an int32_t status, where 0
// is success.
std::string pstr(const uint8_t* p) { return p ? std::string(qor::pstr_view(p)) : std::string(); }

}  // namespace

extern "C" {

// The path is copied before the name is written, so both pointers may be the same buffer.
// G_GET_PATHNAME cuts at the same point, so folder plus name gives the path again.
void G_GET_FILENAME(const uint8_t* path, uint8_t* name) {
  if (!name) return;
  std::string s = pstr(path);
  qor::pstr_set(name, s.substr(qor::name_start(s)));
}

void G_GET_PATHNAME(const uint8_t* path, uint8_t* folder) {
  if (!folder) return;
  std::string s = pstr(path);
  qor::pstr_set(folder, s.substr(0, qor::name_start(s)));
}

void G_GET_FILEEXT(const uint8_t* path, uint8_t* ext) {
  if (!ext) return;
  std::string s = pstr(path);
  std::string name = s.substr(qor::name_start(s));
  // Searched in the name alone, so a dot in a folder name is no extension. A.TAR.GZ gives GZ; a
  // name with no dot, or with nothing after it, gives an empty text.
  size_t dot = qor::rfind_single(name, '.');
  qor::pstr_set(ext, dot == std::string::npos ? std::string() : name.substr(dot + 1));
}

void G_STRIML(uint8_t* text) {
  if (!text) return;
  // The trimmed view points into the text being rewritten, hence the std::string copy first.
  qor::pstr_set(text, std::string(qor::trim_left(qor::pstr_view(text))));
}

void G_STRIMR(uint8_t* text) {
  if (!text) return;
  // Only the length byte changes; the trimmed bytes stay in the buffer behind it.
  text[0] = static_cast<uint8_t>(qor::trim_right(qor::pstr_view(text)).size());
}

// Returns a 1-based byte position, not a character count, and 0 for no match or an empty sub.
// Searching 5C in 83 5C 5C gives 3, because the first 5C is the second half of a character.
int32_t G_POS(const uint8_t* sub, const uint8_t* text) {
  std::string_view a = sub ? qor::pstr_view(sub) : std::string_view();
  std::string_view s = text ? qor::pstr_view(text) : std::string_view();
  if (a.empty() || a.size() > s.size()) return 0;
  for (size_t i = 0; i + a.size() <= s.size(); ++i) {
    if (s.compare(i, a.size(), a) == 0) return static_cast<int32_t>(i + 1);
    if (qor::is_lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size()) ++i;  // whole characters only
  }
  return 0;
}

void G_UPPERCASE(uint8_t* text) { STR_UPPER_SJIS(text); }

bool G_IS2BYTELEFT(uint8_t c) { return qor::is_lead(c); }

void G_STRCUT(uint8_t* text, int32_t length) {
  if (!text || length < 0) return;
  std::string_view s = qor::pstr_view(text);
  if (static_cast<size_t>(length) >= s.size()) return;
  text[0] = static_cast<uint8_t>(qor::safe_cut(s, static_cast<size_t>(length)));
}

void UNITTOUNITSTR(int32_t units, uint8_t* text) {
  if (!text) return;
  // Units of 1024 bytes, shown in the largest unit that keeps four digits.
  char buf[16];
  // Divisions drop the remainder: 9999 gives 9999KB, 10000 gives 9MB, and the largest int32_t
  // gives 2047GB. Negative counts show as 0KB.
  long long v = units < 0 ? 0 : units;
  if (v < 10000)
    std::snprintf(buf, sizeof buf, "%lldKB", v);
  else if (v / 1024 < 10000)
    std::snprintf(buf, sizeof buf, "%lldMB", v / 1024);
  else
    std::snprintf(buf, sizeof buf, "%lldGB", v / (1024 * 1024));
  qor::pstr_set(text, buf, 7);
}

bool L_FSTAT(const uint8_t* name) {
  nubex::detail::checkpoint();
  auto hp = qor::host_path(qor::trim(pstr(name)));
  std::error_code ec;
  return hp.ok() && qor::fs::is_regular_file(hp.path, ec);
}

bool FULLFNAME_CHECK(const uint8_t* name) {
  const std::string s = pstr(name);
  size_t i = 0;
  if (s.size() >= 2 && s[1] == ':') {
    char d = s[0];
    if (!((d >= 'A' && d <= 'Z') || (d >= 'a' && d <= 'z'))) return false;
    i = 2;
  }
  size_t component = 0;  // bytes of the name being read
  for (; i < s.size(); ++i) {
    auto c = static_cast<uint8_t>(s[i]);
    if (G_IS2BYTELEFT(c)) {
      if (i + 1 >= s.size()) return false;
      auto t = static_cast<uint8_t>(s[i + 1]);
      // The second byte may be 0x5C, so the pair is consumed here before the separator test below
      // could take it for a backslash.
      if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
      ++i;
      component += 2;
      continue;
    }
    if (c == '\\') {
      // A root is fine; an empty name between two separators is not.
      if (component == 0 && i > (s.size() >= 2 && s[1] == ':' ? 2u : 0u)) return false;
      component = 0;
      continue;
    }
    // The drive's colon was skipped above, so a colon found here is refused, as are wildcards.
    if (c < 0x20 || c == 0x7F || std::string_view("<>:\"/|?*").find(static_cast<char>(c)) != std::string_view::npos)
      return false;
    ++component;
  }
  // Refuses an empty or null name, a bare A: or A:\, and a path ending in a separator.
  if (component == 0) return false;
  char last = s.back();
  return last != '.' && last != ' ';
}

bool L_DEVPROTECT(const uint8_t* name) {
  std::string s(qor::trim(pstr(name)));
  char drive = s.size() >= 2 && s[1] == ':' ? s[0] : qor::current_drive();
  auto root = qor::Workspace::drive_root(drive);
  // A drive with no root, or whose root is missing, answers false, the same as a writable one.
  if (root.empty() || ::access(root.c_str(), F_OK) != 0) return false;
  return nubex::detail::drive_marked_protected(drive) || ::access(root.c_str(), W_OK) != 0;
}

bool DEVPROTECT(char drive) {
  // A length-prefixed text built by hand: length 2, then the letter and colon, with no zero byte
  // needed.
  const char name[3] = {2, drive, ':'};
  return L_DEVPROTECT(reinterpret_cast<const uint8_t*>(name));
}

int32_t MIN_DEV_REST_SIZE(char /*drive*/) { return 0; }

int32_t L_DEV_USE_REST_UNIT(const uint8_t* name) {
  std::string s(qor::trim(pstr(name)));
  char drive = s.size() >= 2 && s[1] == ':' ? s[0] : qor::current_drive();
  return DEV_USE_REST_UNIT(drive);
}

void FILECOPYSHARING(const uint8_t* source, const uint8_t* destination, int32_t* result) {
  // Files are read without locks here, so a file others hold open copies
  // as any other.
  FILECOPY(source, destination, result);
}

void MKDDIR(const uint8_t* name, int32_t* result) {
  nubex::detail::checkpoint();
  auto hp = qor::host_path(qor::trim(pstr(name)));
  std::error_code ec;
  int32_t r = 5;
  // create_directories makes missing parents too, but returns false when the folder already
  // exists; the second test turns that case into 0.
  if (hp.ok()) r = qor::fs::create_directories(hp.path, ec) || qor::fs::is_directory(hp.path, ec) ? 0 : 5;
  if (result) *result = r;
}

void DIRDEL(const uint8_t* name, int32_t* result) {
  nubex::detail::checkpoint();
  auto hp = qor::host_path(qor::trim(pstr(name)));
  std::error_code ec;
  // 2 stays when the name gives no host path or is not a folder; 5 means a root or a failed
  // removal, such as a folder with contents.
  int32_t r = 2;
  // Only an empty folder is removed, never a drive's root.
  std::string s(qor::trim(pstr(name)));
  char drive = s.size() >= 2 && s[1] == ':' ? s[0] : qor::current_drive();
  auto root = qor::Workspace::drive_root(drive);
  if (hp.ok() && qor::fs::is_directory(hp.path, ec)) {
    // Compares the folders themselves, not their spelling, so a root reached by another path is
    // still recognised.
    bool is_root = qor::fs::equivalent(hp.path, root, ec);
    r = !is_root && qor::fs::remove(hp.path, ec) ? 0 : 5;
  }
  if (result) *result = r;
}

}  // extern "C"

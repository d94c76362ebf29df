// User-defined character codes for pattern numbers of pattern files.
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4tokuji/y4tokuji.h"

namespace {

// Hands out user-defined character codes to pairs of file key and pattern number, and finds them
// again in both directions. Opening or loading a file only stores its key; the codes are created
// when TOKUJI_SET or GET_PKG_TOKUJI_CODE first asks for a pattern. The two maps mirror each other
// and must change together. The exported and qor::tokuji functions take the mutex, which is not
// recursive, so the helpers below them expect it held and must not lock it again.
struct State {
  std::mutex mu;
  std::map<std::pair<std::string, int32_t>, uint16_t> codes;
  std::map<uint16_t, std::pair<std::string, int32_t>> patterns;  // the other way round
  uint16_t next = 0xF540;
  std::string open_file, package;
};

State& st() {
  // Never deleted, so the state stays usable while other static objects are destroyed at exit.
  static State* s = new State;
  return *s;
}

constexpr uint16_t kLast = 0xF9FC;

// File name without drive and folders, upper case: the key of a file.
std::string key_of(std::string_view path) {
  size_t cut = 0;
  for (char sep : {':', '\\', '/'}) {
    size_t p = qor::rfind_single(path, sep);
    // The rightmost separator of any sort wins: "A:CADGAIJI.PAT" is cut at 2.
    if (p != std::string_view::npos && p + 1 > cut) cut = p + 1;
  }
  return qor::upper_sjis(path.substr(cut));
}

uint16_t advance(uint16_t c) {
  uint8_t lo = c & 0xFF;
  // Second bytes run from 0x40 to 0xFC without 0x7F: 0xF57E is followed by 0xF580, and 0xF5FC by
  // 0xF640.
  if (lo == 0xFC) return static_cast<uint16_t>(((c >> 8) + 1) << 8 | 0x40);
  if (lo == 0x7E) return static_cast<uint16_t>(c + 2);
  return static_cast<uint16_t>(c + 1);
}

uint16_t code_for(const std::string& file, int32_t number) {
  State& s = st();
  auto k = std::make_pair(file, number);
  auto it = s.codes.find(k);
  if (it != s.codes.end()) return it->second;
  // Tested after the lookup, so patterns that already have a code still get it once next has moved
  // past kLast.
  if (s.next > kLast) return 0;  // the user area is used up
  uint16_t c = s.next;
  s.next = advance(c);
  s.codes[k] = c;
  s.patterns[c] = k;
  return c;
}

int32_t hand_out(const std::string& file, int32_t first, void* buffer, int32_t count) {
  if (file.empty() || !buffer || count <= 0) return 0;
  auto* b = static_cast<uint8_t*>(buffer);
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    uint16_t c = code_for(file, first + i);
    // Stops at the first pattern without a code, so the result can be less than count and the rest
    // of the buffer stays untouched.
    if (!c) break;
    b[2 * i] = static_cast<uint8_t>(c >> 8);
    b[2 * i + 1] = static_cast<uint8_t>(c & 0xFF);
    ++n;
  }
  return n;
}

int32_t open_named(const uint8_t* file, std::string& slot, const char* prefix) {
  if (!file) return 1;
  std::string_view name = qor::pstr_view(file);
  // The key is stored before the file is looked for, so a missing file still gets codes. A null
  // name leaves the slot as it was.
  slot = prefix + key_of(name);
  qor::HostPath hp = qor::host_path(name);
  std::error_code ec;
  return hp.ok() && std::filesystem::is_regular_file(hp.path, ec) ? 0 : 1;
}

}  // namespace

extern "C" {

int32_t TOKUJI_OPEN(const uint8_t* file) {
  std::lock_guard l(st().mu);
  return open_named(file, st().open_file, "");
}

int32_t TOKUJI_SET(int32_t first, void* buffer, int32_t count) {
  std::lock_guard l(st().mu);
  return hand_out(st().open_file, first, buffer, count);
}

int32_t TOKUJI_CHG_PAT_FILE(const uint8_t* file) {
  std::lock_guard l(st().mu);
  return open_named(file, st().open_file, "");
}

void TOKUJI_CLOSE(void) {
  std::lock_guard l(st().mu);
  // Only the open name goes; codes already handed out and the loaded package remain.
  st().open_file.clear();
}

int32_t PKG_TOKUJI_LOAD(const uint8_t* file) {
  std::lock_guard l(st().mu);
  return open_named(file, st().package, "PACKAGE ");
}

int32_t GET_PKG_TOKUJI_CODE(int32_t first, void* buffer, int32_t count) {
  std::lock_guard l(st().mu);
  return hand_out(st().package, first, buffer, count);
}

}  // extern "C"

namespace qor::tokuji {

void reset() {
  std::lock_guard l(st().mu);
  st().codes.clear();
  st().patterns.clear();
  // Numbering starts over, so codes from before the reset will be given to new patterns.
  st().next = 0xF540;
  st().open_file.clear();
  st().package.clear();
}

uint16_t code_of(const std::string& file, int32_t number) {
  std::lock_guard l(st().mu);
  // Only looks up and never hands out a code. A package is found under "PACKAGE " and its bare
  // file name.
  auto it = st().codes.find({key_of(file), number});
  return it == st().codes.end() ? 0 : it->second;
}

bool pattern_of(uint16_t code, std::string* file, int32_t* number) {
  std::lock_guard l(st().mu);
  auto it = st().patterns.find(code);
  if (it == st().patterns.end()) return false;
  if (file) *file = it->second.first;
  if (number) *number = it->second.second;
  return true;
}

}  // namespace qor::tokuji

// The names of one result set: the base name kept in "SEIKA_DB.CTL" (or
// "SEIKAWRK"), the names of every file of the set made from it, and the
// deletion of files.
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <string>
#include <string_view>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "seikaset/seikaset.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr const char* kControl = "SEIKA_DB.CTL";
constexpr const char* kDefault = "SEIKAWRK";
constexpr size_t kNameMax = 80;

// SEIKA_DB_LNK refreshes both strings, and the GET_ and MKF_ functions read them without opening
// the control file. A base stored by DEF_SEIKA_FNAME therefore shows up in the file names only
// after the next SEIKA_DB_LNK.
std::string seika_base = kDefault;
std::string layout_name = std::string(kDefault) + ".ZTL";

// True when a base name stays on the current drive and inside its folders:
// an optional drive that is the current one, then a name that the path
// layer takes as a name from data (no "..", no second drive or root).
bool base_name_ok(std::string_view name) {
  if (name.empty()) return false;
  char drive = qor::current_drive();
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    if (std::toupper(static_cast<unsigned char>(name[0])) != std::toupper(static_cast<unsigned char>(drive)))
      return false;
    // The drive and the leading separators come off first, so that the rest is checked relative to
    // the root of the drive: with C current, "C:\WORK\A" is checked as "WORK\A", and "C:\" leaves
    // nothing and is refused.
    name.remove_prefix(2);
  }
  while (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.remove_prefix(1);
  if (name.empty()) return false;
  qor::fs::path root = qor::Workspace::drive_root(drive);
  if (root.empty()) root = "/";
  return qor::host_path_in(root, name).ok();
}

// The trip through a length-prefixed buffer (one length byte, then up to 80 bytes) cuts a name the
// way callers will get it.
std::string cut80(std::string_view s) {
  uint8_t b[kNameMax + 1] = {};
  qor::pstr_set(b, s, kNameMax);
  return std::string(qor::pstr_view(b));
}

void put(uint8_t* name80, const std::string& s) { qor::pstr_set(name80, s, kNameMax); }

// Pads, never cuts: 7 gives "07", 12 gives "12", 123 stays "123".
std::string two_digits(int32_t n) {
  std::string d = std::to_string(n);
  return n >= 0 && n < 10 ? "0" + d : d;
}

bool exists(const std::string& name) { return L_FSTAT(qor::PStr(name).raw()); }

}  // namespace

extern "C" int32_t REP_SEIKA_FNAME(uint8_t* name80) {
  qor::HostPath ctl = qor::host_path(kControl);
  std::string line;
  // Tells a missing control file (default name, result 0) from one whose first line is no usable
  // name, an empty file included (default name, result 1).
  bool have = false;
  if (ctl.ok()) {
    std::ifstream in(ctl.path, std::ios::binary);
    if (in) {
      have = true;
      char buf[256];
      // A file shorter than the buffer ends this read early; gcount() still gives the bytes that
      // arrived.
      in.read(buf, sizeof buf);
      std::string_view text(buf, static_cast<size_t>(in.gcount()));
      line = std::string(text.substr(0, text.find_first_of("\r\n")));
    }
  }
  if (!have) {
    put(name80, kDefault);
    return 0;
  }
  line = cut80(line);
  if (!base_name_ok(line)) {
    put(name80, kDefault);
    return 1;
  }
  put(name80, line);
  return 0;
}

// Returns 1 when the name or the control path is refused and 5 when the write fails. The check is
// the one REP_SEIKA_FNAME applies on reading.
extern "C" int32_t DEF_SEIKA_FNAME(const uint8_t* name) {
  std::string s = cut80(qor::pstr_view(name));
  if (!base_name_ok(s)) return 1;
  qor::HostPath ctl = qor::host_path(kControl);
  if (!ctl.ok()) return 1;
  s += "\r\n";
  return qor::replace_whole(ctl.path, s, ".new") ? 0 : 5;
}

extern "C" void DEL_SEIKA_FNAME() {
  if (exists(kControl)) FILEDEL(qor::PStr(kControl).raw());
}

// The result of REP_SEIKA_FNAME can be ignored, since it fills in the default name when it returns
// 1.
extern "C" void SEIKA_DB_LNK() {
  uint8_t b[kNameMax + 1] = {};
  REP_SEIKA_FNAME(b);
  seika_base = std::string(qor::pstr_view(b));
  layout_name = cut80(seika_base + ".ZTL");
}

extern "C" void GET_SEIKA_BASE(uint8_t* name80) { put(name80, seika_base); }
extern "C" void GET_SEIKA_LAYOUT(uint8_t* name80) { put(name80, layout_name); }

extern "C" void MKF_KYUSEKI_LAYNM(uint8_t* name80) { put(name80, seika_base + ".QLY"); }

extern "C" void MKF_KYUSEKI_NAME(int32_t n, uint8_t* name80) {
  put(name80, seika_base + ".KH" + std::to_string(n));
}

extern "C" void MKF_ZUSIKI_NAME(int32_t n, uint8_t* name80) { put(name80, seika_base + ".Z" + two_digits(n)); }

extern "C" void MKF_KAKSZI_NAME(int32_t n, uint8_t* name80) { put(name80, seika_base + ".Y" + two_digits(n)); }

// Page 2 with n 5 gives base + ".B05".
extern "C" void MKF_TERGET_NAME(int32_t n, int32_t page, uint8_t* name80) {
  put(name80, seika_base + "." + static_cast<char>('A' + page - 1) + two_digits(n));
}

// More than a query: without the layout file the control file is deleted too, so the next
// SEIKA_DB_LNK falls back to the default base. The base in memory stays as it is.
extern "C" bool ZUKAKU_FNAME_EXIST() {
  if (exists(layout_name)) return true;
  DEL_SEIKA_FNAME();
  return false;
}

extern "C" void FILE_ERASE(const uint8_t* name) {
  if (L_FSTAT(name)) FILEDEL(name);
}

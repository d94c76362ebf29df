// Default binder folders of the cabinet frames, from the workspace settings.
#include "y4cfrmsv/y4cfrmsv.h"

#include <string>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "y4cmndlg/y4cmndlg.h"
#include "y4conlib/y4conlib.h"

namespace {

// Asked for only after Workspace::is_open() has answered true; the callers check that first and
// otherwise use their defaults.
qor::fs::path settings_file() { return qor::Workspace::settings_dir() / "cfrmsv.ini"; }

// Changes a to z only. Other characters pass through, which is why split_destination still tests
// for A to Z afterwards.
char upper_drive(char d) { return (d >= 'a' && d <= 'z') ? static_cast<char>(d - 'a' + 'A') : d; }

// A folder without "\" at its ends.
std::string_view strip_yen(std::string_view v) {
  while (!v.empty() && v.front() == '\\') v.remove_prefix(1);
  while (!v.empty() && qor::rfind_single(v, '\\') == v.size() - 1) v.remove_suffix(1);
  return v;
}

// "B:\FOLDER\" -> drive B, folder "FOLDER" (no "\" at its ends).
bool split_destination(std::string_view path, char& drive, std::string& folder) {
  // `drive` and `folder` are set only on success. "B:OUT" and "B:\OUT\" both give the folder
  // "OUT", and "B:\" gives an empty one, the root.
  path = qor::trim(path);
  if (path.size() < 2 || path[1] != ':') return false;
  const char d = upper_drive(path[0]);
  if (d < 'A' || d > 'Z') return false;
  std::string_view rest = strip_yen(path.substr(2));
  // A longer folder is refused rather than cut, since a cut path would name a different folder.
  if (rest.size() > 80) return false;
  drive = d;
  folder = std::string(rest);
  return true;
}

void current_of(int32_t kind, char& drive, std::string& folder) {
  std::string cur;
  if (qor::Workspace::is_open()) cur = qor::ini::get_or(settings_file(), "CURRENT", std::to_string(kind), "");
  // An entry that is missing or cannot be split, or a workspace that is not open, leads to the
  // default below.
  if (split_destination(cur, drive, folder)) return;
  drive = 'B';
  // One length byte and up to 80 bytes of text.
  uint8_t name[81] = {};
  GETFRAMEDEFAULTNAME(kind, drive, name);
  folder = std::string(qor::pstr_view(name));
}

}  // namespace

extern "C" {

void GETFRAMEDEFAULTNAME(int32_t kind, char /*drive*/, uint8_t* name80) {
  std::string name;
  if (qor::Workspace::is_open()) name = qor::ini::get_or(settings_file(), "DEFAULT", std::to_string(kind), "");
  qor::pstr_set(name80, strip_yen(qor::trim(name)), 80);
}

void CFRM_INIT(void) {}
void CFRM_TERM(void) {}

void CFRM_CUR_GET2(int32_t kind, int32_t size, char* drive, uint8_t* folder) {
  char d = 'B';
  std::string f;
  current_of(kind, d, f);
  if (drive) *drive = d;
  // A size of 1 or less leaves room for the length byte only, so the folder comes back empty; 81
  // gives the full 80.
  size_t cap = size > 1 ? static_cast<size_t>(size - 1) : 0;
  if (cap > 80) cap = 80;
  if (folder) qor::pstr_set(folder, f, cap);
}

bool CFRM_SEL(int32_t /*mode*/, int32_t kind, char* drive, uint8_t* folder) {
  char d = 'B';
  std::string f;
  current_of(kind, d, f);
  std::string shown = std::string(1, d) + ":\\" + f;
  CCB ccb{};
  const qor::PStr title("書き出し先の選択");
  constexpr int32_t kShown = 60;
  CON_OPEN(&ccb, kShown + 2, 1);
  DSP_TITLE(&ccb, title.raw());
  bool chosen = false;
  // Each refused entry comes back here, and the field is filled again with the current destination
  // instead of the rejected text.
  for (;;) {
    // The field starts from the current destination; Enter alone keeps it.
    uint8_t text[256] = {};
    qor::pstr_set(text, shown);
    // Room for "B:\" and 80 bytes of folder. It is passed by address, so it is set afresh on each
    // pass.
    int32_t length = 83;
    CON_LOCATE(&ccb, 0, 0);
    GET_STRING_SCROOL(&ccb, kShown, &length, text);
    const int32_t code = CON_RTN(&ccb);
    // Code 7 leaves without a choice, 0, 5 and 8 take the text, and other codes show the field
    // again.
    if (code == 7) break;
    if (code != 0 && code != 5 && code != 8) continue;
    char nd = 0;
    std::string nf;
    if (!split_destination(qor::pstr_view(text), nd, nf)) {
      BUZZER(&ccb);
      continue;
    }
    // A destination that cannot be kept as the current one is refused as
    // a wrong path is: later asks for the current one would answer another.
    const std::string value = std::string(1, nd) + ":\\" + nf;
    // Without an open workspace nothing is written, and the choice is only handed to the caller.
    if (qor::Workspace::is_open() &&
        !qor::ini::write_string(settings_file(), "CURRENT", std::to_string(kind).c_str(), value.c_str())) {
      BUZZER(&ccb);
      continue;
    }
    d = nd;
    f = nf;
    chosen = true;
    break;
  }
  CON_CLOSE(&ccb);
  if (!chosen) return false;
  if (drive) *drive = d;
  if (folder) qor::pstr_set(folder, f, 80);
  return true;
}

int32_t CFRM_DRV_KND(char drive) {
  if (!qor::Workspace::is_open()) return 1;
  // The key is the capital letter, so 'b' and 'B' find the same entry.
  const char key[2] = {upper_drive(drive), 0};
  return qor::ini::get_int(settings_file(), "KIND", key, 1);
}

void CFRM_DRV_NAM(char drive, uint8_t* name) {
  const char key[2] = {upper_drive(drive), 0};
  std::string n;
  if (qor::Workspace::is_open()) n = qor::ini::get_or(settings_file(), "NAME", key, "");
  // An entry of blanks counts as missing: drive 'b' is then named "B:".
  if (qor::trim(n).empty()) n = std::string(1, key[0]) + ":";
  if (name) qor::pstr_set(name, n, 20);
}

// Without an open workspace the kind is 1, so the answer is false.
bool DRIVE_FD(char drive) { return CFRM_DRV_KND(drive) == 0; }

void CFRM_LASTPATH(const uint8_t* path, int32_t width, uint8_t* out) { CUTCABINETPATH(path, width, out); }

}  // extern "C"

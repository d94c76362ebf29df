// The common file dialogs as modal console windows.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "qcore/text.h"
#include "y4cmndlg/y4cmndlg.h"
#include "y4conlib/y4conlib.h"

namespace {

constexpr int kColumns = 52;
constexpr int kFieldAt = 5;  // the name field's column
constexpr int kMaxKinds = 16;
// With at most 16 kinds the codes run from -9000 down to -9015, well apart from the ending codes
// 0, 5, 7 and 8 tested in the dialog.
constexpr int32_t kKindCode = -9000;  // a click on file kind i answers kKindCode - i

struct Kind {
  std::string name, pattern;
};

// "name|pattern|name|pattern", a leading "|" skipped.
std::vector<Kind> kinds_of(std::string_view filter) {
  if (!filter.empty() && filter.front() == '|') filter.remove_prefix(1);
  std::vector<std::string> parts;
  while (!filter.empty()) {
    // When no bar is left, find gives npos; the minimum turns that into the remaining length, so
    // the last part is taken whole and remove_prefix stays within the text.
    size_t bar = std::min(filter.find('|'), filter.size());
    parts.emplace_back(filter.substr(0, bar));
    filter.remove_prefix(std::min(bar + 1, filter.size()));
  }
  std::vector<Kind> out;
  // Parts are taken in pairs: "A|*.a|B" gives A with "*.a" and B with an empty pattern. Kinds
  // after the sixteenth are dropped.
  for (size_t i = 0; i < parts.size() && int(out.size()) < kMaxKinds; i += 2)
    out.push_back({parts[i], i + 1 < parts.size() ? parts[i + 1] : std::string()});
  return out;
}

void show(CCB* ccb, int line, std::string_view text) {
  // The window's width, blank padded, never half a double-byte character.
  char row[kColumns];
  qor::put_fixed(row, sizeof row, text);
  CON_LOCATE(ccb, line, 0);
  DSP_STRING(ccb, kColumns, row);
}

// True when the text ends with a "\" of its own (not the second byte of a
// double-byte character).
bool ends_with_separator(std::string_view s) {
  // The scan has to run from the start, since the last byte alone cannot tell a "\" from a trail
  // byte. For "D:\表" the flag is set at the root, then cleared at the lead byte, whose 0x5C trail
  // is skipped, so the answer is false.
  bool sep = false;
  for (size_t i = 0; i < s.size(); ++i) {
    sep = s[i] == '\\';
    if (qor::is_lead(static_cast<uint8_t>(s[i])) && i + 1 < s.size()) {
      sep = false;
      ++i;
    }
  }
  return sep;
}

// The chosen name as a full path: a name without drive and root lies in the
// folder shown; a root without drive takes the folder's drive.
std::string full_path(std::string_view folder, std::string_view name) {
  if (name.size() >= 2 && name[1] == ':') return std::string(name);
  // Reading the first byte needs a name that is not empty; the dialog calls this only when the
  // length is above 0.
  if (name[0] == '\\' || name[0] == '/') {
    if (folder.size() >= 2 && folder[1] == ':') return std::string(folder.substr(0, 2)) + std::string(name);
    return std::string(name);
  }
  std::string f(folder);
  // "D:\LAYSET" gets a separator, while "D:\" already has one. A bare "D:" is joined as it stands,
  // so "A.001" becomes "D:A.001".
  if (!f.empty() && !ends_with_separator(f) && f.back() != ':') f += '\\';
  return f + std::string(name);
}

void dialog(const uint8_t* title, const uint8_t* filter, const uint8_t* folder, DC_DLGCALLBACK callback,
            uint8_t* path, int32_t* answer) {
  // Set first, so that each way out without a choice, a null path included, reports -1.
  if (answer != nullptr) *answer = -1;
  if (path == nullptr) return;
  const std::string dir(folder != nullptr ? qor::pstr_view(folder) : std::string_view());
  const std::vector<Kind> kinds = kinds_of(filter != nullptr ? qor::pstr_view(filter) : std::string_view());
  const int rows = static_cast<int>(kinds.size());

  CCB ccb{};
  // One row for each kind, then the folder row and the name row.
  CON_OPEN(&ccb, kColumns, rows + 2);
  if (title != nullptr && title[0] != 0) DSP_TITLE(&ccb, title);
  int16_t group = 0;
  if (callback != nullptr) GET_HITBOX_ID(&ccb, &group);
  for (int i = 0; i < rows; ++i) {
    show(&ccb, i, kinds[size_t(i)].name + " (" + kinds[size_t(i)].pattern + ")");
    // The box spans the whole row, so a click at any column of it ends the input with this kind's
    // code.
    if (callback != nullptr) SET_HIT_LIST(&ccb, group, i, 0, i, kColumns - 1, nullptr, kKindCode - i);
  }
  if (callback != nullptr) HIT_BOX_AWAKE(&ccb, group);
  uint8_t shown_dir[256];
  // The shortened folder is for display only; the choice is built from the full text in dir.
  CUTCABINETPATH(folder, kColumns - kFieldAt, shown_dir);
  show(&ccb, rows, "場所:" + std::string(qor::pstr_view(shown_dir)));
  // The field edits a copy. The caller's path is written only once a choice is accepted, which is
  // what leaves it unchanged on a cancel.
  qor::PStr name(qor::pstr_view(path));
  for (;;) {
    show(&ccb, rows + 1, "名前:" + name.str());
    CON_LOCATE(&ccb, rows + 1, kFieldAt);
    int32_t length = 255;
    GET_STRING_SCROOL(&ccb, kColumns - kFieldAt, &length, name.raw());
    const int32_t code = CON_RTN(&ccb);
    if (code == 7) break;
    if (code == 0 || code == 5 || code == 8) {
      std::string chosen = name.len > 0 ? full_path(dir, name.view()) : std::string();
      // 255 is the most a length byte can hold. An empty name gives an empty choice and is refused
      // in the same way.
      if (chosen.empty() || chosen.size() > 255) {
        BUZZER(&ccb);
        continue;
      }
      qor::pstr_set(path, chosen);
      if (answer != nullptr) *answer = 0;
      break;
    }
    // Code -9001 gives kind 1; an unrelated code such as 4 gives a negative number and is ignored.
    // The 64-bit subtraction keeps a large positive code from overflowing.
    const int64_t kind = int64_t(kKindCode) - code;
    if (callback != nullptr && kind >= 0 && kind < rows) callback(0, static_cast<int32_t>(kind), 0);
  }
  // Both the cancel and the choice leave the loop by break, so the boxes and the window are
  // released here in either case.
  if (callback != nullptr) HIT_BOX_ALLKILL(&ccb);
  CON_CLOSE(&ccb);
}

}  // namespace

extern "C" {

void DC_FILEOPENDIALOG_EX(const uint8_t* title, const uint8_t* filter, const uint8_t* folder, uint8_t* path,
                          int32_t* err) {
  dialog(title, filter, folder, nullptr, path, err);
}

void DC_FILECLOSEDIALOG_EX(const uint8_t* title, const uint8_t* filter, const uint8_t* folder, uint8_t* path,
                           int32_t* err) {
  // Saving differs from opening only in its entry point: the name is not looked up on disk and
  // nothing is written here.
  dialog(title, filter, folder, nullptr, path, err);
}

void DC_FILEOPENDIALOG_EX2(const uint8_t* title, const uint8_t* filter, const uint8_t* folder,
                           DC_DLGCALLBACK callback, uint8_t* path, int32_t* answer) {
  dialog(title, filter, folder, callback, path, answer);
}

}  // extern "C"

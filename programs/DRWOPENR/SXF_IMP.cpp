// The SXF import hand-off: the name of the converted drawing file, the
// converter run with its progress message, and the conversion log shown
// through the log viewer.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "drwopenr.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "routes.h"
#include "taskwin/taskwin.h"
#include "y4conlib/y4conlib.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/y4nubexd.h"
#include "y4squeez/prm_cpy.h"

namespace {

constexpr const char* kLogName = "SXFIMPRT.LOG";
constexpr int kMaxNumber = 99;

std::string converter_folder() {
  uint8_t folder[256] = {};
  DRIVETESTDIRECTORY(44, folder);
  return std::string(qor::pstr_view(folder));
}

// A zero byte also counts as replaced, because strchr finds the end of its list for it.
bool replaced(uint8_t c) { return c == ' ' || c == '"' || std::strchr("*+,/;<=>?[]|", c); }

// A one-window message of lines split at zero bytes, centred in the main
// window; it stays open until closed.
void SHOW_PROGRESS_MESSAGE(CCB* ccb, const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t z = text.find('\0', start);
    std::string l = text.substr(start, z == std::string::npos ? std::string::npos : z - start);
    l.resize(qor::safe_cut(l, 80));
    lines.push_back(l);
    if (z == std::string::npos) break;
    start = z + 1;
  }
  int32_t width = 0;
  for (const auto& l : lines) width = std::max(width, int32_t(l.size()));
  // An odd width is rounded up to the next even one.
  width += width % 2;
  int32_t main_lines = 25, main_columns = 80;
  GETMAINWINDOWLINECOLM(&main_lines, &main_columns);
  ConModeRec41 rec{};
  rec.head.move_mark = 1;
  // With 25 main lines and one line of text the base is (25 - 1) / 2 - 2 = 10; a width of 30 in 80
  // columns gives 25.
  rec.head.base1 = int16_t((main_lines - int32_t(lines.size())) / 2 - 2);
  rec.head.base2 = int16_t((main_columns - width) / 2);
  rec.head.columns = int16_t(width);
  rec.head.lines = int16_t(lines.size());
  CON_OPEN_MODE_SET(ccb, &rec.head);
  CON_ATTR(ccb, 1);
  CON_COLOR(ccb, 4);
  for (size_t i = 0; i < lines.size(); ++i) {
    CON_LOCATE(ccb, int32_t(i), 0);
    DSP_STRING(ccb, int32_t(lines[i].size()), lines[i].data());
  }
  // The window is left open here, so the caller must pass the same `ccb` to
  // CLOSE_PROGRESS_MESSAGE.
  CON_ATTR(ccb, 0);
}

void CLOSE_PROGRESS_MESSAGE(CCB* ccb) { CON_CLOSE(ccb); }

}  // namespace

extern "C" {

// Builds work folder + cleaned base name + number and takes the first name with no file: "PLAN
// A.sfc" gives PLAN_A.001, or PLAN_A.002 when that exists. `target` needs 256 bytes and is left
// untouched when false is returned.
bool MAKE_SXF_TARGET_NAME(const char* sxf_file, char* target) {
  uint8_t name[256] = {}, ext[256] = {};
  const qor::PStr file(sxf_file);
  G_GET_FILENAME(file.raw(), name);
  G_GET_FILEEXT(file.raw(), ext);
  std::string base(qor::pstr_view(name));
  const std::string dot_ext = "." + std::string(qor::pstr_view(ext));
  // The extension is removed only when the name really ends in it, so a name without one keeps all
  // its characters.
  if (base.size() >= dot_ext.size() && base.compare(base.size() - dot_ext.size(), dot_ext.size(), dot_ext) == 0)
    base.resize(base.size() - dot_ext.size());
  // Cutting and trimming come before the replacement below; otherwise trailing blanks would turn
  // into underscores.
  qor::PStr cut(base);
  G_STRCUT(cut.raw(), 8);
  base = cut.str();
  while (!base.empty() && base.back() == ' ') base.pop_back();
  std::string safe;
  for (size_t i = 0; i < base.size(); ++i) {
    const auto c = static_cast<uint8_t>(base[i]);
    // A two-byte character is copied whole, so its second byte is never tested as a sign to
    // replace.
    if (qor::is_lead(c, qor::LeadSet::Wide)) {
      if (i + 1 < base.size()) safe += base.substr(i, 2);
      ++i;  // a lead byte in the last place is dropped
    } else {
      safe += replaced(c) ? '_' : char(c);
    }
  }
  char folder[81] = {};
  GET_WORK_FOLDER(folder);
  for (int n = 1; n <= kMaxNumber; ++n) {
    std::string number = std::to_string(n);
    // 7 becomes "007". Numbers up to 99 keep a leading zero, which gives the ".0" that
    // CHECK_OPENABLE requires in the name of the converted file.
    number.insert(0, 3 - number.size(), '0');
    const std::string candidate = std::string(folder) + safe + "." + number;
    if (!drwopenr::file_exists(candidate)) {
      std::memcpy(target, candidate.c_str(), std::min<size_t>(candidate.size(), 255) + 1);
      target[std::min<size_t>(candidate.size(), 255)] = 0;
      return true;
    }
  }
  return false;
}

// A missing key yields the default "0" and no log; a key present with an empty value counts as
// yes, like "1".
bool SHOW_LOG_WANTED(void) {
  uint8_t section[256], key[256], def[256], value[256] = {}, file[256];
  qor::pstr_set(section, "SXF_LOG");
  qor::pstr_set(key, "DISP_LOG");
  qor::pstr_set(def, "0");
  qor::pstr_set(file, converter_folder() + "SXFIMPRT.INI");
  W32SGETPRIVATEPROFILESTRING(section, key, def, value, 256, file);
  const std::string v(qor::pstr_view(value));
  return v.empty() || v == "1";
}

void SHOW_SXF_LOG(const char* sxf_file, const char* log_name) {
  int32_t handle = 0;
  const qor::PStr log(log_name);
  // When the log cannot be opened for appending, only the section naming the source file is
  // skipped; the viewer still runs.
  if (PAS_APPEND(&handle, log.raw()) == 0) {
    const std::string section = std::string("[FILE]\r\nSXFFILE=") + sxf_file + "\r\n";
    PAS_WRITE(handle, section.data(), int32_t(section.size()));
    PAS_CLOSE(handle);
  }
  uint8_t info[120] = {};
  GET_WINDOW_INFO(info);
  drwopenr::RUN_AND_WAIT({converter_folder() + "Y4SXFLOG.EXE", std::to_string(qor::ld_i32(info + 116)),
                          log_name, "0"});
}

// Returns the converter's result, 0 for success. `path` is empty only when no name was free; after
// a failed run it still holds the target name, and open_path uses it to delete the converted file
// in either case.
int32_t SXF_IMPORT(const char* sxf_file, char* path) {
  if (!MAKE_SXF_TARGET_NAME(sxf_file, path)) {
    CONFIRM_BOX("図番1～99までのファイルが存在する為変換できません。", 0);
    path[0] = 0;
    return -1;
  }
  CCB ccb{};
  SHOW_PROGRESS_MESSAGE(&ccb, "SXFファイル読み込み中...");
  const std::string folder = converter_folder();
  // The converter gets the same settings file that SHOW_LOG_WANTED reads and the same log name
  // that SHOW_SXF_LOG appends to, so these must change together.
  const int32_t result = drwopenr::RUN_AND_WAIT({folder + "SXFIMPRT.EXE", sxf_file, path,
                                                 "-p" + folder + "SXFIMPRT.INI",
                                                 std::string("-l") + kLogName, "-NT"});
  CLOSE_PROGRESS_MESSAGE(&ccb);
  // A failed conversion shows the log whatever the setting says; the setting decides only after a
  // success.
  if (result != 0 || SHOW_LOG_WANTED()) SHOW_SXF_LOG(sxf_file, kLogName);
  return result;
}

}  // extern "C"

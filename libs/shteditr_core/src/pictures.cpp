// Inserted pictures: insertion and sizing, the picture-size command, the
// cabinet's selection and the drawing viewer.
#include "shteditr_core/pictures.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>

#include "progrunner/progrunner.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "shteditr_core/support.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/y4shtgfx.h"

namespace shted {

namespace {

// Lower-cases ASCII letters and steps over the second byte of a double-byte character. In code
// page 932 that byte can have the value of an ASCII capital, so changing it would turn the
// character into another one.
std::string lower_ascii(const std::string& s) {
  std::string out = s;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<uint8_t>(out[i]);
    if (qor::is_lead(c) && i + 1 < out.size()) ++i;
    else if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c + 32);
  }
  return out;
}

// Up to `max` bytes of `s` without blanks and dots, ASCII letters in upper
// case, never half a double-byte character.
std::string short_part(std::string_view s, size_t max) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<uint8_t>(s[i]);
    const size_t n = qor::is_lead(c) && i + 1 < s.size() ? 2 : 1;
    // Stops before a character that no longer fits, so with max 6 and five bytes already taken, a
    // double-byte character is left out whole and the result stays at five bytes.
    if (out.size() + n > max) break;
    if (n == 1 && (c == ' ' || c == '.')) {
      ++i;
      continue;
    }
    out.append(s.substr(i, n));
    i += n;
  }
  return qor::upper_sjis(out);
}

// True for one to eight bytes before the first dot and at most three after it, with no second dot
// and no blank. Sizes count bytes, so four double-byte characters fill the base. ".bmp" fails
// because its base is empty.
bool fits_8_3(std::string_view name) {
  const size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  return !base.empty() && base.size() <= 8 && ext.size() <= 3 && ext.find('.') == std::string_view::npos &&
         name.find(' ') == std::string_view::npos;
}

// Gives the paper size less its margins, plus the left and top margins that ResizePicture needs.
// The return value is the status of CdaGetDocInf.
int32_t printable_margins(CdaDoc* doc, int32_t& area_w, int32_t& area_h, int32_t& margin_left, int32_t& margin_top) {
  CdaDocInf inf{};
  const int32_t r = CdaGetDocInf(doc, &inf);
  area_w = int32_t(inf.paper_width) - inf.margin_left - inf.margin_right;
  area_h = int32_t(inf.paper_height) - inf.margin_top - inf.margin_bottom;
  margin_left = inf.margin_left;
  margin_top = inf.margin_top;
  return r;
}

}  // namespace

// A name that already fits is only put in upper case. Otherwise up to six bytes of the base, "~1"
// and up to three bytes of the extension are joined: "holiday photo.jpeg" becomes "HOLIDA~1.JPE".
// The last dot divides the name, so "a.b.bmp" gives "AB~1.BMP".
std::string ShortFileName(const std::string& name) {
  if (fits_8_3(name)) return qor::upper_sjis(name);
  const size_t dot = qor::rfind_single(name, '.');
  const std::string base = short_part(std::string_view(name).substr(0, dot), 6);
  std::string out = (base.empty() ? std::string("PIC") : base) + "~1";
  if (dot != std::string::npos) {
    const std::string ext = short_part(std::string_view(name).substr(dot + 1), 3);
    if (!ext.empty()) out += "." + ext;
  }
  return out;
}

// A drawing is told by ".0" anywhere in the stored name, as in "PLAN.001". The scan is bounded by
// the array, so a name that fills it without a terminating zero is not read past its end.
bool IsDrawingPicture(const CdaInsFigureRec& rec) {
  return std::string_view(rec.name, strnlen(rec.name, sizeof rec.name)).find(".0") != std::string_view::npos;
}

// Sets the frame from the top left corner already in the record. It only shrinks: a 4000 by 3000
// picture in a 2000 by 2800 area gets the factor 0.5 and a frame of 2000 by 1500. The natural size
// keeps the unscaled values.
void FitPictureFrame(int32_t w, int32_t h, int32_t area_w, int32_t area_h, CdaInsFigureRec& rec) {
  rec.natural_width = w;
  rec.natural_height = h;
  rec.right = rec.left + w;
  rec.bottom = rec.top + h;
  // Leaves before the divisions below; the frame then carries the sizes as they came.
  if (w <= 0 || h <= 0) return;
  const double rx = double(area_w) / w, ry = double(area_h) / h;
  if (rx < 1 || ry < 1) {
    // The smaller ratio keeps the proportions and fits both directions. A negative area gives the
    // factor 0 rather than a mirrored frame.
    const double k = std::max(0.0, std::min(rx, ry));
    rec.right = rec.left + static_cast<int32_t>(w * k);
    rec.bottom = rec.top + static_cast<int32_t>(h * k);
  }
}

// Registers the picture under its lower-cased path, then loads the file to learn its size and
// writes the fitted frame back. Returns 0, 1 when registration fails, or 2 when the file can't be
// loaded; with 2 the entry stays registered with its provisional frame.
int32_t InsertPicture(CdaDoc* doc, GfxContext* gfx, UiPort& ui, const std::string& path, uint16_t& entry) {
  const std::string lower = lower_ascii(path);
  const std::string name = ShortFileName(prun::SplitPath(lower).second);
  CdaInsFigureRec rec{};
  // The record is zeroed above and one byte is held back, so the copied name stays terminated.
  std::memcpy(rec.name, name.data(), std::min(name.size(), sizeof rec.name - 1));
  rec.left = rec.top = 0;
  // A provisional frame, needed because the record is added before the picture's size is known.
  rec.right = rec.bottom = 100;
  rec.natural_width = rec.natural_height = 100;
  // Path buffers elsewhere in this code hold 256 bytes including the zero. The check stands before
  // the undo block opens, so this return leaves no block without its end.
  if (lower.size() > 255) {
    ShowErrorMessage(ui, "図形データの登録に失敗しました");
    return 1;
  }
  CdaUndoBlockStart(doc);
  int32_t result = 0;
  if (CdaAddInsFigure(doc, &rec, lower.c_str(), &entry) != 0) {
    ShowErrorMessage(ui, "図形データの登録に失敗しました");
    result = 1;
  } else {
    int32_t w = 0, h = 0;
    if (CDLoadGrpFile(gfx, lower.c_str(), &w, &h) != 0) {
      ShowErrorMessage(ui, "図形データの読み込みに失敗しました");
      result = 2;
    } else {
      int32_t area_w = 0, area_h = 0, ml = 0, mt = 0;
      printable_margins(doc, area_w, area_h, ml, mt);
      FitPictureFrame(w, h, area_w, area_h, rec);
      CdaPutInsFigure(doc, entry, &rec);
    }
  }
  CdaUndoBlockEnd(doc);
  return result;
}

// Keeps the top left corner and moves the other two edges; note that height comes before width.
int32_t ResizePicture(CdaDoc* doc, uint16_t entry, int32_t height, int32_t width) {
  CdaInsFigureRec rec{};
  char path[256] = {};
  if (const int32_t r = CdaGetInsFigure(doc, entry, &rec, path); r != 0) return r;
  int32_t area_w = 0, area_h = 0, ml = 0, mt = 0;
  printable_margins(doc, area_w, area_h, ml, mt);
  rec.bottom = rec.top + height;
  rec.right = rec.left + width;
  // Adding the margin turns a frame position into one on the paper. Only a frame wholly left of
  // the paper is brought back: with a margin of 100, left -500 and width 200, right is -300, and
  // the frame becomes 0 to 200. One that still reaches the paper stays.
  if (rec.left + ml < 0 && rec.right + ml < 0) {
    // The right edge must change first, since it needs the old left edge to keep the width.
    rec.right -= rec.left;
    rec.left = 0;
  }
  if (rec.top + mt < 0 && rec.bottom + mt < 0) {
    rec.bottom -= rec.top;
    rec.top = 0;
  }
  CdaUndoBlockStart(doc);
  const int32_t r = CdaPutInsFigure(doc, entry, &rec);
  CdaUndoBlockEnd(doc);
  return r;
}

// Starts the viewer on the picture's file and doesn't wait for it. An unreadable entry or a
// picture that is no drawing gives 0 as a successful start does; 1 means the program was not
// started.
int32_t OpenDrawing(CdaDoc* doc, uint16_t entry, ProcessRunner& runner) {
  CdaInsFigureRec rec{};
  char path[256] = {};
  if (CdaGetInsFigure(doc, entry, &rec, path) != 0 || !IsDrawingPicture(rec)) return 0;
  const std::string folder = WithSeparator(QorRegValue("QorSYS", "TESSARA", "C:\\TEMP\\"));
  const int32_t r = StartProgram(runner, folder + "SHELLHST.EXE", {std::string(path, strnlen(path, sizeof path))});
  // The record goes back unchanged, whether or not the viewer started.
  CdaPutInsFigure(doc, entry, &rec);
  return r == 0 ? 0 : 1;
}

CabinetSelector::~CabinetSelector() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

bool CabinetSelector::load() {
  // One attempt per object: a failed load is remembered and not repeated.
  if (tried_) return handle_ != nullptr;
  tried_ = true;
  // Y0CDG32C.DLL of the program folder, installed here under the name the
  // build gives it.
  std::string file = qor::program_file_in("A:\\", "Y0CDG32C.DLL");
  if (file.empty()) file = qor::program_file_in("A:\\", "liby0cdg32c.so");
  if (file.empty()) return false;
  handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) return false;
  open_ = reinterpret_cast<decltype(open_)>(::dlsym(handle_, "FileSelectDlgOpen"));
  stat_ = reinterpret_cast<decltype(stat_)>(::dlsym(handle_, "SetFileSelectDlgStat"));
  get_ = reinterpret_cast<decltype(get_)>(::dlsym(handle_, "GetSelectedFile"));
  close_ = reinterpret_cast<decltype(close_)>(::dlsym(handle_, "FileSelectDlgClose"));
  // All four functions are needed. If one is absent, the library is closed and the handle cleared,
  // so later calls report failure and the destructor doesn't close it a second time.
  if (open_ == nullptr || stat_ == nullptr || get_ == nullptr || close_ == nullptr) {
    ::dlclose(handle_);
    handle_ = nullptr;
  }
  return handle_ != nullptr;
}

// Builds the lines that CabinetSelect hands to the dialog. With drives "DE" and last folder
// "E:\PIC", D gets its root, E gets "E:\PIC", and the default drive is E.
std::vector<std::string> CabinetSelector::SettingLines() {
  if (!drives_built_) {
    drives_built_ = true;
    for (const char* value : {"INSTALL_NET_DRV", "INSTALL_DATA_DRV"}) {
      // Only the first character of each value counts as the drive letter; an empty value adds no
      // drive.
      const std::string v = QorRegValue("INSTALL_DRIVE", value, "");
      if (!v.empty()) drives_ += v[0];
    }
  }
  std::vector<std::string> lines{"USE_GENERAL_DRIVE  WITHIN  FLOPPY  REMOVABLE  DATA_CABINET"};
  // Before the first choice the first configured drive stands in. CabinetSelect later replaces
  // this with the folder of the chosen file.
  if (last_folder_.empty() && !drives_.empty()) last_folder_ = std::string(1, drives_[0]) + ":\\ ... 100";
  for (const char d : drives_)
    lines.push_back("DEFAULT_DIR " + (!last_folder_.empty() && d == last_folder_[0] ? last_folder_
                                                                                  : std::string(1, d) + ":\\ ... 100"));
  lines.push_back("DEFAULT_DRIVE " + last_folder_.substr(0, 1));
  lines.push_back("OPTICAL_ROOT_SELECT ON");
  lines.push_back("FOLDER_DSP_FILTER   {9,=,\"1*\"}||{9,=,\"2*\"}");
  lines.push_back("FILENAME_FILTER     *.BMP *.TIF *.JPG *.0* *.EMF *.WMF");
  lines.push_back("DLG_TITLE           ﾌｧｲﾙ選択");
  lines.push_back("OK_BUTTON_TEXT      選択");
  return lines;
}

// Opens the dialog, sends its settings, then asks for the file. `path` and the remembered folder
// change only when a file was chosen.
bool CabinetSelector::CabinetSelect(UiPort& ui, void* owner, std::string& path) {
  if (!load()) {
    ui.beep();
    ui.message_box("現在の環境にはｷｬﾋﾞﾈｯﾄが在りません", BoxKind::kWarning, Buttons::kOk);
    return false;
  }
  int32_t dialog = 0;
  if (open_(&dialog, owner, "...") != 0) return false;
  for (const std::string& line : SettingLines()) stat_(&dialog, line.c_str());
  char buffer[256] = {};
  bool chosen = false;
  if (get_(&dialog, buffer) == 0) {
    path.assign(buffer, strnlen(buffer, sizeof buffer));
    last_folder_ = prun::SplitPath(path).first;
    chosen = true;
  }
  // Runs for a choice and for a cancel alike; only a dialog that failed to open is not closed.
  close_(&dialog);
  return chosen;
}

}  // namespace shted

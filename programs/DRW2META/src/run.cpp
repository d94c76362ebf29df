// One run of the converter (run.h).
#include "run.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "dfaccess/dfaccess.h"
#include "files.h"
#include "painter.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/same_file.h"
#include "qcore/text.h"
#include "sheets.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4gdimet/y4gdimet.h"

namespace drw2meta {

namespace {

// The work files of a run, removed on every way out.
struct WorkFiles {
  std::string copy, meta;
  // Runs at each return from run that follows the declaration of the work object, so the failure
  // returns there need no clean-up of their own.
  ~WorkFiles() {
    remove_file(copy);
    remove_file(meta);
  }
};

// The text is built in code page 932 and converted just before output. The flush puts the line out
// before run starts the checker as a separate process.
void trace(const std::string& drawing) {
  std::string line = " CAD図面             [" + drawing + "]\n";
  std::fputs(qor::cp932_to_utf8(line).c_str(), stdout);
  std::fflush(stdout);
}

// Fills palette 0 from the pens and palette 1 from the paint colours. Pens count from 1 and
// palette entries from 0, so pen 1 goes to entry 0. A colour is packed with red lowest: 255, 128,
// 0 becomes 255 + 256 * 128 = 33023.
void palette(dfa_dbcb* cb) {
  int16_t n = db_get_penmode(cb);
  GDISETPALETTECOLORCNT(0, n);
  // With a count of 32767 the increment wraps to a negative number that still passes p <= n; the
  // test p > 0 ends the loop there.
  for (int16_t p = 1; p <= n && p > 0; ++p) {
    int16_t width = 0, colour = 0;
    uint8_t rgb[4] = {};
    if (!db_get_peninfo(cb, p, &width, &colour)) continue;
    if (!db_get_colorinfo(cb, colour, rgb)) continue;
    GDISETPALETTECOLOR(0, p - 1, uint32_t(rgb[0]) + 256u * rgb[1] + 65536u * rgb[2]);
  }
  GDISETPALETTECOLORCNT(1, 256);
  for (int16_t i = 0; i < 256; ++i) {
    uint8_t rgb[4] = {};
    // A paint colour that cannot be read is set to 0, black, whereas a pen without information is
    // passed over and its entry left unset.
    uint32_t c = db_get_paint_color(cb, i, rgb) ? uint32_t(rgb[0]) + 256u * rgb[1] + 65536u * rgb[2] : 0u;
    GDISETPALETTECOLOR(1, i, c);
  }
}

// The work folder is made when missing (an existing one is no error).
void make_folder_of(const std::string& file) {
  const size_t cut = qor::name_start(file);
  // A bare file name has no folder part, so there is nothing to make.
  if (cut == 0) return;
  qor::HostPath h = qor::host_path(file.substr(0, cut));
  // The error code keeps create_directories from throwing; its value is not looked at, and a
  // folder that could not be made shows up as a failed copy.
  std::error_code ec;
  if (h.ok()) qor::fs::create_directories(h.path, ec);
}

// A failure's line on standard error, in the terminal's encoding.
int failed(int code, const std::string& text) {
  std::fputs(qor::cp932_to_utf8("DRW2META: " + text + "\n").c_str(), stderr);
  return code;
}

// Millimetres to hundredths without the sign, so -12.34 gives 1234. A value over 2.0e9 would not
// fit the integer safely and gives 0; NaN fails that comparison and needs the test v != v.
int32_t rounded(double mm) {
  double v = round_half(std::fabs(mm) * 100.0);
  return v > 2.0e9 || v != v ? 0 : int32_t(v);
}

}  // namespace

// readlink adds no terminating zero, so the string is built from the returned length. If the link
// cannot be read, the checker is looked for in the current folder.
std::string checker_path() {
  char self[4096] = {};
  ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir = n > 0 ? std::string(self, size_t(n)) : std::string();
  size_t slash = dir.rfind('/');
  dir = slash == std::string::npos ? "." : dir.substr(0, slash);
  return dir + "/DFCHECKR";
}

int run(const Options& o) {
  if (!o.has_drawing || o.drawing.empty()) return failed(kNoDrawing, "図面ファイルが指定されていません。");
  if (!readable(o.drawing)) return failed(kNoDrawing, "図面ファイル " + o.drawing + " を読めません。");
  std::string out = o.output.empty() ? derived_output(o.drawing, o.wmf) : o.output;
  for (const std::string* in : {&o.drawing, &o.settings})
    if (!in->empty() && qor::same_file(out, *in))
      return failed(kOutputIsInput, "出力ファイル " + out + " は入力ファイル " + *in + " と同じファイルです。");
  std::string settings = o.settings;
  // An unreadable settings file does not stop the run: its name is emptied, and CLIPBOARDPUTINIT2
  // then gets the empty name too.
  if (!settings.empty() && !readable(settings)) settings.clear();
  if (!settings.empty()) jken_ini_read(settings.c_str());
  trace(o.drawing);

  // Declared before the first file is made, so that its destructor covers the returns below.
  WorkFiles work;
  // Open: the copy, the checker, the drawing read-only.
  work.copy = work_name();
  make_folder_of(work.copy);
  if (copy_file(o.drawing, work.copy) != 0) return failed(kCopyFailed, "図面ファイル " + o.drawing + " を複写できません。");
  {
    qor::HostPath h = qor::host_path(work.copy);
    if (!h.ok()) return failed(kCopyFailed, "図面ファイル " + o.drawing + " を複写できません。");
    // The checker has to pass the copy before db_open_long is given it; a non-zero result ends the
    // run here.
    if (qor::proc::run({checker_path(), work.copy}) != 0)
      return failed(kRejected, "図面ファイル " + o.drawing + " は図面ファイルとして読めません。");
  }
  dfa_dbcb cb{};
  if (db_open_long(&cb, work.copy.c_str()) != 0)
    return failed(kRejected, "図面ファイル " + o.drawing + " は図面ファイルとして読めません。");
  db_not_update();

  work.meta = work_name();
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  get_pframe(&cb, &x1, &y1, &x2, &y2);
  int32_t direct = o.wmf ? 0 : 1;
  std::string folder = qor::dirs::folder(3);
  CLIPBOARDPUTINIT2(work.meta.c_str(), settings.c_str(), folder.c_str(), direct, o.small_coords ? 1 : 0, 1, 1,
                    rounded(x2 - x1), rounded(y2 - y1));
  uint8_t angle[8] = {};
  get_mode_inf(&cb, 896, angle, 8);
  static const uint8_t zero[8] = {};
  // The default arrow angle is 15 degrees in radians. It stays when the eight bytes in the drawing
  // are all zero, which includes a call that leaves the buffer untouched.
  double a = 0.2617993877991494;
  if (std::memcmp(angle, zero, 8) != 0) std::memcpy(&a, angle, 8);
  arrow_devp_high(a);
  if (jken_color_mode() == 1) palette(&cb);

  GdiExports gdi;
  Painter painter(gdi, o.small_coords);
  painter.set_drawing(&cb);
  {
    RunSheets sheets;
    sheets.open();
    painter.set_sheets(sheets.symbols(), sheets.line_symbols());
    // The position read at the end of the drawing is the bound of both passes, which visit 1 to n
    // - 1. If n stays 0, nothing is painted.
    db_eof(&cb);
    int32_t n = 0;
    db_rtn(&cb, &n);
    for (Pass pass : {kFillPass, kMainPass}) {
      for (int32_t pos = 1; pos < n; ++pos) {
        db_seek(&cb, pos);
        int32_t at = 0;
        if (db_rtn(&cb, &at) == 0) painter.paint_current(pass);
      }
    }
    // The painter outlives the sheets, which close at the end of this block, so its pointers to
    // their cursors are cleared first.
    painter.set_sheets(nullptr, nullptr);
  }
  // The metafile is finished before it is tested and copied below.
  CLIPBOARDPUTFINISH2(direct);
  db_close(&cb);
  // Skipped elements are reported but leave the exit code at kDone.
  if (painter.skipped() > 0) std::fprintf(stderr, "DRW2META: %d element(s) skipped\n", painter.skipped());
  if (!readable(work.meta) || copy_file(work.meta, out) != 0)
    return failed(kOutputFailed, "出力ファイル " + out + " に書き込めません。");
  return kDone;
}

}  // namespace drw2meta

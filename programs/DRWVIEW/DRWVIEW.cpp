// DRWVIEW: draws a drawing file the way the view shows it. The drawing is
// opened in an engine slot bound to window 1 of the graphics library's
// window side (made at the size asked for, or from the paper), the window matrix shows the
// drawing's paper or a given rectangle, the view is redrawn from the
// drawing, and what the window shows is written as a PNG; every graphics
// call can go to a device log.
//
//   DRWVIEW [--workspace DIR] --drawing B:\PLAN.DRW [--size 800x600]
//           [--rect X0,Y0,X1,Y1] [--pause-after N] [--png FILE] [--device-log FILE]
//
// The viewer never changes the drawing: it draws a copy in a folder of its
// own under C:\TEMP\, removed at the end.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "dbengine/dbengine.h"
#include "dfaccess/dfaccess.h"
#include "options.h"
#include "qcore/owner.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4dbcal/y4dbcal.h"
#include "y4newosg/y4newosg.h"

namespace fs = std::filesystem;

namespace {

constexpr int kBlock = 736;
constexpr int kDbcb = 284;
constexpr int kDbcbOff = 2;
constexpr int kDbIdOff = 256;
constexpr int kOpenModeOff = 272;
constexpr int16_t kWindow = 1;

// Whether the file is a drawing file (page 0, its page map and an element
// directory inside the file): DFACCESS opens it protected, which only reads
// it, and answers -2 for any other file. `paper` gets its paper (x0, y0,
// x1, y1).
bool is_drawing(const std::string& drawing, double paper[4]) {
  dfa_dbcb cb{};
  if (db_open_ex(&cb, drawing.c_str(), 0, 1) != 0) return false;
  get_psize(&cb, &paper[0], &paper[1], &paper[2], &paper[3]);
  db_close(&cb);
  return true;
}

// The picture's size when none is asked: kPxPerUnit pixels a unit of the
// rectangle shown (the paper, in millimetres), so that a 2.5 mm text is
// drawn some 15 pixels high, the longer side at most kMaxSide; a paper
// without extent is shown as A3 landscape.
constexpr double kPxPerUnit = 6.0;
constexpr double kMaxSide = 8192.0;
void default_size(const double shown[4], int32_t& width, int32_t& height) {
  double w = shown[2] - shown[0], h = shown[3] - shown[1];
  if (!(w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h))) w = 420, h = 297;
  const double scale = std::min(kPxPerUnit, kMaxSide / std::max(w, h));
  width = std::clamp(int32_t(std::lround(w * scale)), 1, int32_t(kMaxSide));
  height = std::clamp(int32_t(std::lround(h * scale)), 1, int32_t(kMaxSide));
}

// One display command on slot 3 with the viewer's control block.
void command(uint8_t* dbcb, int16_t code, const uint8_t* args = nullptr, size_t n = 0) {
  uint8_t block[kBlock] = {};
  qor::st_i16(block, code);
  std::memcpy(block + kDbcbOff, dbcb, kDbcb);
  if (args) std::memcpy(block + 286, args, n);
  uint8_t redrawn = 0;
  int32_t copy_back = 0;
  DBX_CONTROL_X3(&redrawn, &copy_back, block);
  if (copy_back >= kDbcbOff + kDbcb) std::memcpy(dbcb, block + kDbcbOff, kDbcb);
}

// A copy of the drawing in a folder of the viewer's own; its suite path.
struct Copy {
  fs::path folder;
  std::string suite;
  bool make(const std::string& drawing) {
    qor::HostPath from = qor::host_path(drawing);
    std::error_code ec;
    if (!from.ok() || !fs::is_regular_file(from.path, ec)) return false;
    std::string dir = "C:\\TEMP\\DRWVIEW." + std::to_string(::getpid());
    qor::HostPath to = qor::host_path(dir);
    if (!to.ok()) return false;
    fs::remove_all(to.path, ec);
    // Noted as this process's: a viewer that is killed leaves the folder
    // to a later run to remove (qcore/owner.h).
    qor::own_path(to.path);
    if (!fs::create_directories(to.path, ec)) return false;
    folder = to.path;
    if (!fs::copy_file(from.path, folder / "VIEW.DRW", ec)) return false;
    suite = dir + "\\VIEW.DRW";
    return true;
  }
  ~Copy() {
    std::error_code ec;
    if (!folder.empty()) fs::remove_all(folder, ec);
  }
};

int run(const drwview::Options& o) {
  if (!o.workspace.empty() ? !qor::Workspace::open(o.workspace, false) : !qor::Workspace::is_open()) {
    std::fprintf(stderr, "DRWVIEW: no workspace\n");
    return 3;
  }
  double paper[4] = {};
  if (!is_drawing(o.drawing, paper)) {
    std::fprintf(stderr, "DRWVIEW: %s: not a drawing file\n", qor::cp932_to_utf8(o.drawing).c_str());
    return 3;
  }
  Copy copy;
  if (!copy.make(o.drawing)) {
    std::fprintf(stderr, "DRWVIEW: cannot copy the drawing to C:\\TEMP\\\n");
    return 3;
  }
  std::error_code ec;
  if (!o.device_log.empty() && !osgw_device_log(fs::absolute(o.device_log, ec).c_str())) {
    std::fprintf(stderr, "DRWVIEW: cannot write the device log %s\n", o.device_log.c_str());
    return 1;
  }
  int32_t width = o.width, height = o.height;
  if (width == 0) default_size(o.has_rect ? o.rect : paper, width, height);
  if (osgw_window_create(kWindow, width, height) == 0) {
    std::fprintf(stderr, "DRWVIEW: cannot make a window of %dx%d\n", width, height);
    return 1;
  }

  uint8_t dbcb[kDbcb] = {};
  qor::st_i16(dbcb + kDbIdOff, kWindow);  // the view draws on the window of this number
  dbcb[kOpenModeOff] = 1;                 // an ordinary open: raster layers are loaded and drawn
  uint8_t name[256];
  qor::pstr_set(name, copy.suite, 80);
  ZUMEN_OPEN_LONG_X3(name, dbcb);
  command(dbcb, 9);
  VO_OPEN_X3(dbcb);

  DBCAL_VO_WMATRIX m{};
  if (o.has_rect) {
    y4dbcal::wmatrix_fit(m, o.rect[0], o.rect[1], o.rect[2], o.rect[3], width, height);
  } else {
    GET_PSIZE_X3(&paper[3], &paper[2], &paper[1], &paper[0], dbcb);
    y4dbcal::wmatrix_paper(m, paper, width, height);
  }
  SET_VO_WMATRIX_X3(reinterpret_cast<const uint8_t*>(&m), 0);

  if (o.pause_after >= 0) osgw_pause_after(o.pause_after);
  command(dbcb, 1001);
  VO_CLOSE_X3(dbcb);

  int rc = 0;
  if (!o.png.empty()) {
    fs::path png = fs::absolute(o.png, ec);
    if (osgw_write_png(osgw_window_surface(kWindow, 0), png.c_str())) {
      std::printf("view written to %s (%dx%d)\n", png.c_str(), width, height);
    } else {
      std::fprintf(stderr, "DRWVIEW: cannot write %s\n", png.c_str());
      rc = 1;
    }
  }
  if (!o.device_log.empty()) osgw_device_log(nullptr);
  command(dbcb, 10);
  ZUMEN_CLOSE_X3(dbcb);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  static const char usage[] =
      "usage: DRWVIEW [--workspace DIR] --drawing PATH [--size WxH] [--rect X0,Y0,X1,Y1]\n"
      "               [--pause-after N] [--png FILE] [--device-log FILE]\n"
      "Draws the drawing PATH (a suite path such as B:\\PLAN.DRW) as the view shows it\n"
      "and writes the picture as a PNG file. Without --size the picture has 6 pixels\n"
      "a millimetre of the paper (2520x1782 for A3), or of a unit of the --rect.\n";
  if (qor::help_asked(argc, argv, usage)) return 0;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto o = drwview::parse(args, error);
  if (!o) {
    qor::usage_error("DRWVIEW", error);
    return 2;
  }
  return run(*o);
}

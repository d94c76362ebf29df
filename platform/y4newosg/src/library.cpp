// The library's state, the checks every call passes, the device log and
// the window side.
#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "internal.h"
#include "qcore/text.h"

namespace osg {

// Keeps the one Library object of the process and passes drawing calls to the back ends.
// dispatch() checks a call's reals and surfaces, then hands it first to the logger and then to the
// raster under the library's mutex; a refused call goes to log_skip() instead. The osgw_ functions
// create, resize, read and destroy surfaces and windows under the same mutex. It is not recursive,
// so a function that locks it must not be called while it is held, which decides the order of
// steps in several places below.
Library& lib() {
  static Library* l = [] {
    auto* n = new Library;  // lives to the end of the process
    if (const char* v = std::getenv("QOR_OSG_PAUSE_AFTER")) {
      char* end = nullptr;
      long long k = std::strtoll(v, &end, 10);
      // Accepts the value only when all of it is a number of 0 or more: "12" is taken, while "12x"
      // and "-3" leave pause_at at -1.
      if (end != v && *end == 0 && k >= 0) n->pause_at = k;
    }
    return n;
  }();
  return *l;
}

Surface::~Surface() {
  // Either pointer may still be null: when osgw_surface_create gives up on a bad image, cr has not
  // been made yet.
  if (cr) cairo_destroy(cr);
  if (image) cairo_surface_destroy(image);
}

namespace {

// Calls that draw on the record's surface.
bool draws(Op op) {
  // Decides two things in dispatch(): whether the call needs a record with a known surface, and
  // whether it counts in drawn_calls. Calls that only set state or gather pieces, such as
  // FillStart or PolySet, are not listed; the copies between surfaces have a check of their own
  // there.
  switch (op) {
    case Op::Erase: case Op::Point: case Op::Line: case Op::Arc: case Op::Arc2: case Op::Circle:
    case Op::Ellipse: case Op::Bezier: case Op::Clothoid: case Op::Conta: case Op::SymbEx: case Op::SymbSpEx:
    case Op::CsymbEx: case Op::CsymbSpEx: case Op::Mark: case Op::MarkSp: case Op::MarkSysplot:
    case Op::Usymbol: case Op::DimLine: case Op::DimArc: case Op::PolyDraw: case Op::PolyDraw2:
    case Op::FillEnd: case Op::FillEndRgn: case Op::GridDsp:
      return true;
    default:
      return false;
  }
}

void put_arg(std::string& out, const Arg& a) {
  char buf[40];
  switch (a.kind) {
    case Arg::Int:
      std::snprintf(buf, sizeof buf, " %lld", static_cast<long long>(a.i));
      out += buf;
      break;
    case Arg::Real:
      // Seventeen significant digits are enough to read back exactly the same double; 0.1 is
      // written as 0.10000000000000001.
      std::snprintf(buf, sizeof buf, " %.17g", a.r);
      out += buf;
      break;
    case Arg::Text: {
      out += " \"";
      // Escaping comes after the conversion because the second byte of a code page 932 character
      // can equal a backslash. A newline is written as \n so that a call stays on one line of the
      // log.
      for (char ch : qor::cp932_to_utf8(a.s)) {
        if (ch == '"' || ch == '\\') out += '\\';
        if (ch == '\n') { out += "\\n"; continue; }
        out += ch;
      }
      out += '"';
      break;
    }
    case Arg::Bytes:
      out += " #";
      // The unsigned type matters: a negative char would be widened with its sign, and the byte e3
      // would print as ffffffe3.
      for (unsigned char ch : a.s) {
        std::snprintf(buf, sizeof buf, "%02x", ch);
        out += buf;
      }
      break;
  }
}

// Builds the text shared by the logger and log_skip(): the name, the arguments in order, then the
// surface of the record. A call named X with the real 1.5, the integer 2 and a record on surface 3
// gives "X 1.5 2 @3".
std::string line_of(const Call& c) {
  std::string s = c.name;
  for (const Arg& a : c.args) put_arg(s, a);
  if (c.rec) {
    char buf[24];
    std::snprintf(buf, sizeof buf, " @%d", c.rec->surface);
    s += buf;
  }
  return s;
}

class Logger : public Device {
 public:
  void call(const Call& c) override {
    // Read anew for each call, so osgw_device_log can open or close the file without replacing the
    // logger. No lock is taken here because dispatch() already holds it.
    FILE* f = lib().log;
    if (!f) return;
    std::string s = line_of(c);
    s += '\n';
    std::fwrite(s.data(), 1, s.size(), f);
  }
};

}  // namespace

std::unique_ptr<Device> make_logger() { return std::make_unique<Logger>(); }

void log_skip(const Call& c, const char* why) {
  Library& l = lib();
  // Takes the lock itself, so it must not be called with the lock held; log_line() is the one for
  // callers that hold it.
  std::lock_guard<std::mutex> g(l.mu);
  if (!l.log) return;
  std::string s = "skip (";
  s += why;
  s += ") ";
  s += line_of(c);
  s += '\n';
  std::fwrite(s.data(), 1, s.size(), l.log);
}

void log_line(const std::string& line) {
  Library& l = lib();
  if (!l.log) return;
  std::fwrite(line.data(), 1, line.size(), l.log);
  std::fputc('\n', l.log);
}

void dispatch(Call& c) {
  for (const Arg& a : c.args)
    if (a.kind == Arg::Real && !std::isfinite(a.r)) return log_skip(c, "not finite");
  Library& l = lib();
  {
    std::lock_guard<std::mutex> g(l.mu);
    // Calls that need no surface, such as pen settings, pass with this starting value.
    bool known = true;
    if (draws(c.op)) known = c.rec && l.find(c.rec->surface);
    // The copies name their two surfaces in the first two arguments, so such a call must carry at
    // least those two: I() does not check its index.
    if (c.op == Op::Bitblt3 || c.op == Op::Bitblt || c.op == Op::Bitblt2 || c.op == Op::BitbltColor)
      known = l.find(int32_t(c.I(0))) && l.find(int32_t(c.I(1)));
    if (known) {
      // Made on first use, and the raster again after osgw_reset has dropped it.
      if (!l.logger) l.logger = make_logger();
      if (!l.raster) l.raster = make_raster();
      l.logger->call(c);
      l.raster->call(c);
      if (draws(c.op)) ++l.drawn_calls;
      return;
    }
  }
  // Reached only after the guard's block has ended, since log_skip() locks the same mutex.
  log_skip(c, "unknown surface");
}

// Colour codes: 1..256 palette 1, 257..512 palette 2; the special codes
// below; -k (k from 1 to 256, not special) entry k of palette 1; anything
// else the foreground.
void colour_rgb(int32_t code, double rgb[3]) {
  static const uint8_t kDefault[16][3] = {
      {0, 0, 0},     {255, 0, 0},   {0, 160, 0},   {0, 0, 255},  {200, 160, 0}, {255, 0, 255},
      {0, 170, 170}, {96, 96, 96},  {128, 0, 0},   {0, 96, 0},   {0, 0, 128},   {128, 96, 0},
      {128, 0, 128}, {0, 96, 96},   {160, 160, 160}, {255, 128, 0}};
  auto set = [&](int r, int g, int b) {
    rgb[0] = r / 255.0;
    rgb[1] = g / 255.0;
    rgb[2] = b / 255.0;
  };
  switch (code) {
    case -11: return set(0, 0, 0);       // element pen 0: the foreground
    case -12: return set(255, 0, 160);   // marked elements
    case -18: return set(0, 0, 0);       // black (erase on a dark window, plain on a light one)
    case -19: return set(255, 255, 255); // white (erase on a light window, plain on a dark one)
    case -24: return set(0, 128, 192);   // dimension and frame colour
    default: break;
  }
  int32_t k = code < 0 ? -code : code;
  if (k < 1 || k > 512 || (code < 0 && k > 256)) return set(0, 0, 0);
  const Library& l = lib();
  // Codes 1 to 256 give 0 here and 257 to 512 give 1. Until that palette is set, the 16 default
  // colours repeat: code 18 has index 17, and 17 % 16 = 1 is red.
  if (!l.palette_set[(k - 1) / 256]) {
    const uint8_t* d = kDefault[(k - 1) % 16];
    return set(d[0], d[1], d[2]);
  }
  const auto& e = l.palette[size_t(k - 1)];
  set(e[0], e[1], e[2]);
}

}  // namespace osg

using osg::lib;

extern "C" {

int32_t osgw_surface_create(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return 0;
  auto s = std::make_unique<osg::Surface>();
  s->width = width;
  s->height = height;
  s->image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Cairo reports failure through the status of the surface it returns, not through a null
  // pointer. Returning here lets the Surface destructor release it.
  if (cairo_surface_status(s->image) != CAIRO_STATUS_SUCCESS) return 0;
  s->cr = cairo_create(s->image);
  // Lines and fills land on whole pixels, in their colour exactly.
  cairo_set_antialias(s->cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(s->cr, 1, 1, 1);
  cairo_paint(s->cr);
  // The lock is taken only now, so the image is made and painted without holding up other calls.
  // Numbers start at 1, which leaves 0 free to mean failure.
  std::lock_guard<std::mutex> g(lib().mu);
  int32_t id = lib().next_surface++;
  lib().surfaces[id] = std::move(s);
  return id;
}

void osgw_surface_destroy(int32_t surface) {
  std::lock_guard<std::mutex> g(lib().mu);
  lib().surfaces.erase(surface);
}

int32_t osgw_window_create(int32_t k, int32_t width, int32_t height) {
  if (k < 0 || k > 6) return 0;
  // An earlier window k goes first, and it stays gone if the new one cannot be made. This call and
  // the two creations below lock the mutex themselves, so they come before the guard.
  osgw_window_destroy(k);
  int32_t a = osgw_surface_create(width, height);
  int32_t b = a ? osgw_surface_create(width, height) : 0;
  if (!b) {
    // If the first surface failed, a is 0, which is no surface's number, and the call does
    // nothing.
    osgw_surface_destroy(a);
    return 0;
  }
  std::lock_guard<std::mutex> g(lib().mu);
  osg::Window w;
  // The handle depends on k alone, so a window made again under the same k gets the same handle: k
  // = 3 gives 0x10003.
  w.handle = 0x10000 + k;
  w.surface[0] = a;
  w.surface[1] = b;
  w.width = width;
  w.height = height;
  lib().windows[k] = w;
  return w.handle;
}

bool osgw_window_resize(int32_t k, int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return false;
  std::lock_guard<std::mutex> g(lib().mu);
  auto it = lib().windows.find(k);
  if (it == lib().windows.end()) return false;
  // The Surface objects stay and only their image and context are replaced, so surface numbers,
  // the window handle and the view matrix survive a resize. The drawn content does not: both
  // images start white again.
  for (int32_t id : it->second.surface) {
    osg::Surface* s = lib().find(id);
    if (!s) return false;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(image);
      return false;
    }
    cairo_t* cr = cairo_create(image);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The old pair is released only after the new image has proved usable.
    cairo_destroy(s->cr);
    cairo_surface_destroy(s->image);
    s->image = image;
    s->cr = cr;
    s->width = width;
    s->height = height;
  }
  it->second.width = width;
  it->second.height = height;
  return true;
}

void osgw_window_destroy(int32_t k) {
  int32_t a = 0, b = 0;
  {
    std::lock_guard<std::mutex> g(lib().mu);
    auto it = lib().windows.find(k);
    if (it == lib().windows.end()) return;
    a = it->second.surface[0];
    b = it->second.surface[1];
    lib().windows.erase(it);
  }
  // Called after the guard's block because osgw_surface_destroy takes the lock itself; the numbers
  // were copied out before the window was erased.
  osgw_surface_destroy(a);
  osgw_surface_destroy(b);
}

int32_t osgw_window_handle(int32_t k) {
  std::lock_guard<std::mutex> g(lib().mu);
  auto it = lib().windows.find(k);
  return it == lib().windows.end() ? 0 : it->second.handle;
}

int32_t osgw_window_surface(int32_t k, int32_t which) {
  std::lock_guard<std::mutex> g(lib().mu);
  auto it = lib().windows.find(k);
  if (it == lib().windows.end() || which < 0 || which > 1) return 0;
  return it->second.surface[which];
}

bool osgw_window_size(int32_t k, int32_t* width, int32_t* height) {
  std::lock_guard<std::mutex> g(lib().mu);
  auto it = lib().windows.find(k);
  if (it == lib().windows.end()) return false;
  if (width) *width = it->second.width;
  if (height) *height = it->second.height;
  return true;
}

bool osgw_client_rect(int32_t handle, int32_t* width, int32_t* height) {
  std::lock_guard<std::mutex> g(lib().mu);
  for (const auto& [k, w] : lib().windows) {
    if (w.handle != handle) continue;
    if (width) *width = w.width;
    if (height) *height = w.height;
    return true;
  }
  return false;
}

void osgw_set_view(int32_t surface, const double m[9], double origin_x, double origin_y) {
  if (!m) return;
  // All values are checked before any is stored, so a refused view leaves the former one whole.
  for (int k = 0; k < 9; ++k)
    if (!std::isfinite(m[k])) return;
  if (!std::isfinite(origin_x) || !std::isfinite(origin_y)) return;
  std::lock_guard<std::mutex> g(lib().mu);
  osg::Surface* s = lib().find(surface);
  if (!s) return;
  std::memcpy(s->m, m, sizeof s->m);
  s->ox = origin_x;
  s->oy = origin_y;
}

bool osgw_write_png(int32_t surface, const char* path) {
  if (!path) return false;
  std::lock_guard<std::mutex> g(lib().mu);
  osg::Surface* s = lib().find(surface);
  if (!s) return false;
  // Finishes any drawing cairo still holds back, so that the file shows all of it.
  cairo_surface_flush(s->image);
  return cairo_surface_write_to_png(s->image, path) == CAIRO_STATUS_SUCCESS;
}

bool osgw_surface_size(int32_t surface, int32_t* width, int32_t* height) {
  std::lock_guard<std::mutex> g(lib().mu);
  osg::Surface* s = lib().find(surface);
  if (!s) return false;
  if (width) *width = s->width;
  if (height) *height = s->height;
  return true;
}

uint32_t osgw_pixel(int32_t surface, int32_t x, int32_t y) {
  std::lock_guard<std::mutex> g(lib().mu);
  osg::Surface* s = lib().find(surface);
  // The 0 returned here is also what a fully transparent pixel reads as, so it does not prove a
  // failure.
  if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return 0;
  cairo_surface_flush(s->image);
  const unsigned char* d = cairo_image_surface_get_data(s->image);
  int stride = cairo_image_surface_get_stride(s->image);
  uint32_t v;
  // Rows are stride bytes apart, which need not equal width * 4. With a stride of 20, pixel (2, 3)
  // starts at byte 3 * 20 + 2 * 4 = 68. The word is in cairo's ARGB32 form, alpha in the top byte.
  std::memcpy(&v, d + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
  return v;
}

bool osgw_device_log(const char* path) {
  std::lock_guard<std::mutex> g(lib().mu);
  // The open log is closed first in every case, so a null path just closes it, and a path that
  // cannot be opened leaves no log at all. The logging flag changes together with the pointer.
  if (lib().log) {
    std::fclose(lib().log);
    lib().log = nullptr;
    lib().logging.store(false, std::memory_order_release);
  }
  if (!path) return true;
  lib().log = std::fopen(path, "wb");
  lib().logging.store(lib().log != nullptr, std::memory_order_release);
  return lib().log != nullptr;
}

void osgw_reset(void) {
  // Comes before the guard because it locks the same mutex.
  osgw_device_log(nullptr);
  std::lock_guard<std::mutex> g(lib().mu);
  osg::Library& l = lib();
  l.windows.clear();
  l.surfaces.clear();
  // Numbering starts over, so a surface number kept from before the reset may later name a
  // different surface.
  l.next_surface = 1;
  l.palette = {};
  l.palette_set[0] = l.palette_set[1] = false;
  l.pen = osg::Pen{};
  l.dbid.store(0, std::memory_order_relaxed);
  l.raster.reset();
  l.posted.clear();
  // The environment variable is not read again, since lib() looks at it only when it makes the
  // object.
  l.pause_at = -1;
}

}  // extern "C"

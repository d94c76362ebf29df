// Inside the graphics output library: one call as the back ends see it,
// the back-end interface and the library's state.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <string>
#include <vector>

#include "y4newosg/y4newosg.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace osg {

enum class Op {
  AccessStt, AccessWdrwset, AccessEnd, Erase, Bitblt3, Bitblt, Bitblt2, BitbltColor, PlaneChange,
  DbidSet, PaletSet, SetLineType, SetDispDetail, SetViewMode, ArrowAng, DspScaleRead,
  Point, Line, Arc, Arc2, Circle, Ellipse, Bezier, Clothoid, Conta,
  SymbEx, SymbSpEx, CsymbEx, CsymbSpEx, Mark, MarkSp, MarkSysplot, Usymbol,
  DimLine, DimArc, PolySet, PolyDraw, PolyDraw2,
  FillStart, FillMidle, FillEnd, FillStartRgn, FillEndRgn, HatchSet, HatchRelease,
  ShapeS, ShapeM, ShapeEFlame, ShapeENuki, GridDsp,
};

// One argument: an integer, a real, a text (code page 932 bytes) or a
// record (raw bytes).
struct Arg {
  enum Kind : uint8_t { Int, Real, Text, Bytes } kind;
  int64_t i = 0;
  double r = 0;
  std::string s;
};

struct Call {
  Op op;
  const char* name;

 private:
  // Room for the arguments of every call inside the call itself (a call
  // with more takes memory for the rest): a drawing makes a call for each
  // element it shows, and each took memory of its own.
  static constexpr size_t kArgRoom = 16;
  alignas(Arg) std::byte room_[kArgRoom * sizeof(Arg)];
  std::pmr::monotonic_buffer_resource arena_{room_, sizeof room_};

 public:
  std::pmr::vector<Arg> args{&arena_};
  OsgRecord* rec = nullptr;  // the drawing record, when the call takes one

  Call(Op o, const char* n) : op(o), name(n) { args.reserve(kArgRoom); }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;
  Call& i(int64_t v) { args.push_back(Arg{Arg::Int, v, 0, {}}); return *this; }
  Call& r(double v) { args.push_back(Arg{Arg::Real, 0, v, {}}); return *this; }
  Call& t(std::string v) { args.push_back(Arg{Arg::Text, 0, 0, std::move(v)}); return *this; }
  Call& b(const void* p, size_t n);
  int64_t I(size_t k) const { return args[k].i; }
  double R(size_t k) const { return args[k].r; }
  const std::string& S(size_t k) const { return args[k].s; }
};

// A back end takes every call that passed the checks.
class Device {
 public:
  virtual ~Device() = default;
  virtual void call(const Call& c) = 0;
};

// One surface: an ARGB32 image with the window matrix that maps drawing
// coordinates to its pixels.
struct Surface {
  int32_t width = 0, height = 0;
  cairo_surface_t* image = nullptr;
  cairo_t* cr = nullptr;
  double m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  double ox = 0, oy = 0;
  ~Surface();
};

struct Window {
  int32_t handle = 0;
  int32_t surface[2] = {};
  int32_t width = 0, height = 0;
};

// Pen, palettes and the pieces of multi-call primitives.
struct Pen {
  int16_t unit = 1;
  double width = 0.13;
  OsgLineType type{};
  double view[6] = {1, 0, 0, 1, 0, 0};
  int16_t view_mode = 0;
  double arrow_angle = 0.2617993877991494;
  int32_t detail = 0;
  std::array<uint8_t, 3> plane{0, 0, 0};
};

struct Library {
  std::mutex mu;
  std::map<int32_t, std::unique_ptr<Surface>> surfaces;
  std::map<int32_t, Window> windows;
  int32_t next_surface = 1;
  std::array<std::array<uint8_t, 3>, 512> palette{};
  bool palette_set[2] = {false, false};
  Pen pen;
  // The pen's database number, and whether `log` is open: both read and
  // written without the lock, so that the engine's number for every
  // element costs no lock while no device log is open (`log` itself
  // changes under the lock, and `logging` with it).
  std::atomic<int32_t> dbid{0};
  std::atomic<bool> logging{false};
  FILE* log = nullptr;
  // window events (window_events.cpp)
  int64_t drawn_calls = 0;   // drawing calls handed to the back ends
  int64_t pause_at = -1;     // the Pause key goes down at this count; -1 never
  struct Posted {
    int32_t handle;
    uint32_t msg;
    int64_t wparam, lparam;
  };
  std::vector<Posted> posted;
  std::unique_ptr<Device> raster;
  std::unique_ptr<Device> logger;
  Surface* find(int32_t id) {
    auto it = surfaces.find(id);
    return it == surfaces.end() ? nullptr : it->second.get();
  }
};

Library& lib();

// The device log's line for a window event (under the library's lock).
void log_line(const std::string& line);

// Checks a call (surface of its record, finite reals) and hands it to the
// back ends; a call that fails a check is logged as skipped.
void dispatch(Call& c);
void log_skip(const Call& c, const char* why);

std::unique_ptr<Device> make_raster();

// The scaled copies of OSG_BITBLT, OSG_BITBLT2 and OSG_BITBLTCOLOR (bitblt.cpp).
void scaled_copy(const Call& c);
std::unique_ptr<Device> make_logger();

// Colour code to red, green, blue (0..1).
void colour_rgb(int32_t code, double rgb[3]);

// Text drawing of the raster with the face of a font record; (x, y) in
// pixels is the base start (align 0) or the middle (align 1).
void draw_text(cairo_t* cr, const std::string& cp932, const OsgFont* font, double size_px, double angle_dev,
               double ratio, bool italic, double x, double y, int align);

}  // namespace osg

// The element painter: one element of the open drawing into drawing calls
// of the GDI metafile drawing library. The run calls it twice per element:
// the fill pass (fills only) and the main pass (everything else).
//
// Element records are the older form of DFACCESS (db_read_ex, 412 bytes);
// lengths in millimetres, angles in radians until the conversion to the
// library's units. An element whose values cannot be drawn (not finite,
// beyond a kilometre, a curve that would take unbounded steps) is skipped
// and counted.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "gdi.h"
#include "geom.h"
#include "symbseat/records.h"

namespace drw2meta {

enum Pass { kMainPass = 0, kFillPass = 1 };

// One element: its record, the bytes that follow it and, for strings, the
// text (code page 932).
struct Element {
  std::array<uint8_t, 412> rec{};
  std::vector<uint8_t> rest;
  std::string text;

  int16_t i16(size_t at) const;
  double f64(size_t at) const;
  void set_i16(size_t at, int16_t v);
  void set_f64(size_t at, double v);
};

class Painter {
 public:
  Painter(Gdi& gdi, bool small_coords) : gdi_(gdi), small_(small_coords) {}

  // The open drawing: pen and width tables, the element read, the blocks
  // of boundary fills. Null: default widths, no boundary fills.
  void set_drawing(dfa_dbcb* cb) { cb_ = cb; }
  // The open sheets (null when not open).
  void set_sheets(SEAT_CURSOR* symbols, SEAT_CURSOR* line_symbols) {
    sym_ = symbols;
    lsym_ = line_symbols;
  }

  // Reads the element at the drawing's position and paints it.
  void paint_current(Pass pass);
  void paint(const Element& e, Pass pass);
  int skipped() const { return skipped_; }

  // The thin attribute: 0.1 mm, solid.
  static LINEATTR thin();
  // The attribute of an element of pen `pen` and the line type at byte 8.
  LINEATTR attr_of(const Element& e) const;

 private:
  bool usable(const Element& e) const;
  void skip() { ++skipped_; }

  // Shared primitives (painter.cpp, curves.cpp).
  void segment(const LINEATTR& a, Pt p, Pt q);
  void arc3(const LINEATTR& a, Pt s, Pt m, Pt e, bool chord);
  void circle(const LINEATTR& a, Pt c, double r);
  void polyline(const LINEATTR& a, const std::vector<Pt>& pts);
  static std::vector<Pt> points(const Element& e, size_t item, size_t* bad = nullptr);

  // Kinds.
  void poly(const Element& e, bool arrow);
  void contour(const Element& e);
  void clothoid(const Element& e);
  void ellipse(const Element& e, const LINEATTR& a);
  void bezier(const Element& e, const LINEATTR& a);
  void string(const Element& e);
  void string_at(const Element& e, double size, Pt s, Pt end, double dir, int16_t font);
  void circled(const Element& e);
  void mark(const Element& e);
  void symbol(const Element& e);
  void line_symbol(const Element& e);
  void dimension(const Element& e);
  void arc_dimension(const Element& e);
  void arrow_figures(const LINEATTR& a, bool shaft_drawn, bool filled);
  void set_arrow_angle(int16_t kind);
  void fill(const Element& e);
  void boundary_fill(const Element& e);

  Gdi& gdi_;
  bool small_;
  dfa_dbcb* cb_ = nullptr;
  SEAT_CURSOR* sym_ = nullptr;
  SEAT_CURSOR* lsym_ = nullptr;
  int32_t layer_ = 0;
  int32_t pen_ = 0;
  int skipped_ = 0;
  bool bad_ = false;  // the element in hand turned out undrawable
};

// Face name of a font number ("ＭＳ ゴシック" for 2, 12 and 101).
const char* face_of(int16_t font);
// The full-width form of a text (fonts up to 9).
std::string full_width(const std::string& text);

}  // namespace drw2meta

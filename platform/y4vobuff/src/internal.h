// Shared by the files of the view-output buffer: the call log line, the
// figures and the buffer of one drawing, and the drawing of a figure.
#pragma once

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace y4vobuff {

// One line of the call log, written when it goes out of scope:
// LogLine("AVO_LINE").i(layer).i(attr).r(x1)...
class LogLine {
 public:
  explicit LogLine(const char* name);
  ~LogLine();
  LogLine(const LogLine&) = delete;
  LogLine& operator=(const LogLine&) = delete;
  LogLine& i(int64_t v);
  LogLine& r(double v);
  LogLine& s(std::string_view v);

 private:
  bool on_;
  std::string line_;
};

// A figure as the buffer keeps it: the kind, the layer and attribute it
// is drawn with and its reals:
//   Line, Rect  x1 y1 x2 y2 (Rect: the corners, then the value k)
//   Arc         x1 y1 x2 y2 x3 y3 (start, a point on the arc, end)
//   Circle      cx cy r
//   Clothoid    A sx sy sr sw ex ey er ew
//   Symbol      x1 y1 x2 y2 w v, the text
//   CSymbol     x y w v, the text
//   Entity      the entity's id in `id` (its elements in the drawing)
struct Shape {
  enum Kind : uint8_t { Line, Arc, Circle, Clothoid, Rect, Symbol, CSymbol, Entity };
  Kind kind = Line;
  int32_t layer = 1;
  int32_t attr = 0;
  int32_t id = 0;
  double v[9] = {};
  std::string text;

  bool same(const Shape& o) const {
    return kind == o.kind && id == o.id && text == o.text && std::memcmp(v, o.v, sizeof v) == 0;
  }
  // The same figure moved by (dx, dy).
  Shape moved(double dx, double dy) const;
};

// How a figure is drawn: as given, in the highlight colour, or erased.
enum class Bracket : uint8_t { None, Colour, Erase };

// The buffer of one drawing: the kept figures with the bracket each was
// drawn in, the bracket the caller has open, the rubber band and the drag.
struct Buffer {
  struct Kept {
    Shape shape;
    Bracket bracket;
  };
  std::vector<Kept> figures;
  Bracket open = Bracket::None;
  struct {
    bool on = false;
    bool shown = false;
    Shape shape;
  } rubber;
  struct {
    bool on = false;
    int32_t mode = 0;
    double bx = 0, by = 0;  // the base point the pieces were given at
    double dx = 0, dy = 0;  // where they are shown now, from there
    bool shown = false;
    std::vector<Shape> pieces;
  } drag;
};

// A copy of the caller's control block: every call to the drawing goes
// through one, so the caller's element cursor never moves.
struct Block {
  uint8_t b[284];
  explicit Block(const uint8_t* dbcb) { std::memcpy(b, dbcb, sizeof b); }
  uint8_t* get() { return b; }
};

// The lock of every buffer, and the buffer of the drawing the block names
// (its db_id and open serial); made empty on first use (buffer.cpp).
std::mutex& buffers_lock();
Buffer& buffer_of(const uint8_t* dbcb);
// Forgets the buffer of the drawing.
void buffer_drop(const uint8_t* dbcb);

// Draws one figure in the bracket given (draw.cpp).
void draw(uint8_t* dbcb, const Shape& s, Bracket b);
// The view redrawn from the drawing, then the kept figures, the rubber
// band and the drag on top (buffer.cpp).
void repaint(uint8_t* dbcb, const Buffer& buf);

// The buffer calls (buffer.cpp).
void buffer_start(uint8_t* dbcb);
void buffer_end(uint8_t* dbcb);
void buffer_clear(uint8_t* dbcb);
void buffer_refresh(uint8_t* dbcb);
void bracket_start(uint8_t* dbcb, Bracket b);
void bracket_end(uint8_t* dbcb, Bracket b);
void figure(uint8_t* dbcb, const Shape& s);
void entities_start(uint8_t* dbcb);
void entity_draw(uint8_t* dbcb, int32_t eid);
void entities_end(uint8_t* dbcb);

// Rubber band and drag (moving.cpp).
void rubber_start(uint8_t* dbcb);
void rubber_end(uint8_t* dbcb);
void rubber_clear(uint8_t* dbcb);
void rubber_show(uint8_t* dbcb, const Shape& s);
void drag_start(uint8_t* dbcb, int32_t mode, double bx, double by);
void drag_end(uint8_t* dbcb);
void drag_clear(uint8_t* dbcb);
void drag_add(uint8_t* dbcb, const Shape& s);

// Extents (extent.cpp): a range grown by points; the range of a figure,
// and of the elements that show an entity in the drawing.
struct Range {
  bool empty = true;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int32_t count = 0;
  void take(double x, double y);
};
void shape_extent(uint8_t* dbcb, const Shape& s, Range& r);
void entity_extent(uint8_t* dbcb, int32_t eid, Range& r);

// Partial displays (partd.cpp).
void partd_eid(uint8_t* area, uint8_t* dbcb, int32_t eid);
void partd_avo(uint8_t* area, uint8_t* dbcb);
void partd_fac(uint8_t* area, uint8_t* dbcb, double x1, double y1, double x2, double y2);

}  // namespace y4vobuff

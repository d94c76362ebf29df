// The rubber band and the drag: one figure (a drag: a figure of pieces)
// shown highlighted at a time; showing it elsewhere erases where it was.
// Erasing draws in the background colour, so when a moving figure is
// cleared the view is redrawn to bring back what lay under it.
#include "internal.h"

namespace y4vobuff {

namespace {

void drag_erase(uint8_t* dbcb, Buffer& buf) {
  if (!buf.drag.shown) return;
  for (const Shape& s : buf.drag.pieces) draw(dbcb, s.moved(buf.drag.dx, buf.drag.dy), Bracket::Erase);
  buf.drag.shown = false;
}

void drag_show(uint8_t* dbcb, Buffer& buf) {
  for (const Shape& s : buf.drag.pieces) draw(dbcb, s.moved(buf.drag.dx, buf.drag.dy), Bracket::Colour);
  buf.drag.shown = !buf.drag.pieces.empty();
}

}  // namespace

void rubber_start(uint8_t* dbcb) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  Buffer& buf = buffer_of(dbcb);
  buf.rubber.on = true;
}

void rubber_clear(uint8_t* dbcb) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  Buffer& buf = buffer_of(dbcb);
  if (!buf.rubber.shown) return;
  buf.rubber.shown = false;
  Block b(dbcb);
  repaint(b.get(), buf);
}

void rubber_end(uint8_t* dbcb) {
  rubber_clear(dbcb);
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  buffer_of(dbcb).rubber.on = false;
}

void rubber_show(uint8_t* dbcb, const Shape& s) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  Buffer& buf = buffer_of(dbcb);
  Block b(dbcb);
  if (buf.rubber.shown) draw(b.get(), buf.rubber.shape, Bracket::Erase);
  draw(b.get(), s, Bracket::Colour);
  buf.rubber.shape = s;
  buf.rubber.shown = true;
}

// A drag starts at its base point; a start while it is on moves the
// figure so that the first base point comes to the new one.
void drag_start(uint8_t* dbcb, int32_t mode, double bx, double by) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  Buffer& buf = buffer_of(dbcb);
  buf.drag.mode = mode;
  if (!buf.drag.on || buf.drag.pieces.empty()) {
    buf.drag.on = true;
    buf.drag.bx = bx, buf.drag.by = by;
    buf.drag.dx = buf.drag.dy = 0;
    return;
  }
  Block b(dbcb);
  drag_erase(b.get(), buf);
  buf.drag.dx = bx - buf.drag.bx, buf.drag.dy = by - buf.drag.by;
  drag_show(b.get(), buf);
}

void drag_add(uint8_t* dbcb, const Shape& s) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  Buffer& buf = buffer_of(dbcb);
  buf.drag.pieces.push_back(s);
  Block b(dbcb);
  draw(b.get(), s.moved(buf.drag.dx, buf.drag.dy), Bracket::Colour);
  buf.drag.shown = true;
}

void drag_clear(uint8_t* dbcb) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  Buffer& buf = buffer_of(dbcb);
  const bool was_shown = buf.drag.shown;
  buf.drag.shown = false;
  buf.drag.pieces.clear();
  buf.drag.dx = buf.drag.dy = 0;
  if (!was_shown) return;
  Block b(dbcb);
  repaint(b.get(), buf);
}

void drag_end(uint8_t* dbcb) {
  drag_clear(dbcb);
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  buffer_of(dbcb).drag.on = false;
}

}  // namespace y4vobuff

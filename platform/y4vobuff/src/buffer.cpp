// The kept temporary figures of each drawing: drawn in the bracket the
// caller has open, kept with it, dropped by an erase of the same figure,
// cleared and drawn again over a redraw.
#include <map>
#include <utility>

#include "internal.h"
#include "qcore/record.h"
#include "y4dbcal/view.h"

namespace y4vobuff {

namespace {

// A drawing: its db_id (offset 256) and the serial of its open (240).
using Key = std::pair<int16_t, int32_t>;

Key key_of(const uint8_t* dbcb) { return {qor::ld_i16(dbcb + 256), qor::ld_i32(dbcb + 240)}; }

std::map<Key, Buffer>& buffers() {
  static std::map<Key, Buffer> m;
  return m;
}

}  // namespace

std::mutex& buffers_lock() {
  static std::mutex mu;
  return mu;
}

Buffer& buffer_of(const uint8_t* dbcb) { return buffers()[key_of(dbcb)]; }

void buffer_drop(const uint8_t* dbcb) { buffers().erase(key_of(dbcb)); }

void repaint(uint8_t* dbcb, const Buffer& buf) {
  VO_REFRESH(dbcb);
  for (const Buffer::Kept& k : buf.figures) draw(dbcb, k.shape, k.bracket);
  if (buf.rubber.shown) draw(dbcb, buf.rubber.shape, Bracket::Colour);
  if (buf.drag.shown)
    for (const Shape& s : buf.drag.pieces) draw(dbcb, s.moved(buf.drag.dx, buf.drag.dy), Bracket::Colour);
}

void buffer_start(uint8_t* dbcb) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  buffer_of(dbcb) = Buffer{};
}

void buffer_end(uint8_t* dbcb) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  buffer_drop(dbcb);
}

void buffer_clear(uint8_t* dbcb) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  Buffer& buf = buffer_of(dbcb);
  buf.figures.clear();
  Block b(dbcb);
  repaint(b.get(), buf);
}

void buffer_refresh(uint8_t* dbcb) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  Block b(dbcb);
  repaint(b.get(), buffer_of(dbcb));
}

void bracket_start(uint8_t* dbcb, Bracket br) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  buffer_of(dbcb).open = br;
  Block b(dbcb);
  if (br == Bracket::Colour) VO_COLOR_START(b.get());
  else VO_ERASE_START(b.get());
}

void bracket_end(uint8_t* dbcb, Bracket br) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  buffer_of(dbcb).open = Bracket::None;
  Block b(dbcb);
  if (br == Bracket::Colour) VO_COLOR_END(b.get());
  else VO_ERASE_END(b.get());
}

// The figure is drawn inside the bracket the caller opened (the view has
// it open already). An erased figure drops every kept one of the same
// shape; any other is kept with its bracket.
namespace {

void take(uint8_t* dbcb, const Shape& s) {
  Buffer& buf = buffer_of(dbcb);
  Block b(dbcb);
  draw(b.get(), s, Bracket::None);
  if (buf.open == Bracket::Erase) {
    std::erase_if(buf.figures, [&](const Buffer::Kept& k) { return k.shape.same(s); });
    return;
  }
  buf.figures.push_back({s, buf.open});
}

}  // namespace

void figure(uint8_t* dbcb, const Shape& s) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  take(dbcb, s);
}

void entities_start(uint8_t* dbcb) {
  if (!dbcb) return;
  Block b(dbcb);
  EID_REFRESH_STT(b.get());
}

void entity_draw(uint8_t* dbcb, int32_t eid) {
  if (!dbcb) return;
  std::lock_guard lock(buffers_lock());
  Shape s;
  s.kind = Shape::Entity;
  s.id = eid;
  take(dbcb, s);
}

void entities_end(uint8_t* dbcb) {
  if (!dbcb) return;
  Block b(dbcb);
  EID_REFRESH_END(b.get());
}

}  // namespace y4vobuff

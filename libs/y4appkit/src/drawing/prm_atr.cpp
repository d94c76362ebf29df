// Attribute numbers of the primitives, one remembered record per kind.
#include <cstring>

#include "y4appkit/drawout.h"
#include "y4appkit/survey.h"
#include "y4dbcal/y4dbcal.h"

namespace {

// The last record asked for and the number the drawing gave for it. A
// reset forgets the record (the number stays, unused until the next ask),
// so a record of zeros after a reset is asked for, not taken from the
// drawing linked before.
template <typename R>
struct Cache {
  bool known = false;
  R key{};
  int16_t number = 0;

  template <typename Same, typename Ask>
  int16_t get(const R& rec, Same same, Ask ask) {
    if (known && same(key, rec)) return number;
    number = ask(rec);
    key = rec;
    known = true;
    return number;
  }
  void reset() {
    known = false;
    std::memset(&key, 0, sizeof key);
  }
};

Cache<PATR> g_point;
Cache<LATR> g_line;
Cache<MATR> g_mark;
Cache<SATR> g_symb;
Cache<AATR> g_arrow;
Cache<LATR> g_face;

// Two 16-bit values and a size (marks, texts, arrows).
template <typename R>
bool same_sized(const R& a, const R& b) {
  return memcmp(&a, &b, 4) == 0 && REAL_EQUEL(a.size, b.size);
}
bool same_pen(int16_t a, int16_t b) { return a == b; }

}  // namespace

extern "C" {

bool SAME_LATR(const LATR* a, const LATR* b) {
  LATR x = *a, y = *b;
  return x.kind == y.kind && REAL_EQUEL(x.r1, y.r1) && REAL_EQUEL(x.r2, y.r2) && REAL_EQUEL(x.r3, y.r3);
}

int16_t GET_POINT_AID(uint8_t* dbcb, const PATR* rec) {
  return g_point.get(
      *rec, [](const PATR& a, const PATR& b) { return same_pen(a.pen, b.pen); },
      [&](const PATR& r) { return ATT_PNT(dbcb, r.pen); });
}

int16_t GET_LINE_AID(uint8_t* dbcb, const LATR* rec) {
  return g_line.get(
      *rec, [](const LATR& a, const LATR& b) { return same_pen(a.pen, b.pen) && SAME_LATR(&a, &b); },
      [&](const LATR& r) { return ATT_LINE(dbcb, r.pen, r.kind, r.r1, r.r2, r.r3); });
}

int16_t GET_MARK_AID(uint8_t* dbcb, const MATR* rec) {
  return g_mark.get(*rec, same_sized<MATR>, [&](const MATR& r) { return ATT_MARK(dbcb, r.pen, r.kind, r.size); });
}

int16_t GET_SYMBOL_AID(uint8_t* dbcb, const SATR* rec) {
  return g_symb.get(*rec, same_sized<SATR>, [&](const SATR& r) { return ATT_SYMB(dbcb, r.v1, r.v2, r.size); });
}

int16_t GET_ARW_AID(uint8_t* dbcb, const AATR* rec) {
  return g_arrow.get(*rec, same_sized<AATR>, [&](const AATR& r) { return ATT_ARROW(dbcb, r.v1, r.v2, r.size); });
}

int16_t GET_FACE_AID(uint8_t* dbcb, const LATR* rec) {
  return g_face.get(
      *rec, [](const LATR& a, const LATR& b) { return same_pen(a.pen, b.pen); },
      [&](const LATR& r) { return ATT_FACE(dbcb, r.pen, 0); });
}

void INIT_PAID(void) { g_point.reset(); }
void INIT_LAID(void) { g_line.reset(); }
void INIT_MARK(void) { g_mark.reset(); }
void INIT_SYMB(void) { g_symb.reset(); }
void INIT_ARW(void) { g_arrow.reset(); }
void INIT_FACE(void) { g_face.reset(); }

}  // extern "C"

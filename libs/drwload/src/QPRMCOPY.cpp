// Element copy from a drawing of an older format: element numbers kept,
// attribute numbers re-registered, the changed record layouts adjusted and
// splines turned into contours.
#include "drwload/qprmcopy.h"

#include <cstdlib>
#include <cstring>

#include "drwload/aid_get.h"
#include "qcore/record.h"
#include "drwload/qprmsize.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr int kRecordMax = 128;

int16_t word(const uint8_t* p, int off) { return qor::ld_i16(p + off); }
void set_word(uint8_t* p, int off, int16_t v) { qor::st_i16(p + off, v); }

void map_word(uint8_t* s, uint8_t* t, uint8_t* head, int off, int32_t cls) {
  int16_t n = word(head, off);
  MAP_ATTRIBUTE(s, t, &n, cls);
  set_word(head, off, n);
}

// Translates the head copy's attribute words and adjusts the record;
// answers how many head bytes go back over the record.
int translate(uint8_t* s, uint8_t* t, int kind, uint8_t* head, uint8_t* rec, bool old_format) {
  constexpr int kPen = 6, kSecond = 8;
  switch (kind) {
    case 1: map_word(s, t, head, kPen, 0); return 8;
    case 2: case 3: case 4: case 17: case 18: map_word(s, t, head, kPen, 1); return 8;
    case 10: case 11: case 12:
      map_word(s, t, head, kPen, 1);
      if (!old_format) {
        map_word(s, t, head, kSecond, 5);
      } else {
        // The older arrow words become one arrow attribute of size 1.3.
        int16_t a = kind == 10 ? 1 : word(rec, 8);
        int16_t b = kind == 10 ? word(rec, 8) : word(rec, 10);
        set_word(head, kSecond, ATT_ARROW(t, b, a, 1.3));
        if (kind != 10) std::memmove(rec + 10, rec + 12, 48);
      }
      return 10;
    case 5: case 6: case 15: case 16:
      map_word(s, t, head, kPen, 1);
      map_word(s, t, head, kSecond, 2);
      return 10;
    case 7: case 8: case 19:
      map_word(s, t, head, kPen, 3);
      if (kind == 19 && old_format) std::memset(rec + 26, 0, 8);
      return 8;
    case 9: map_word(s, t, head, kPen, 4); return 8;
    case 13: return 4;
    case 14: return 6;
    default: return 2;
  }
}

}  // namespace

namespace drwopenr {

void copy_elements(uint8_t* s, uint8_t* t, bool old_format) {
  int16_t v = 0;
  GET_VERSION(s, &v);
  AID_INIT();
  int32_t sn = 0, tn = 0;
  DB_HEAD(s);
  DB_EOF(t);
  int16_t status = DB_RTN(s, &sn);
  DB_RTN(t, &tn);
  const int32_t base = tn - 1;
  ALIGN_NUMBERS(t, base, sn, &tn);
  while (status != 1 && status != 3) {
    uint8_t head[10] = {}, rec[kRecordMax] = {};
    int16_t size = 0;
    READ_ELEMENT(s, old_format, head, rec, &size);
    auto kind = static_cast<int16_t>(std::abs(word(rec, 0)));
    if (old_format && v < 240) set_word(head, 4, 0);
    int n = translate(s, t, kind, head, rec, old_format);
    std::memcpy(rec, head, n);
    DB_PUT(t, rec, NEW_HEAD_SIZE(kind));
    int16_t piece = PIECE_SIZE(kind);
    if (kind == 7) piece = word(rec, 48);
    if (kind == 8) piece = word(rec, 32);
    if (piece > 0) {
      static uint8_t buf[65536];
      DB_GET(s, buf, piece);
      int32_t id = 0;
      while (DB_RTN(s, &id) == 0) {
        DB_PUT(t, buf, piece);
        if (!old_format && (kind == 7 || kind == 8)) break;  // the text is one piece
        DB_GET(s, buf, piece);
      }
    }
    int32_t written = tn;
    DB_SKP(t);
    if (old_format && kind == 15) SPLINE_TO_CONTOUR(t, written);
    DB_SKP(s);
    status = DB_RTN(s, &sn);
    DB_EOF(t);
    DB_RTN(t, &tn);
    ALIGN_NUMBERS(t, base, sn, &tn);
  }
  AID_CLOSE();
}

}  // namespace drwopenr

extern "C" {

void READ_ELEMENT(uint8_t* source, bool old_format, uint8_t* head, uint8_t* record, int16_t* size) {
  DB_GET(source, record, 2);
  auto kind = static_cast<int16_t>(std::abs(qor::ld_i16(record)));
  *size = old_format ? OLD_HEAD_SIZE(kind) : NEW_HEAD_SIZE(kind);
  if (*size > 2) DB_GET(source, record + 2, static_cast<int16_t>(*size - 2));
  std::memcpy(head, record, 10);
}

void ALIGN_NUMBERS(uint8_t* target, int32_t base, int32_t source_no, int32_t* target_no) {
  // A target already past the source cannot be brought back: the walk goes
  // on rather than loop.
  while (*target_no - base < source_no) {
    int16_t none = 0;
    DB_PUT(target, &none, 2);
    DB_SKP(target);
    DB_IDDEL(target, *target_no);
    DB_EOF(target);
    int32_t before = *target_no;
    DB_RTN(target, target_no);
    if (*target_no <= before) break;  // the drawing takes no more elements
  }
}

void QPRMCOPY_MAIN(uint8_t* source, uint8_t* target) { drwopenr::copy_elements(source, target, true); }

}  // extern "C"

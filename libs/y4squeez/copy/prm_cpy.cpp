// Module PRM_CPY: the copy of one open drawing into a freshly made one:
// the definition tables, the attribute table, then the elements in passes
// by class, the sets, the fills with holes, and a sweep of the target.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "squeez_log.h"
#include "y4dbcal/fonts.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/pick.h"
#include "y4dbcal/y4dbcal.h"
#include "y4squeez/prm_cpy.h"

namespace squeez {

Engine& engine() {
  static Engine e;
  return e;
}

namespace {

void trim(uint8_t* pstr, size_t capacity) {
  if (pstr[0] > capacity - 1) pstr[0] = uint8_t(capacity - 1);
  TRIM_LEADBYTE(pstr);
}

std::string text(const uint8_t* pstr) { return std::string(reinterpret_cast<const char*>(pstr + 1), pstr[0]); }

}  // namespace

void COPY_TABLES(uint8_t* s, uint8_t* t) {
  Engine& e = engine();
  uint8_t rgbf[4];
  for (int16_t c = 1; c <= 256; ++c)
    if (DB_GET_COLORINFO(s, c, rgbf)) DB_PUT_COLORINFO(t, c, rgbf);
  for (int16_t c = 0; c <= 255; ++c)
    if (DB_GET_FILLCLRINFO(s, c, rgbf)) DB_PUT_FILLCLRINFO(t, c, rgbf);

  int32_t colours = 10;
  GET_MODE_COLOR_ROTATE(s, &colours);
  if (colours != 10 && colours != 16 && colours != 32 && colours != 256) colours = 10;
  PUT_MODE_COLOR_ROTATE(t, colours);

  const int16_t widths = DB_REP_LWIDTHMAX(s);
  int16_t target_max = DB_REP_LWIDTHMAX(t);
  for (int16_t n = 1; n <= widths && n > 0; ++n) {
    float width = 0;
    uint8_t kind = 0;
    if (!DB_GET_LWIDTHINFO(s, n, &width, &kind)) continue;
    if (width < 0.01f) width = 0.01f;
    if (kind < 1 || kind > 9) kind = 1;
    if (n <= target_max)
      DB_PUT_LWIDTHINFO(t, n, width, kind);
    else
      target_max = DB_ADD_LWIDTHINFO(t, width, kind);
  }

  const int16_t lwmax = DB_REP_LWIDTHMAX(t);
  for (int16_t pen = 1; pen <= colours; ++pen) {
    int16_t width = 0, colour = 0;
    if (!DB_GET_PENINFO(s, pen, &width, &colour)) continue;
    bool repaired = false;
    if (width < 1 || width > lwmax) width = 1, repaired = true;
    if (colour < 1 || colour > colours) colour = 1, repaired = true;
    if (!repaired) continue;
    DB_PUT_PENINFO(t, pen, width, colour);
    debug_line("ペンテーブル修復");
  }

  // Registered fonts (102 to 299) by their names; a source font the target
  // cannot take, or none at all, leaves texts on font 101.
  std::fill(std::begin(e.fonts), std::end(e.fonts), int16_t(101));
  static DBCAL_FONT_ENTRY table[100];
  int16_t count = 0;
  DB_GETQORFONTTABLE(s, 1, &count, table);
  count = std::clamp<int16_t>(count, 0, 100);
  for (auto range : {std::pair{200, 299}, std::pair{102, 199}}) {
    for (int16_t i = 0; i < count; ++i) {
      DBCAL_FONT_ENTRY& f = table[i];
      if (f.font < range.first || f.font > range.second) continue;
      trim(f.short_name, sizeof f.short_name);
      trim(f.name, sizeof f.name);
      int16_t got = DB_PUTQORFONTINFOMATION(t, text(f.short_name).c_str(), text(f.name).c_str());
      e.fonts[f.font] = got > 0 ? got : int16_t(101);
    }
  }
  uint8_t font[2] = {};
  GET_MODE_INF(t, 690, font, 2);
  if (!DB_QORFONTUSEOK(t, 1, qor::ld_i16(font))) {
    qor::st_i16(font, 10);
    PUT_MODE_INF(t, 690, font, 2);
  }
  UPDATE_SETDATA(t, 1);
  UPDATE_SETDATA(t, 2);
}

namespace {

// The number behind the last element of a drawing.
int32_t end_number(uint8_t* db) {
  DB_EOF(db);
  int32_t next = 1;
  DB_RTN(db, &next);
  return std::max(next, 1);
}

void title(const char* caption) {
  qor::PStr t(caption);
  MESSAGE_OPEN(t.raw());
}

// After each element: a target that refused a write for want of pages
// ends the copy (status 2), a confirmed stop request too (status 1).
void ask(int32_t& status) {
  if (engine().full) status = 2;
  else if (TEISHI_ASK()) status = 1;
}

// One walk over the source's element numbers: `copy` decides by the
// element's status and copies.
template <class Copy>
void pass(const char* caption, int32_t& status, Copy copy) {
  Engine& e = engine();
  title(caption);
  const int32_t last = end_number(e.src) - 1;
  for (int32_t n = 1; n <= last && status == 0; ++n) {
    e.current = n;
    const int32_t percent = int32_t(std::lround(100.0 * n / last));
    MESSAGE(percent, percent);
    copy(n);
    ask(status);
  }
  MESSAGE(100, 100);
}

// Kept numbers leave placeholders (kind 0) where no element landed; they,
// and damaged records that came along through a reference, go.
void sweep(uint8_t* t) {
  const int32_t last = end_number(t) - 1;
  for (int32_t n = 1; n <= last; ++n) {
    int16_t kind = 0, layer = 0;
    if (ELEMENT_STATUS(t, n, kind, layer) && kind == 0) DB_IDDEL(t, n);
  }
}

}  // namespace

}  // namespace squeez

extern "C" void PRM_CPY_MAIN(uint8_t* source, uint8_t* target, const uint8_t* present, const uint8_t* zero,
                             uint8_t mode, int32_t* status) {
  using namespace squeez;
  const bool log = logout_wanted();
  if (log) write_element_list(source, "dbsqueez1.csv");
  *status = 0;
  int32_t& result = *status;
  PID_INIT();
  Engine& e = engine();
  e = Engine{};
  e.src = source;
  e.tgt = target;
  std::memcpy(e.present, present, 125);
  std::memcpy(e.zero, zero, 125);
  e.keep = (mode & 1) != 0;

  COPY_TABLES(source, target);
  // The attribute table goes across by number, so that elements copied
  // byte for byte keep meaningful attribute numbers too; elements written
  // from their records find the same entries again.
  if (e.keep) title("図形属性検査中");
  const int16_t atts = DB_GET_ATT_MAX(source);
  for (int16_t n = 1; n <= atts && n > 0 && result == 0; ++n) {
    int16_t length = 0;
    DBCAL_ATTDATA rec{};
    if (DB_GET_ATT_DAT(source, n, &length, &rec)) DB_PUT_ATT_DAT(target, n, length, &rec);
    if (e.keep) ask(result);
  }

  auto top = [&](auto&& copy) {
    return [&, copy](int32_t n) {
      e.visits.clear();
      int32_t nn = -1;
      copy(n, nn);
    };
  };
  if (!e.keep) {
    pass("補助図形検査中", result, top([&](int32_t n, int32_t& nn) {
           int16_t kind = 0, layer = 0;
           if (ELEMENT_STATUS(source, n, kind, layer) && kind >= 1 && kind <= 49 && kind != 13 && kind != 28 &&
               layer == 0)
             COPY_ELEMENT(false, nn, target, n, source);
         }));
    if (result == 0)
      pass("塗り図形検査中", result, top([&](int32_t n, int32_t& nn) {
             int16_t kind = 0, layer = 0;
             if (ELEMENT_STATUS(source, n, kind, layer) && (kind == 16 || kind == 29))
               COPY_ELEMENT(false, nn, target, n, source);
           }));
  }
  if (result == 0)
    pass("図形形状検査中", result, top([&](int32_t n, int32_t& nn) {
           const int k = std::abs(int(ELEMENT_KIND(n, source)));
           if (k >= 1 && k <= 49 && k != 13 && k != 28) COPY_ELEMENT(e.keep, nn, target, n, source);
         }));

  if (result == 0 && DB_PASTIMG_COUNT_GET(target) != e.pasted)
    DB_PASTIMG_COUNT_PUT(target, int16_t(std::min(e.pasted, 32767)));

  if (result == 0) {
    title("集合図形検査中");
    int32_t n = 0;
    PICSET_DIM_ON(source);
    SCH_SET(source, &n);
    while (n != -1 && n > 0 && result == 0) {
      e.current = n;
      int32_t nn = -1;
      PID_GET(&nn, n);
      if (nn == -1) {
        e.visits.clear();
        COPY_SET(e.keep, nn, target, n, source);
      }
      PICSET_DIM_ON(source);
      SCH_SET(source, &n);
      ask(result);
    }
    MESSAGE(100, 100);
  }

  if (result == 0 && e.fill_hole)
    pass("中抜き図形検査中", result, top([&](int32_t n, int32_t& nn) {
           int16_t kind = 0, layer = 0;
           if (ELEMENT_STATUS(source, n, kind, layer) && base_kind(kind) == 16)
             COPY_HOLLOW_FILL(e.keep, nn, target, n, source);
         }));

  if (result == 0) sweep(target);
  PID_FREE();
  if (log) write_element_list(target, "dbsqueez2.csv");
}

// Figure records of one drawing element: the dispatch by kind and the
// writers of the kinds that need no curve division.
#include "tuf/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "qcore/record.h"
#include "tuf/figure_parts.h"
#include "tuf/format.h"
#include "tuf/settings.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr {

namespace tuf {

namespace {

// Turns one drawing element, given as its fixed head and a cursor standing just after it, into TUF
// lines. The dispatch at the end picks a branch by the absolute kind, has the current settings
// written first, then builds the figure record from head offsets or from data read at the cursor
// until a read answers nonzero. Polylines go through a start, middle, end sequence that shares one
// file-wide state, so two polylines cannot be interleaved. Fills, ellipses and Beziers are handed
// on to their own writers.
struct PolyState {
  bool any = false;
  double x = 0;
  double y = 0;
};
PolyState g_poly;

}  // namespace

// Copies kDbcbSize bytes, so the source must be a full control block. write_fill2 depends on the
// separate cursor: it seeks through boundary elements on copies while the caller's cursor stays
// after the fill's head.
Dbcb copy_of(const uint8_t* dbcb) {
  Dbcb c{};
  std::memcpy(c.data(), dbcb, c.size());
  return c;
}

// Each axis is tested on its own, so (0,0) and (0.000009,0.000009) are the same point. A NaN
// coordinate never matches.
bool same_point(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) <= 0.00001 && std::fabs(y1 - y2) <= 0.00001;
}

void DATA_WRITE_POLY_START() {
  // Without this reset, a polyline starting where the previous one ended would lose its first
  // vertex.
  g_poly = {};
  write_line(POLYS);
}

void DATA_WRITE_POLY_MIDDLE(double x, double y) {
  // The comparison is with the last vertex written, not the last one passed in. With x at 0,
  // 0.000006 and 0.000012, the second is dropped and the third, measured from 0, is written.
  if (g_poly.any && same_point(g_poly.x, g_poly.y, x, y)) return;
  g_poly = {true, x, y};
  write_line(real5(x) + "," + real5(y));
}

void DATA_WRITE_POLY_END() { write_line(POLYE); }

}  // namespace tuf

namespace {

using qor::ld_f32;
using qor::ld_f64;
using qor::ld_i16;
using qor::ld_i32;
using tuf::Record;

double f(const uint8_t* head, int off) { return ld_f64(head + off); }

// Variable data still left in the element at the cursor.
int32_t rest_of(uint8_t* dbcb) {
  int16_t rest = 0;
  DB_REST_RECORD(dbcb, &rest);
  return rest > 0 ? rest : 0;
}

void write_polyline(uint8_t* dbcb) {
  tuf::DATA_WRITE_POLY_START();
  double x = 0, y = 0;
  while (DB_COORD_READ(dbcb, &x, &y) == 0) tuf::DATA_WRITE_POLY_MIDDLE(x, y);
  tuf::DATA_WRITE_POLY_END();
}

// The element's text (its length word at 48 or 32, the bytes after the
// head).
std::string read_text(uint8_t* dbcb, int16_t length) {
  // The stored length is clipped to what the element still holds: 40 with 12 bytes left reads 12,
  // and a negative length gives an empty text.
  int32_t n = std::min<int32_t>(std::max<int32_t>(length, 0), rest_of(dbcb));
  std::string s(static_cast<size_t>(n), '\0');
  // After a failed read the caller still writes its record, with an empty text.
  if (n > 0 && DB_GET(dbcb, s.data(), static_cast<int16_t>(n)) != 0) return {};
  return s;
}

void write_leader(uint8_t* dbcb) {
  std::vector<tuf::Pt> v;
  double x = 0, y = 0;
  while (DB_COORD_READ(dbcb, &x, &y) == 0) v.push_back({x, y});
  if (v.empty()) return;
  // Two vertices A, B go out as A, B, B, and a lone A as A, A.
  if (v.size() <= 2) v.push_back(v.back());
  Record r(tuf::HIKI);
  for (const auto& p : v) r.pt(p.x, p.y);
  r.write();
}

void write_contour(uint8_t* dbcb) {
  tuf::write_line(tuf::CONTAS);
  DBCAL_CONTA_POINT p{};
  while (DB_CONTA_POINT_READ(dbcb, &p) == 0) {
    const double x = p.x, y = p.y, r = p.dang;
    const float p1 = p.params, p2 = p.parame;
    tuf::write_line(tuf::real5(x) + "," + tuf::real5(y) + "," + tuf::angle(r) + "," +
                    tuf::real5(double(p1)) + "," + tuf::real5(double(p2)));
  }
  tuf::write_line(tuf::CONTAE);
}

// The pasted image: the rest of its 327-byte record follows the 6-byte
// head.
void write_image(uint8_t* dbcb, const uint8_t* head) {
  uint8_t rec[327] = {};
  std::memcpy(rec, head, 6);
  // Either the whole record is read or no PIMG line is written.
  if (DB_GET(dbcb, rec + 6, 327 - 6) != 0) return;
  char path[258] = {};
  // The path field runs to the end of the record (70 + 257 = 327); the extra zero byte in the
  // buffer ends a path that fills it.
  std::memcpy(path, rec + 70, 257);
  Record r(tuf::PIMG);
  r.field(path).num(ld_i32(rec + 8)).num(ld_i32(rec + 12)).field(tuf::flag(rec[42] != 0));
  r.num(rec[43]).num(rec[44]).num(rec[45]).r5(f(rec, 46)).r5(f(rec, 54)).r5(f(rec, 62));
  // The word at 16 decides the tail of the record: 0 adds six fields, 1 adds four, and other
  // values add six fixed fields through one call, as field() passes commas unchanged.
  switch (ld_i16(rec + 16)) {
    case 0:
      r.num(0).num(ld_i32(rec + 18)).num(ld_i32(rec + 22)).num(ld_i32(rec + 26)).num(ld_i32(rec + 30));
      r.r5(f(rec, 34));
      break;
    case 1:
      r.num(1).num(ld_i32(rec + 18)).num(ld_i32(rec + 22)).num(ld_i32(rec + 26));
      break;
    default:
      r.field("-1,0,0,0,0,0.0");
      break;
  }
  r.write();
}

void write_line_element(uint8_t* dbcb, const uint8_t* head, int16_t vfno) {
  const int16_t att = ld_i16(head + 6);
  int16_t pen = 0, kind = 0;
  double a = 0, b = 0, c = 0;
  // A negative line kind means a line symbol, whose expansion replaces both the settings and the
  // LINE record. If the lookup fails, the element is written as an ordinary line.
  if (GET_ATT_LINE(dbcb, att, &pen, &kind, &a, &b, &c) == 0 && kind < 0) {
    ENHEXCHANGELSYMBOLSETWRITE(vfno, head, dbcb);
    return;
  }
  GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, att);
  Record(tuf::LINE).pt(f(head, 8), f(head, 16)).pt(f(head, 24), f(head, 32)).write();
}

}  // namespace

void DATA_WRITE_PRM_RECORD(uint8_t* dbcb, const uint8_t* head, int16_t vfno) {
  const int kind = std::abs(int(ld_i16(head)));
  const int16_t att = ld_i16(head + 6);
  switch (kind) {
    case 1:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_POINT, att);
      Record(tuf::DOWN).pt(f(head, 8), f(head, 16)).write();
      break;
    case 2:
      write_line_element(dbcb, head, vfno);
      break;
    case 3:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, att);
      // ARCH_WRITE
      Record(tuf::ARC).pt(f(head, 8), f(head, 16)).pt(f(head, 24), f(head, 32)).pt(f(head, 40), f(head, 48)).write();
      break;
    case 4:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, att);
      // CIRCLE_WRITE
      Record(tuf::CIR).pt(f(head, 8), f(head, 16)).r5(f(head, 24)).write();
      break;
    case 6:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, att);
      write_polyline(dbcb);
      break;
    case 7: {
      GET_ATTRIBUTE(dbcb, ATT_CLASS_STRING, att);
      ANGLE_WRITE(f(head, 40), 7);
      const std::string text = read_text(dbcb, ld_i16(head + 48));
      Record(tuf::MOJI).pt(f(head, 8), f(head, 16)).pt(f(head, 24), f(head, 32)).text(text).write();
      break;
    }
    case 8: {
      GET_ATTRIBUTE(dbcb, ATT_CLASS_CSTRING, att);
      ANGLE_WRITE(f(head, 24), 8);
      // This head has one point where kind 7 has two, so the angle and the length word sit 16
      // bytes earlier (40 to 24, 48 to 32).
      const std::string text = read_text(dbcb, ld_i16(head + 32));
      Record(tuf::CMOJI).pt(f(head, 8), f(head, 16)).text(text).write();
      break;
    }
    case 9:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_MARK, att);
      Record(tuf::MARK).pt(f(head, 8), f(head, 16)).write();
      break;
    case 10:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, att);
      GET_ATTRIBUTE(dbcb, ATT_CLASS_ARROW, ld_i16(head + 8));
      write_leader(dbcb);
      break;
    case 11:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, att);
      // The arrow attribute takes the two bytes at 8, which is why the coordinates start at 10
      // here and in kind 12.
      GET_ATTRIBUTE(dbcb, ATT_CLASS_ARROW, ld_i16(head + 8));
      Record(tuf::SUNPO).pt(f(head, 10), f(head, 18)).pt(f(head, 26), f(head, 34)).write();
      break;
    case 12:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, att);
      GET_ATTRIBUTE(dbcb, ATT_CLASS_ARROW, ld_i16(head + 8));
      Record(tuf::ASUNPO).pt(f(head, 10), f(head, 18)).pt(f(head, 26), f(head, 34)).pt(f(head, 42), f(head, 50))
          .write();
      break;
    case 16:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_FACE, ld_i16(head + 8));
      tuf::write_fill(dbcb);
      break;
    case 17:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, att);
      write_contour(dbcb);
      break;
    case 18: {
      GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, att);
      Record r(tuf::CLOTH);
      // Thirteen reals in a row, from offset 8 to the last at 104.
      for (int i = 0; i < 13; ++i) r.r5(f(head, 8 + 8 * i));
      r.write();
      break;
    }
    case 19:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_SYMBOL, att);
      ANGLE_WRITE(f(head, 26), 19);
      Record(tuf::SYMB).num(ld_i16(head + 8)).pt(f(head, 10), f(head, 18)).write();
      break;
    case 20:
      write_image(dbcb, head);
      break;
    case 26:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, att);
      tuf::write_ellipse(head);
      break;
    case 27:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_LINE, att);
      tuf::write_bezier(dbcb);
      break;
    case 29:
      GET_ATTRIBUTE(dbcb, ATT_CLASS_FACE, ld_i16(head + 8));
      tuf::write_fill2(dbcb, head);
      break;
    default:
      break;
  }
}

}  // namespace cnvrtr

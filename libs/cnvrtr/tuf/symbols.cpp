// The symbol-definition section: one "SYMBS" ... "SYMBE" block for every
// user symbol the drawing's symbol elements use, shapes from the symbol
// sheet.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <set>
#include <string>

#include "cnvgeom/cnvgeom.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "symbseat/symbseat.h"
#include "tuf/figure_parts.h"
#include "tuf/figures.h"
#include "tuf/format.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr {

namespace {

using tuf::Record;

// Bounding box of the shape being defined.
struct Box {
  // False until the first point arrives, so that the origin does not count as part of the shape.
  // An empty shape keeps a box of width and height 0.
  bool any = false;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  void add(double x, double y) {
    if (!any) {
      *this = {true, x, y, x, y};
      return;
    }
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
};

// An arc through three points adds its points and the quadrant points of
// its circle that lie between its ends.
void add_arc(Box& box, double xs, double ys, double xt, double yt, double xe, double ye) {
  double cx = 0, cy = 0;
  bool found = false;
  cnvgeom::A_CENTER(xs, ys, xt, yt, xe, ye, cx, cy, found);
  if (!found) return;
  box.add(xs, ys);
  box.add(xt, yt);
  box.add(xe, ye);
  const double r = std::hypot(xs - cx, ys - cy);
  double a0 = cnvgeom::ATAN(xs - cx, ys - cy);
  double a1 = cnvgeom::ATAN(xe - cx, ye - cy);
  // The loop further down only walks upwards from `a0` to `a1`, so an arc running the other way
  // has its ends swapped, and the next line lifts `a1` by full turns until it is not below `a0`.
  if (cnvgeom::TRI_SIGN(xs, ys, xt, yt, xe, ye) < 0) std::swap(a0, a1);
  while (a1 < a0) a1 += cnvgeom::kGeoTwoPi;
  // Numbers of the first and last quarter turn between the ends. From 30 to 200 degrees `k0` is 1
  // and `k1` is 2, so the points at 90 and 180 degrees are added. From 300 to 20 degrees, lifted
  // to 380, both are 4, which adds the point at 360.
  const auto k0 = static_cast<int64_t>(std::trunc(a0 / cnvgeom::kGeoHalfPi)) + 1;
  const auto k1 = static_cast<int64_t>(std::trunc(a1 / cnvgeom::kGeoHalfPi));
  for (int64_t k = k0; k <= k1; ++k) {
    const double a = double(k) * cnvgeom::kGeoHalfPi;
    box.add(cx + r * std::cos(a), cy + r * std::sin(a));
  }
}

void add_prim(Box& box, const PRM_REC& p) {
  float v[6];
  // The six floats start at byte 2 of the record, where a float may not be aligned; memcpy reads
  // them without needing alignment.
  std::memcpy(v, reinterpret_cast<const uint8_t*>(&p) + 2, sizeof v);
  switch (p.prm_kind) {
    case 2:
      box.add(v[0], v[1]);
      box.add(v[2], v[3]);
      break;
    case 3:
      add_arc(box, v[0], v[1], v[2], v[3], v[4], v[5]);
      break;
    case 4:
      // Two opposite corners of the square around the circle are enough: centre 2,3 with radius 1
      // adds 1,2 and 3,4.
      box.add(double(v[0]) - double(v[2]), double(v[1]) - double(v[2]));
      box.add(double(v[0]) + double(v[2]), double(v[1]) + double(v[2]));
      break;
    default:
      break;
  }
}

// Handles the same three kinds as add_prim: line, arc and circle. Any other kind writes nothing
// and counts 0 bytes, so box and output cover the same kinds; keep the two switches in step.
int32_t write_prim(const PRM_REC& p) {
  float v[6];
  std::memcpy(v, reinterpret_cast<const uint8_t*>(&p) + 2, sizeof v);
  switch (p.prm_kind) {
    case 2:
      return tuf::write_line(Record(tuf::PLINE).pt(v[0], v[1]).pt(v[2], v[3]).str());
    case 3:
      return tuf::write_line(Record(tuf::PARC).pt(v[0], v[1]).pt(v[2], v[3]).pt(v[4], v[5]).str());
    case 4:
      return tuf::write_line(Record(tuf::PCIRC).pt(v[0], v[1]).r5(v[2]).str());
    default:
      return 0;
  }
}

}  // namespace

// "SYMBS", "BPOINT" and "BRECT" of one definition; answers the bytes.
int32_t PAT_HEAD_WRITE(int16_t number, const std::string& name, double x0, double y0, double w, double h) {
  int32_t n = tuf::write_line(Record(tuf::SYMBS).num(number).text(name).str());
  n += tuf::write_line(Record(tuf::BPOINT).pt(x0, y0).str());
  n += tuf::write_line(Record(tuf::BRECT).pt(w, h).str());
  return n;
}

// Walks all records of the drawing on a copy of the control block, picks the elements of class
// `kind`, and writes each symbol they use once, in order of first use. Answers the bytes written,
// line ends included.
int32_t ENHSYMBOLPATTERNGETWRITE(int16_t kind, uint8_t* dbcb) {
  tuf::Dbcb cb = tuf::copy_of(dbcb);  // the caller's cursor stays
  SEAT_CURSOR sheet{};
  const qor::PStr sheet_name("********");
  SYMBSEAT(&sheet, sheet_name.raw(), 0);
  // Moves to the end of the data to learn its record number, which bounds the loop: records 1 to
  // `end` - 1 are visited.
  DB_EOF(cb.data());
  int32_t end = 0;
  DB_RTN(cb.data(), &end);
  std::set<int16_t> defined;
  int32_t bytes = 0;
  for (int32_t no = 1; no < end; ++no) {
    if (DB_SEEK(cb.data(), no) != 0) continue;
    uint8_t head[34] = {};
    // Reads just the two-byte class first; the other 32 bytes are fetched only for elements that
    // match.
    if (DB_GET(cb.data(), head, 2) != 0 || qor::ld_i16(head) != kind) continue;
    if (DB_GET(cb.data(), head + 2, 32) != 0) continue;
    const int16_t symbol = qor::ld_i16(head + 8);
    if (defined.count(symbol)) continue;
    qor::PStr name;
    double x0 = 0, y0 = 0;
    int16_t count = 0, err = 1;
    SYMBSEATFOUND(&sheet, symbol, name.raw(), &x0, &y0, &count, &err);
    // A symbol the sheet does not have gets no block. It is not entered in `defined` either, so a
    // later element using it looks it up again.
    if (err != 0) continue;
    Box box;
    // First pass, for the box only: "BRECT" stands ahead of the primitives in the block, so their
    // extent must be known before any is written.
    for (int16_t i = 0; i < count; ++i) {
      PRM_REC p{};
      SYMBSEATGETPRM(&sheet, &p);
      add_prim(box, p);
    }
    bytes += PAT_HEAD_WRITE(symbol, name.str(), x0, y0, box.x1 - box.x0, box.y1 - box.y0);
    // SYMBSEATGETPRM hands out primitives one after the other, so finding the symbol again
    // restarts the sequence for the second, writing pass.
    SYMBSEATFOUND(&sheet, symbol, name.raw(), &x0, &y0, &count, &err);
    for (int16_t i = 0; err == 0 && i < count; ++i) {
      PRM_REC p{};
      SYMBSEATGETPRM(&sheet, &p);
      bytes += write_prim(p);
    }
    bytes += tuf::write_line(tuf::SYMBE);
    defined.insert(symbol);
  }
  SYMBSEATEND(&sheet);
  return bytes;
}

}  // namespace cnvrtr

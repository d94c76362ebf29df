// The per-element half of the copy engine: how one element of the source is
// judged, repaired and written into the target, and how the elements it
// refers to come along. Byte positions are those of the expanded element
// record (DBCAL_ELEMENT) of the drawing-database interface.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cnvgeom/cnvgeom.h"
#include "drawfile/element_forms.h"
#include "engine.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/y4dbcal.h"
#include "y4squeez/prm_cpy.h"

namespace squeez {

namespace {

using Bytes = std::vector<uint8_t>;

constexpr double kEps = 0.00001;
constexpr int32_t kDropped = -3;  // map value of an element that was refused
// Equals the number map's 2048 pages of 1365 entries. PID_PUT ignores numbers from here on and
// PID_GET answers -1 for them, so the two limits have to change together.
constexpr int32_t kLimit = 2795520;
constexpr size_t kItem = 50;      // a fill boundary item

double f64(const uint8_t* p, size_t at) { return qor::ld_f64(p + at); }
uint8_t* raw(DBCAL_ELEMENT& r) { return reinterpret_cast<uint8_t*>(&r); }

// Compares each axis on its own, so two points count as the same only when both x and y lie within
// kEps; (0, 0) and (0, 0.00002) differ.
bool differ(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) > kEps || std::fabs(y1 - y2) > kEps;
}
bool present(double v) { return v >= kEps; }

// Radius of the circle through three points; 0 when they lie on a line.
double radius3(double x1, double y1, double x2, double y2, double x3, double y3) {
  double xc = 0, yc = 0;
  bool found = false;
  cnvgeom::A_CENTER(x1, y1, x2, y2, x3, y3, xc, yc, found);
  return found ? std::hypot(x1 - xc, y1 - yc) : 0.0;
}

double angle_0_2pi(double a) {
  const double two_pi = 2 * M_PI;
  while (a < 0) a += two_pi;
  while (a >= two_pi) a -= two_pi;
  return a;
}

// The map value as callers see it: a target number, or -1.
int32_t mapped(int32_t number) {
  int32_t v = -1;
  PID_GET(&v, number);
  return v > 0 ? v : -1;
}
// True once the element was copied, refused or is being copied.
bool settled(int32_t number, int32_t& nn) {
  int32_t v = -1;
  PID_GET(&v, number);
  nn = v > 0 ? v : -1;
  return v != -1;
}

// COPY_REST: read here, written with put_bytes.
Bytes read_rest(uint8_t* db) {
  int16_t rest = 0;
  DB_REST_RECORD(db, &rest);
  // The length comes as a signed 16-bit word but is taken as unsigned: 40000 arrives as -25536 and
  // the cast restores it. It is then fetched as 30000 and 10000, since DB_GET is given an int16_t
  // count.
  Bytes b(static_cast<size_t>(static_cast<uint16_t>(rest)));
  for (size_t off = 0; off < b.size();) {
    int16_t piece = int16_t(std::min<size_t>(b.size() - off, 30000));
    DB_GET(db, b.data() + off, piece);
    off += size_t(piece);
  }
  return b;
}

}  // namespace

void end_element(uint8_t* target) {
  if (CUT_SKP(target) == 3) engine().full = true;
}

namespace {

void put_bytes(uint8_t* db, const uint8_t* p, size_t n) {
  while (n > 0) {
    int16_t piece = int16_t(std::min<size_t>(n, 30000));
    DB_PUT(db, p, piece);
    p += piece;
    n -= size_t(piece);
  }
}

// Places the target's cursor for a new element and answers its number:
// with kept numbers the source's own number (placeholders of kind 0 fill
// the numbers up to it and are swept at the end), else the next free one.
int32_t position(Engine& e, int32_t number) {
  if (e.keep) {
    // With last_id 4 and number 7, placeholders 5, 6 and 7 are appended and the cursor then goes
    // back to 7. A number already passed, such as an element reached after a higher one was pulled
    // in by reference, skips the loop and takes over its placeholder.
    while (e.last_id < number) {
      DB_EOF(e.tgt);
      int32_t next = e.last_id;
      DB_RTN(e.tgt, &next);
      if (next <= e.last_id) break;  // the target takes no more elements
      e.last_id = next;
      const uint8_t placeholder[2] = {0, 0};
      DB_PUT(e.tgt, placeholder, 2);
      if (DB_SKP(e.tgt) == 3) {
        e.full = true;
        break;
      }
    }
    DB_SEEK(e.tgt, number);
    return number;
  }
  DB_EOF(e.tgt);
  int32_t n = 0;
  DB_RTN(e.tgt, &n);
  e.last_id = n;
  return n;
}

// Moves the target's cursor and writes in one go, so the elements a record refers to have to be
// copied before this call; a nested copy in between would shift the cursor.
int32_t write_element(Engine& e, int32_t number, const DBCAL_ELEMENT& rec, const uint8_t* data, size_t n) {
  int32_t nn = position(e, number);
  DB_WRITE_EX2(e.tgt, &rec);
  put_bytes(e.tgt, data, n);
  end_element(e.tgt);
  return nn;
}

void put_i32s(Bytes& out, const std::vector<int32_t>& v) {
  for (int32_t m : v) {
    uint8_t w[4];
    qor::st_i32(w, m);
    out.insert(out.end(), w, w + 4);
  }
}

std::vector<int32_t> i32s(const uint8_t* p, size_t n) {
  std::vector<int32_t> v(n / 4);
  for (size_t i = 0; i < v.size(); ++i) v[i] = qor::ld_i32(p + 4 * i);
  return v;
}

// A zero-terminated name field loses a dangling lead byte at its end.
void trim_name(uint8_t* field, size_t size) {
  qor::PStr t(std::string_view(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<char*>(field), size)));
  TRIM_LEADBYTE(t.raw());
  std::memset(field, 0, size);
  std::memcpy(field, t.raw() + 1, t.len);
}

// Layer 10 is bit 2 of byte 1. Numbers outside 0 to 999 answer false before the array is touched,
// which keeps the index inside the 125 bytes.
bool in_set(const uint8_t* set, int layer) {
  return layer >= 0 && layer < 1000 && (set[layer / 8] >> (layer % 8)) & 1u;
}

bool has_layer(int b) {
  return (b >= 1 && b <= 12) || (b >= 16 && b <= 20) || (b >= 25 && b <= 27) || (b >= 29 && b <= 31);
}
bool has_line_type(int b) {
  return (b >= 2 && b <= 6) || (b >= 10 && b <= 12) || (b >= 16 && b <= 18) || b == 26 || b == 27 ||
         (b >= 29 && b <= 31);
}

// deleted starts at 1, so an element whose status is not filled in is refused. Kinds 13, 24 and 28
// are let through whatever their layer number says.
bool ELEMENT_ALLOWED(int32_t number, uint8_t* db) {
  int16_t length = 0, kind = 0, layer = 0, vfno = 0;
  uint8_t deleted = 1, written = 0;
  REP_PRM_STATUS(db, number, &length, &deleted, &written, &kind, &layer, &vfno);
  if (deleted || length <= 0) return false;
  int b = base_kind(kind);
  if (b == 13 || b == 24 || b == 28) return true;
  return layer >= 32765 || layer <= 999;  // the three system layers or a user layer
}

// Logs and then returns false whatever it is given, so a check can be written as a test, an "or"
// and this call. The first line names the element the pass is on, the second the one at fault;
// they differ when it was reached through a reference.
bool check_fail(const char* what, const char* tag, int32_t number, bool with_value = false, double value = 0) {
  std::string line = std::string("(") + what + "):pid = " + std::to_string(engine().current);
  if (with_value) {
    char v[64];
    std::snprintf(v, sizeof v, " value = %.6f", value);
    line += v;
  }
  debug_line(line);
  report(tag, number);
  return false;
}

// Works on the expanded record in place: a bad layer is moved to 0 and angles are normalised,
// while false means the element cannot be repaired and is to be dropped. rest is the byte count
// behind the record, needed for the length test at the end.
bool CHECK_RECORD(DBCAL_ELEMENT& rec, int32_t number, size_t rest) {
  Engine& e = engine();
  uint8_t* r = raw(rec);
  const int b = base_kind(rec.kind);
  // Only layers 1 to 32764 are tested, so layer 0 and the three system layers pass unchanged. An
  // element on a missing layer moves to layer 0, and so does one on a zero layer unless its kind
  // is 25.
  if (has_layer(b) && rec.layno > 0 && rec.layno < 32765) {
    if (!in_set(e.present, rec.layno)) {
      report("DBCS-02-01", number);
      rec.layno = 0;
    } else if (b != 25 && in_set(e.zero, rec.layno)) {
      report("DBCS-02-02", number);
      rec.layno = 0;
    }
  }
  const char* bad = "DBCS-02-03";
  auto coord = [&](size_t a, size_t c) { return differ(f64(r, a), f64(r, a + 8), f64(r, c), f64(r, c + 8)); };
  auto size_ok = [&](size_t at) {
    return present(f64(r, at)) || check_fail("CheckSize", bad, number, true, f64(r, at));
  };
  auto coord_ok = [&](size_t a, size_t c) { return coord(a, c) || check_fail("CheckCoord", bad, number); };
  auto radius_ok = [&](size_t a, size_t m, size_t c) {
    double rad = radius3(f64(r, a), f64(r, a + 8), f64(r, m), f64(r, m + 8), f64(r, c), f64(r, c + 8));
    return present(rad) || check_fail("CheckRadius", bad, number, true, rad);
  };
  switch (b) {
    case 2:
      if (!coord_ok(307, 323)) return false;
      break;
    case 3:
      if (!coord_ok(307, 323) || !coord_ok(323, 339) || !radius_ok(307, 323, 339)) return false;
      break;
    case 4:
      if (!present(f64(r, 323))) return check_fail("CheckRadius", bad, number, true, f64(r, 323));
      break;
    case 7:
      if (!coord_ok(38, 54) || !size_ok(10)) return false;
      qor::st_f64(r + 70, angle_0_2pi(f64(r, 70)));
      break;
    case 8:
      if (!size_ok(10)) return false;
      qor::st_f64(r + 54, angle_0_2pi(f64(r, 54)));
      break;
    case 9:
      if (!size_ok(10)) return false;
      break;
    case 11:
      if (!coord_ok(331, 347)) return false;
      break;
    case 12:
      if (!coord_ok(331, 347) || !coord_ok(347, 363) || !coord_ok(363, 331) || !radius_ok(331, 347, 363))
        return false;
      break;
    case 19:
      if (!size_ok(8)) return false;
      break;
    default:
      break;
  }
  // Kind 16 needs two 50-byte boundary items and kind 27 the four 16-byte points of one Bezier
  // segment; kinds without an entry accept any length, even none.
  const size_t need = b == 16 ? 100 : b == 17 ? 32 : b == 27 ? 64 : 0;
  if (rest < need) {
    report("DBCS-02-04", number);
    return false;
  }
  return true;
}

// Fonts through the font map; line-type and block names lose a dangling
// lead byte (the record carries them as texts, registered in the target
// by the write).
void REREGISTER_NAMES(DBCAL_ELEMENT& rec) {
  Engine& e = engine();
  uint8_t* r = raw(rec);
  const int b = base_kind(rec.kind);
  if (b == 7 || b == 8) {
    int16_t font = qor::ld_i16(r + 8);
    // The range test keeps the index inside fonts[300]; other numbers stay as they are, and fonts
    // the target did not take map to 101.
    if (font >= 102 && font <= 299) qor::st_i16(r + 8, e.fonts[font]);
  }
  if (has_line_type(b)) trim_name(r + 51, 256);
  if (b == 28) trim_name(r + 2, 256);
}

// Each vertex is compared with the last one kept, not the last one read, so a run of near-equal
// points collapses to its first. A, A, B leaves A, B; A, A, A leaves 16 bytes, under the two
// vertices required, and the element is refused.
bool COPY_POLYLINE(DBCAL_ELEMENT& rec, int32_t number, const Bytes& rest, int32_t& nn) {
  Engine& e = engine();
  Bytes kept;
  if (rest.size() > 16) {
    for (size_t at = 0; at + 16 <= rest.size(); at += 16) {
      const uint8_t* v = rest.data() + at;
      if (!kept.empty()) {
        const uint8_t* last = kept.data() + kept.size() - 16;
        if (!differ(f64(v, 0), f64(v, 8), f64(last, 0), f64(last, 8))) continue;
      }
      kept.insert(kept.end(), v, v + 16);
    }
  }
  if (kept.size() < 32) {
    report("DBCS-03", number);
    return false;
  }
  nn = write_element(e, number, rec, kept.data(), kept.size());
  return true;
}

bool COPY_BEZIER(DBCAL_ELEMENT& rec, int32_t number, const Bytes& rest, int32_t& nn) {
  const size_t points = rest.size() / 16;
  // A chain of segments has 3k + 1 points, so surplus ones are cut: 9 points keep 7, 3 points keep
  // 1 and are refused. Zero is handled apart because points - 1 would wrap around in size_t.
  const size_t keep = points == 0 ? 0 : 3 * ((points - 1) / 3) + 1;
  if (keep <= 3) {
    report("DBCS-06", number);
    return false;
  }
  nn = write_element(engine(), number, rec, rest.data(), 16 * keep);
  return true;
}

bool COPY_STRING(DBCAL_ELEMENT& rec, int32_t number, const Bytes& rest, int32_t& nn) {
  if (rest.size() > 2) {
    // The bytes begin with a two-byte length. It has to lie between 1 and 80 and fit into the
    // bytes present before the text is read, and a text left empty by the trim is refused too.
    const int16_t len = qor::ld_i16(rest.data());
    if (len >= 1 && len <= 80 && rest.size() >= size_t(2 + len)) {
      qor::PStr text(std::string_view(reinterpret_cast<const char*>(rest.data() + 2), size_t(len)));
      TRIM_LEADBYTE(text.raw());
      if (text.len > 0) {
        // The length word and the text, in a string item no shorter than
        // the source's own (up to its 82 bytes).
        Bytes out(std::max<size_t>(2 + text.len, std::min<size_t>(rest.size(), 82)), 0);
        qor::st_i16(out.data(), int16_t(text.len));
        std::memcpy(out.data() + 2, text.raw() + 1, text.len);
        nn = write_element(engine(), number, rec, out.data(), out.size());
        return true;
      }
    }
  }
  report("DBCS-05", number);
  return false;
}

// Boundary items of a fill kept when sound: lines with two distinct ends,
// arcs with three distinct points on a circle, a circle only as the
// second item.
bool sound_item(const uint8_t* it, size_t held) {
  switch (qor::ld_i16(it)) {
    case 2: return differ(f64(it, 2), f64(it, 10), f64(it, 18), f64(it, 26));
    case 3:
      return differ(f64(it, 2), f64(it, 10), f64(it, 18), f64(it, 26)) &&
             differ(f64(it, 18), f64(it, 26), f64(it, 34), f64(it, 42)) &&
             differ(f64(it, 34), f64(it, 42), f64(it, 2), f64(it, 10)) &&
             present(radius3(f64(it, 2), f64(it, 10), f64(it, 18), f64(it, 26), f64(it, 34), f64(it, 42)));
    case 4: return held == 1 && present(f64(it, 18));
    default: return false;
  }
}

bool COPY_FILL(DBCAL_ELEMENT& rec, int32_t number, const Bytes& rest, int32_t& nn) {
  Engine& e = engine();
  Bytes kept;
  size_t held = 0;
  int16_t second = 0;
  if (rest.size() >= 100 && qor::ld_i16(rest.data()) == 4) {
    kept.assign(rest.begin(), rest.begin() + kItem);
    held = 1;
    for (size_t at = kItem; rest.size() - at >= kItem; at += kItem) {
      const uint8_t* it = rest.data() + at;
      if (!sound_item(it, held)) continue;
      if (held == 1) second = qor::ld_i16(it);
      kept.insert(kept.end(), it, it + kItem);
      ++held;
    }
  }
  // The leading item counts, so a boundary needs two more items, or one if that is a circle: the
  // leading item plus two lines gives 3 and passes, plus a single line gives 2 and fails.
  if (!(held > 2 || (held == 2 && second == 4))) {
    report("DBCS-04", number);
    return false;
  }
  uint8_t* r = raw(rec);
  if (qor::ld_i16(r + 309) < 1) qor::st_i16(r + 309, 1);
  uint8_t header[48];
  // Only the presence of a hole header matters here. The flag makes PRM_CPY_MAIN run the pass that
  // calls COPY_HOLLOW_FILL; until then the fill stands without holes.
  if (DB_GET_FILLHOLE_HEADER(e.src, number, header)) e.fill_hole = true;
  nn = write_element(e, number, rec, kept.data(), kept.size());
  return true;
}

// The referred element's new number with the sign the reference had; -1
// when it was not copied.
int32_t refer(int32_t ref, uint8_t* src, uint8_t* tgt) {
  // A reference of -7 whose element lands at 12 comes back as -12; 0 refers to nothing and gives
  // -1.
  if (ref == 0) return -1;
  int32_t nn = -1;
  COPY_ELEMENT(engine().keep, nn, tgt, ref < 0 ? -ref : ref, src);
  if (nn <= 0) return -1;
  return ref < 0 ? -nn : nn;
}

// Attached data is copied only for the six listed tags. It needs the element's new number, so
// callers run it after the write, and data longer than 300 bytes is fetched with a limit of 300.
void COPY_EXDATA(int32_t nn, int32_t number) {
  Engine& e = engine();
  int32_t tag = 0;
  int16_t length = 0;
  uint8_t buf[300];
  for (uint8_t first = 1; DB_REP_PRIM_EXDATA(e.src, first, number, &tag, &length); first = 0) {
    if (!(tag == -2 || tag == -3 || tag == -4 || tag == -6 || tag == -7 || tag == -8)) continue;
    std::memset(buf, 0, sizeof buf);
    int16_t got = DB_GET_PRIM_EXDATA(e.src, number, tag, buf, int16_t(std::clamp<int16_t>(length, 0, 300)));
    if (got <= 0) continue;
    // Tag -6 can hold attribute numbers that refer to the source's own tables. Each is looked up
    // in the source and registered in the target, and the answer replaces the old number.
    if (tag == -6 && got >= 6) {
      const int16_t sub = qor::ld_i16(buf + 2);
      if (sub == 2) {
        // Entries are 34 bytes apart from byte 5 on, so entry 2 starts at 73; the test against got
        // leaves out entries whose number is not wholly in the data received.
        for (int i = 0; i < buf[4] && 5 + 34 * i + 2 <= got; ++i) {
          uint8_t* at = buf + 5 + 34 * i;
          int16_t pen = 1, kind = 1;
          uint8_t nseg = 0;
          float segs[10] = {};
          char name[258] = {};
          GET_ATT_LINE_DETAIL(e.src, qor::ld_i16(at), &pen, &kind, &nseg, segs, name);
          qor::st_i16(at, ATT_LINE_DETAIL(e.tgt, pen, kind, nseg, segs, name));
        }
      } else if (sub == 3) {
        int16_t pen = 1;
        GET_ATT_PNT(e.src, qor::ld_i16(buf + 4), &pen);
        qor::st_i16(buf + 4, ATT_PNT(e.tgt, pen));
      }
    }
    DB_PUT_PRIM_EXDATA(e.tgt, nn, tag, buf, got);
  }
}

// The element read whole: its record and the bytes after it.
bool read_element(uint8_t* src, int32_t number, DBCAL_ELEMENT& rec, Bytes& rest) {
  DB_SEEK(src, number);
  int32_t at = 0;
  if (DB_RTN(src, &at) != 0) return false;
  DB_READ_EX2(src, &rec);
  rest = read_rest(src);
  return true;
}

// A block made from a fill's boundary items (the second on): lines and
// arcs as block members, a circle as two half arcs. Answers its number, 0
// when no member was made.
int32_t MAKE_BOUNDARY_BLOCK(const DBCAL_ELEMENT& fill, const Bytes& items) {
  Engine& e = engine();
  std::vector<int32_t> members;
  auto member = [&](int16_t kind, std::initializer_list<double> pts) {
    DBCAL_ELEMENT m{};
    m.kind = kind;
    m.layno = fill.layno;
    m.vfno = fill.vfno;
    qor::st_i16(raw(m) + 6, 1);
    size_t at = 307;
    for (double v : pts) {
      qor::st_f64(raw(m) + at, v);
      at += 8;
    }
    DB_EOF(e.tgt);
    int32_t n = 0;
    DB_RTN(e.tgt, &n);
    DB_WRITE_EX2(e.tgt, &m);
    end_element(e.tgt);
    members.push_back(n);
  };
  for (size_t at = kItem; at + kItem <= items.size(); at += kItem) {
    const uint8_t* it = items.data() + at;
    const double x1 = f64(it, 2), y1 = f64(it, 10), x2 = f64(it, 18), y2 = f64(it, 26);
    switch (qor::ld_i16(it)) {
      case 2: member(56, {x1, y1, x2, y2}); break;
      case 3: member(53, {x1, y1, x2, y2, f64(it, 34), f64(it, 42)}); break;
      case 4: {
        // A circle at (10, 10) with radius 5 becomes the arcs (5, 10), (10, 5), (15, 10) and (15,
        // 10), (10, 15), (5, 10), which meet at their ends.
        const double cx = x1, cy = y1, rad = x2;
        member(53, {cx - rad, cy, cx, cy - rad, cx + rad, cy});
        member(53, {cx + rad, cy, cx, cy + rad, cx - rad, cy});
        break;
      }
      default: break;
    }
  }
  if (members.empty()) return 0;
  DBCAL_ELEMENT blk{};
  blk.kind = 28;
  uint8_t* r = raw(blk);
  qor::st_i32(r + 259, int32_t(members.size()));
  const double size = items.size() >= kItem ? 2 * f64(items.data(), 18) : 0.0;
  qor::st_f64(r + 279, size);
  qor::st_f64(r + 287, size);
  Bytes list;
  put_i32s(list, members);
  DB_EOF(e.tgt);
  int32_t n = 0;
  DB_RTN(e.tgt, &n);
  DB_WRITE_EX2(e.tgt, &blk);
  put_bytes(e.tgt, list.data(), list.size());
  end_element(e.tgt);
  return n;
}

// The 16-byte set name: trailing blanks and a dangling lead byte off, then
// blank padded.
void normalise_set_name(uint8_t* name16) {
  size_t n = 16;
  while (n > 0 && (name16[n - 1] == ' ' || name16[n - 1] == 0)) --n;
  qor::PStr t(std::string_view(reinterpret_cast<const char*>(name16), n));
  TRIM_LEADBYTE(t.raw());
  std::memset(name16, ' ', 16);
  std::memcpy(name16, t.raw() + 1, t.len);
}

bool visited(const Engine& e, int32_t number) {
  return std::find(e.visits.begin(), e.visits.end(), number) != e.visits.end();
}

}  // namespace

// The sign is dropped and 51 to 81 fold onto 1 to 31, so 16, 66 and -66 all give 16, while 50 and
// 82 stay as they are.
int base_kind(int16_t kind) {
  int k = std::abs(int(kind));
  return (k >= 51 && k <= 81) ? k - 50 : k;
}

bool ELEMENT_STATUS(uint8_t* db, int32_t number, int16_t& kind, int16_t& layer) {
  int16_t length = 0, vfno = 0;
  uint8_t deleted = 1, written = 0;
  kind = 0;
  layer = 0;
  REP_PRM_STATUS(db, number, &length, &deleted, &written, &kind, &layer, &vfno);
  if (deleted || length == 0) {
    kind = 0;
    return false;
  }
  // A record too short for its kind still answers true, with kind 0, so sweep() can tell a damaged
  // or placeholder record from a deleted one, which answers false.
  if (size_t(uint16_t(length)) < drawfile::stored_fixed_size(kind)) kind = 0;
  return true;
}

int16_t ELEMENT_KIND(int32_t number, uint8_t* db) {
  int16_t kind = 0, layer = 0;
  return ELEMENT_STATUS(db, number, kind, layer) ? kind : int16_t(0);
}

void debug_line(const std::string& text) {
  qor::PStr line(text);
  W32SOUTPUTDEBUGSTRING(line.raw());
}

void report(const char* tag, int32_t number) {
  int16_t length = 0, kind = 0, layer = 0, vfno = 0;
  uint8_t deleted = 0, written = 0;
  REP_PRM_STATUS(engine().src, number, &length, &deleted, &written, &kind, &layer, &vfno);
  debug_line(std::string("(") + tag + "):pid = " + std::to_string(number) + " pkd = " + std::to_string(kind) +
             " layno = " + std::to_string(layer) + " d_flg = " + std::to_string(deleted ? 1 : 0));
}

// The map drives the recursion: -1 means not met yet, kBusy in progress, kDropped refused, and a
// positive value is the target number. An element reached both by the pass and by references is
// therefore copied once, and nn is -1 unless it landed.
void COPY_ELEMENT(bool, int32_t& nn, uint8_t* target, int32_t number, uint8_t* source) {
  Engine& e = engine();
  if (settled(number, nn)) return;
  nn = -1;
  if (number <= 0 || number >= kLimit) return;  // numbers the map cannot hold are not copied
  if (!ELEMENT_ALLOWED(number, source)) {
    PID_PUT(kDropped, number);
    return;
  }
  const int b = base_kind(ELEMENT_KIND(number, source));
  DBCAL_ELEMENT rec{};
  Bytes rest;
  DB_SEEK(source, number);
  int32_t at = 0;
  if (DB_RTN(source, &at) != 0) return;
  PID_PUT(kBusy, number);
  const bool structured = (b >= 1 && b <= 13) || (b >= 16 && b <= 20) || (b >= 25 && b <= 31);
  if (!structured) {
    // Kinds without a record form, and damaged records reached through a
    // reference (swept from the target at the end): byte for byte.
    rest = read_rest(source);
    nn = position(e, number);
    put_bytes(target, rest.data(), rest.size());
    end_element(target);
    COPY_EXDATA(nn, number);
    PID_PUT(nn, number);
    return;
  }
  DB_READ_EX2(source, &rec);
  // The rest is read straight after the record, from the cursor DB_READ_EX2 left, and before any
  // reference is followed, since copying another element seeks elsewhere in the source.
  rest = read_rest(source);
  if (!CHECK_RECORD(rec, number, rest.size())) {
    PID_PUT(kDropped, number);
    return;
  }
  REREGISTER_NAMES(rec);
  uint8_t* r = raw(rec);
  bool wrote = false;
  switch (base_kind(rec.kind)) {
    case 6: case 10: wrote = COPY_POLYLINE(rec, number, rest, nn); break;
    case 7: case 8: wrote = COPY_STRING(rec, number, rest, nn); break;
    case 16: wrote = COPY_FILL(rec, number, rest, nn); break;
    case 27: wrote = COPY_BEZIER(rec, number, rest, nn); break;
    case 25:
      qor::st_i32(r + 11, refer(qor::ld_i32(r + 11), source, target));
      nn = write_element(e, number, rec, nullptr, 0);
      wrote = true;
      break;
    case 28: {
      std::vector<int32_t> members = i32s(rest.data(), rest.size());
      std::vector<size_t> sets;
      // Plain members are copied first because COPY_SET does not copy a set's plain members but
      // only looks up their new numbers. With 5, set 8 and 6 landing at 2, 4 and 3, the list
      // becomes 2, 4, 3.
      for (size_t i = 0; i < members.size(); ++i) {
        if (base_kind(ELEMENT_KIND(members[i], source)) == 13)
          sets.push_back(i);
        else
          members[i] = refer(members[i], source, target);
      }
      // Set members come second, each in its place in the list.
      for (size_t i : sets) {
        int32_t v = -1;
        COPY_SET(e.keep, v, target, members[i], source);
        members[i] = v > 0 ? v : -1;
      }
      members.erase(std::remove_if(members.begin(), members.end(), [](int32_t m) { return m <= 0; }),
                    members.end());
      // The member count in the record has to match the list as written, so it is set after the
      // dropped members are removed; a block left with none is still written, with count 0.
      qor::st_i32(r + 259, int32_t(members.size()));
      Bytes out;
      put_i32s(out, members);
      nn = write_element(e, number, rec, out.data(), out.size());
      wrote = true;
      break;
    }
    case 29: {
      Bytes item(rest.begin(), rest.begin() + std::ptrdiff_t(std::min(rest.size(), kItem)));
      // The bytes of kind 29 are one 50-byte item followed by 4-byte element numbers; 62 bytes
      // hold the item and three numbers.
      std::vector<int32_t> members = rest.size() > kItem ? i32s(rest.data() + kItem, rest.size() - kItem)
                                                         : std::vector<int32_t>{};
      qor::st_i32(r + 327, refer(qor::ld_i32(r + 327), source, target));
      Bytes out = item;
      std::vector<int32_t> kept;
      for (int32_t m : members)
        if (int32_t v = refer(m, source, target); v != -1) kept.push_back(v);
      put_i32s(out, kept);
      nn = write_element(e, number, rec, out.data(), out.size());
      wrote = true;
      break;
    }
    // The busy mark is taken back to -1, since settled() would otherwise make COPY_SET skip this
    // set.
    case 13:
      // Sets come through COPY_SET (the set pass, or as block members).
      PID_PUT(-1, number);
      nn = -1;
      return;
    default:
      nn = write_element(e, number, rec, rest.data(), rest.size());
      if (rec.kind == 20) ++e.pasted;
      wrote = true;
      break;
  }
  if (!wrote) {
    nn = -1;
    PID_PUT(kDropped, number);
    return;
  }
  COPY_EXDATA(nn, number);
  PID_PUT(nn, number);
}

// Members that are sets are copied here by recursion, but other members are only looked up in the
// map, so they have to be copied first. visits spans the whole recursion and is cleared by
// PRM_CPY_MAIN before each top-level copy; it makes a member set listed twice appear once.
void COPY_SET(bool keep, int32_t& nn, uint8_t* target, int32_t number, uint8_t* source) {
  Engine& e = engine();
  if (settled(number, nn)) return;
  nn = -1;
  int16_t kind = 0, layer = 0;
  if (number <= 0 || number >= kLimit || !ELEMENT_STATUS(source, number, kind, layer) || base_kind(kind) != 13)
    return;
  // The set itself counts as visited, so a member set that lists it again
  // does not copy it a second time.
  if (!visited(e, number)) e.visits.push_back(number);
  DBCAL_ELEMENT rec{};
  Bytes rest;
  if (!read_element(source, number, rec, rest)) return;
  PID_PUT(kBusy, number);
  std::vector<int32_t> members = i32s(rest.data(), rest.size());
  const bool had_members = !members.empty();
  for (int32_t& m : members) {
    if (base_kind(ELEMENT_KIND(m, source)) == 13) {
      if (visited(e, m)) {
        m = -1;
      } else {
        e.visits.push_back(m);
        int32_t v = -1;
        COPY_SET(keep, v, target, m, source);
        m = v;
      }
    } else {
      m = mapped(m);
    }
  }
  members.erase(std::remove_if(members.begin(), members.end(), [](int32_t m) { return m <= 0; }), members.end());
  // A set that had members is dropped when none of them landed. One that was empty from the start
  // is written only with kept numbers.
  if (had_members ? members.empty() : !e.keep) {
    PID_PUT(kDropped, number);
    return;
  }
  normalise_set_name(raw(rec) + 4);
  Bytes out;
  put_i32s(out, members);
  nn = write_element(e, number, rec, out.data(), out.size());
  COPY_EXDATA(nn, number);
  PID_PUT(nn, number);
}

// Rewrites in place a fill the element pass already copied, so its target number nn, and the
// references to it, stay valid. Each early return leaves that plain fill untouched.
void COPY_HOLLOW_FILL(bool, int32_t& nn, uint8_t* target, int32_t number, uint8_t* source) {
  Engine& e = engine();
  nn = mapped(number);
  if (nn <= 0) return;
  int16_t kind = 0, layer = 0;
  if (!ELEMENT_STATUS(source, number, kind, layer) || base_kind(kind) != 16) return;
  uint8_t header[48] = {};
  if (!DB_GET_FILLHOLE_HEADER(source, number, header)) return;
  DBCAL_ELEMENT rec{};
  Bytes rest;
  if (!read_element(source, number, rec, rest)) return;
  Bytes items(rest.begin(), rest.begin() + std::ptrdiff_t(rest.size() / kItem * kItem));
  // A fill of the second form: kind 16 becomes 29, 66 becomes 79.
  uint8_t* r = raw(rec);
  // The sign survives, so -66 becomes -79.
  rec.kind = int16_t(rec.kind < 0 ? -(-rec.kind + 13) : rec.kind + 13);
  if (qor::ld_i16(r + 309) < 1) qor::st_i16(r + 309, 1);
  std::memset(r + 311, 0, 16);
  const int32_t block = MAKE_BOUNDARY_BLOCK(rec, items);
  qor::st_i32(r + 327, -block);
  if (block == 0) return;
  std::vector<int32_t> holes;
  const int32_t hole = std::abs(qor::ld_i32(header));
  if (base_kind(ELEMENT_KIND(hole, source)) == 28) {
    DBCAL_ELEMENT hrec{};
    Bytes hrest;
    if (read_element(source, hole, hrec, hrest)) {
      for (int32_t m : i32s(hrest.data(), hrest.size())) {
        int32_t v = -1;
        // COPY_ELEMENT answers with the number of a hole element copied earlier or copies it now;
        // the numbers are stored negated.
        COPY_ELEMENT(e.keep, v, target, m, source);
        if (v > 0) holes.push_back(-v);
      }
    }
  }
  if (holes.empty()) return;
  Bytes out(items.begin(), items.begin() + std::ptrdiff_t(std::min(items.size(), kItem)));
  put_i32s(out, holes);
  // The seek comes only now because building the block and copying the holes moved the target's
  // cursor.
  DB_SEEK(target, nn);
  DB_WRITE_EX2(target, &rec);
  put_bytes(target, out.data(), out.size());
  end_element(target);
}

}  // namespace squeez

// Unfold of symbols and special lines into sets of ordinary primitives.
#include "unfold.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "attr_srv.h"
#include "cmdtmpl/db_srv.h"
#include "display.h"
#include "dsp_utl.h"
#include "y4cad_mo/y4cad_mo.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "symbseat/lsymseat.h"
#include "symbseat/symbseat.h"
#include "y4cad_ge/y4cad_ge.h"

namespace attrchng {
namespace {

// Serves as a tolerance for lengths, angles and the fraction along a line alike.
constexpr double kEps = 0.00001;
constexpr double kTwoPi = 6.283185307179586;

// Offsets in the expanded record.
constexpr int kPen = 6;
// A negative value here marks a special line, and its absolute value is the figure number.
constexpr int kLineKind = 8;
constexpr int kLineData = 307;
constexpr int kPointData = 8;
constexpr int kMarkKind = 8;
constexpr int kMarkSize = 10;
constexpr int kMarkData = 18;
constexpr int kSymbSize = 8;
constexpr int kSymbNo = 16;
constexpr int kSymbX = 18;
constexpr int kSymbY = 26;
constexpr int kSymbAngle = 34;
constexpr int kSetName = 4;
constexpr int kSetMessage = 20;

constexpr int16_t kPoint = 1, kLine = 2, kArc = 3, kCircle = 4, kMark = 9, kSet = 13, kSymbol = 19;
constexpr int16_t kInsertMark = 15;

// The open figure sheet, shared by the lookups below. unfold_symbol and unfold_special_line need a
// successful sheet_open in the matching mode first.
SEAT_CURSOR g_sheet{};

struct Pt {
  double x, y;
};

uint8_t* bytes(DBCAL_ELEMENT& rec) { return reinterpret_cast<uint8_t*>(&rec); }
const uint8_t* bytes(const DBCAL_ELEMENT& rec) { return reinterpret_cast<const uint8_t*>(&rec); }

// Writes primitives behind the last element and keeps their numbers.
class Writer {
 public:
  // The new elements inherit the source's vfno and pen; the layer is chosen for each element.
  Writer(uint8_t* dbcb, const DBCAL_ELEMENT& src) : dbcb_(dbcb) {
    vfno_ = src.vfno;
    pen_ = qor::ld_i16(bytes(src) + kPen);
  }
  DBCAL_ELEMENT rec(int16_t kind, int16_t layer) const {
    DBCAL_ELEMENT r{};
    r.kind = kind, r.layno = layer, r.vfno = vfno_;
    qor::st_i16(bytes(r) + kPen, pen_);  // lines: kind 0, no intervals (solid)
    return r;
  }
  void put(const DBCAL_ELEMENT& r) {
    DB_EOF(dbcb_);
    int32_t id = 0;
    // The number is read at the end position before the write, since it is the one the new element
    // receives. set() needs it later.
    DB_RTN(dbcb_, &id);
    DB_WRITE_EX2(dbcb_, &r);
    DB_SKP(dbcb_);
    ids_.push_back(id);
  }
  void point(int16_t layer, Pt p) {
    DBCAL_ELEMENT r = rec(kPoint, layer);
    qor::st_f64(bytes(r) + kPointData, p.x), qor::st_f64(bytes(r) + kPointData + 8, p.y);
    put(r);
  }
  void reals(int16_t kind, int16_t layer, std::initializer_list<double> v) {
    DBCAL_ELEMENT r = rec(kind, layer);
    int at = kLineData;
    // Reals are packed 8 bytes apart from offset 307, so the six of an arc fill 307 to 354. The
    // offset is not aligned, hence the byte-wise store.
    for (double d : v) qor::st_f64(bytes(r) + at, d), at += 8;
    put(r);
  }
  void line(int16_t layer, Pt a, Pt b) { reals(kLine, layer, {a.x, a.y, b.x, b.y}); }
  void arc(int16_t layer, Pt a, Pt m, Pt b) { reals(kArc, layer, {a.x, a.y, m.x, m.y, b.x, b.y}); }
  void circle(int16_t layer, Pt c, double r) { reals(kCircle, layer, {c.x, c.y, r}); }
  void mark(Pt p, double size) {
    DBCAL_ELEMENT r = rec(kMark, 0);
    qor::st_i16(bytes(r) + kMarkKind, kInsertMark);
    qor::st_f64(bytes(r) + kMarkSize, size);
    qor::st_f64(bytes(r) + kMarkData, p.x), qor::st_f64(bytes(r) + kMarkData + 8, p.y);
    put(r);
  }
  // The set of everything written, named after the figure (name:
  // length-prefixed, 17 bytes).
  void set(const uint8_t* name) {
    // Must come after all put() calls, because it writes the member numbers collected so far. The
    // set's own number is not added to them.
    DBCAL_ELEMENT r{};
    r.kind = kSet;
    const std::string_view n = qor::pstr_view(name);
    qor::put_fixed(reinterpret_cast<char*>(bytes(r) + kSetName), 16, n.substr(0, qor::safe_cut(n, 16)));
    std::memset(bytes(r) + kSetMessage, ' ', 40);
    DB_EOF(dbcb_);
    DB_WRITE_EX2(dbcb_, &r);
    DB_PUT(dbcb_, ids_.data(), int16_t(ids_.size() * sizeof(int32_t)));
    DB_SKP(dbcb_);
  }

 private:
  uint8_t* dbcb_;
  int16_t vfno_ = 0, pen_ = 1;
  std::vector<int32_t> ids_;
};

// Turns counterclockwise about the origin: (1, 0) by a quarter turn becomes (0, 1).
Pt rotate(Pt p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// ------------------------------------------------------------ special lines
// Local frame: u along the line from its start, v to its left.
struct Frame {
  Pt s;
  double theta;
  Pt map(Pt local) const {
    // Rotates first and shifts afterwards. With s = (10, 5) and theta a quarter turn, local (2, 0)
    // lands on (10, 7).
    const Pt r = rotate(local, theta);
    return {s.x + r.x, s.y + r.y};
  }
};

void cut_line(Writer& w, int16_t layer, const Frame& f, Pt a, Pt b, double L) {
  // A part wholly at or past the end of the line is dropped. Parts before u = 0 are not trimmed.
  if (a.x >= L && b.x >= L) return;
  if (a.x >= L || b.x >= L) {
    // The crossing with u = L, kept only strictly inside the part, so a
    // part ending on u = L stays whole.
    const double t = (L - a.x) / (b.x - a.x);
    // For L = 10, a = (8, 0) and b = (12, 4), t is 0.5 and b becomes (10, 2). Exactly one end is
    // at or past L here, so the division is never by zero.
    if (t > kEps && t < 1.0 - kEps) (a.x >= L ? a : b) = {L, a.y + (b.y - a.y) * t};
  }
  w.line(layer, f.map(a), f.map(b));
}

Pt on_circle(Pt c, double r, double angle) { return {c.x + r * std::cos(angle), c.y + r * std::sin(angle)}; }

void cut_arc(Writer& w, int16_t layer, const Frame& f, Pt a, Pt m, Pt b, double L) {
  double cx = 0, cy = 0;
  bool ok = false;
  ARC_CENTER(a.x, a.y, m.x, m.y, b.x, b.y, &cx, &cy, &ok);
  if (!ok) return;
  const Pt c{cx, cy};
  const double r = std::hypot(a.x - cx, a.y - cy);
  if (r <= kEps || cx - r >= L) return;
  // Swapping the ends makes the arc run counterclockwise, so the angles below only increase from
  // as to ae.
  if (TRIANGLE_SIGN(a.x, a.y, m.x, m.y, b.x, b.y) < 0) std::swap(a, b);
  const double as = std::atan2(a.y - cy, a.x - cx);
  double ae = std::atan2(b.y - cy, b.x - cx);
  while (ae <= as) ae += kTwoPi;
  // The crossings of the circle with u = L split the arc.
  std::vector<double> cuts{as};
  // Only a circle that truly crosses u = L has two crossings; one that merely touches it needs no
  // cut.
  if (std::fabs(L - cx) < r) {
    const double t = std::acos((L - cx) / r);
    // The crossings lie at t and -t from the centre. Each is turned into the first full turn after
    // as: with as = 0, -1 becomes about 5.283 and counts only if ae lies beyond it.
    for (double base : {t, -t}) {
      double a2 = base;
      while (a2 <= as) a2 += kTwoPi;
      while (a2 - kTwoPi > as) a2 -= kTwoPi;
      if (a2 < ae) cuts.push_back(a2);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  // Added after sorting, as every crossing kept is smaller than ae.
  cuts.push_back(ae);
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    // No crossing lies inside a piece, so its middle point decides for the whole piece. The same
    // point serves as the third point of the new arc.
    const double mid = (cuts[i] + cuts[i + 1]) / 2;
    if (cuts[i + 1] - cuts[i] <= kEps || on_circle(c, r, mid).x >= L) continue;
    w.arc(layer, f.map(on_circle(c, r, cuts[i])), f.map(on_circle(c, r, mid)), f.map(on_circle(c, r, cuts[i + 1])));
  }
}

void cut_circle(Writer& w, int16_t layer, const Frame& f, Pt c, double r, double L) {
  if (r <= kEps || c.x - r >= L) return;
  // A circle that ends at or before u = L stays a circle; only one that crosses it becomes an arc.
  if (c.x + r <= L) {
    const Pt centre = f.map(c);
    w.circle(layer, centre, r);
    return;
  }
  // The part before u = L: from the upper crossing round by the far side.
  const double t = std::acos((L - c.x) / r);
  // With centre (0, 0), r = 2 and L = 1, t is 60 degrees and the arc runs from 60 through 180 to
  // 300. The tests above keep the acos argument strictly between -1 and 1.
  w.arc(layer, f.map(on_circle(c, r, t)), f.map(on_circle(c, r, M_PI)), f.map(on_circle(c, r, kTwoPi - t)));
}

// ------------------------------------------------------------ symbols
struct SymbolPlace {
  Pt at;
  // The point of the figure that falls on at; scaling and rotation work about it.
  Pt origin;
  double angle;
  double scale;
  Pt map(Pt p) const {
    // Works in polar form: with origin (0, 0), scale 2 and angle 0, the point (3, 4) has r = 10
    // and lands 6 and 8 away from at.
    const double r = std::hypot(p.x - origin.x, p.y - origin.y) * scale;
    const double phi = ATAN(p.x - origin.x, p.y - origin.y);
    return {at.x + r * std::cos(phi + angle), at.y + r * std::sin(phi + angle)};
  }
};

bool sheet_open(int32_t mode) {
  uint8_t name[9] = {8, '*', '*', '*', '*', '*', '*', '*', '*'};
  g_sheet = {};
  if (mode == kUnfoldSymbols) {
    SYMBSEAT(&g_sheet, name, 0);
    // Starts at -1, so a call that leaves it unset also counts as a sheet that did not open.
    int16_t max = -1;
    SYMBSEATMAX(&g_sheet, &max);
    return max >= 0;
  }
  LSYMSEAT(&g_sheet, name, 0);
  int16_t max = -1;
  LSYMSEATMAX(&g_sheet, &max);
  return max >= 0;
}

// Needs the mode used for opening, because the two kinds of sheet have separate end calls.
void sheet_close(int32_t mode) {
  if (mode == kUnfoldSymbols)
    SYMBSEATEND(&g_sheet);
  else
    LSYMSEATEND(&g_sheet);
}

}  // namespace

bool unfold_symbol(uint8_t* dbcb, int32_t pid, const DBCAL_ELEMENT& rec, const UnfoldSettings& settings) {
  const uint8_t* r = bytes(rec);
  uint8_t name[17] = {};
  double ox = 0, oy = 0;
  int16_t count = 0, err = 1;
  SYMBSEATFOUND(&g_sheet, qor::ld_i16(r + kSymbNo), name, &ox, &oy, &count, &err);
  // An unknown figure leaves the drawing unchanged: nothing has been written yet and the symbol is
  // kept.
  if (err != 0) return false;
  const SymbolPlace place{{qor::ld_f64(r + kSymbX), qor::ld_f64(r + kSymbY)},
                          {ox, oy},
                          qor::ld_f64(r + kSymbAngle),
                          settings.size_item ? settings.size : qor::ld_f64(r + kSymbSize)};
  Writer w(dbcb, rec);
  w.mark(place.at, settings.mark_size);
  for (int16_t i = 0; i < count; ++i) {
    PRM_REC p{};
    // Parts come one after another from the figure just found, so each must be fetched even if its
    // kind is then skipped.
    SYMBSEATGETPRM(&g_sheet, &p);
    float v[6];
    // The coordinates are floats starting 2 bytes into the record; copying them avoids an
    // unaligned read.
    std::memcpy(v, reinterpret_cast<const uint8_t*>(&p) + 2, sizeof v);
    switch (p.prm_kind) {
      case kPoint: w.point(rec.layno, place.map({v[0], v[1]})); break;
      case kLine: w.line(rec.layno, place.map({v[0], v[1]}), place.map({v[2], v[3]})); break;
      case kArc:
        w.arc(rec.layno, place.map({v[0], v[1]}), place.map({v[2], v[3]}), place.map({v[4], v[5]}));
        break;
      // map() scales only positions, so the radius has to be scaled here.
      case kCircle: w.circle(rec.layno, place.map({v[0], v[1]}), v[2] * place.scale); break;
      default: break;
    }
  }
  w.set(name);
  // The symbol is deleted last, once its replacements and their set are written.
  DB_IDDEL(dbcb, pid);
  return true;
}

bool unfold_special_line(uint8_t* dbcb, int32_t pid, const DBCAL_ELEMENT& rec) {
  const uint8_t* r = bytes(rec);
  uint8_t name[17] = {};
  double pitch = 0, second = 0;
  int16_t count = 0, err = 1;
  // The sheet counts figures positively, so line kind -5 looks up figure 5.
  LSYMSEATFOUND(&g_sheet, int16_t(-qor::ld_i16(r + kLineKind)), name, &pitch, &second, &count, &err);
  if (err != 0) return false;
  std::vector<PRM_REC> parts(size_t(count > 0 ? count : 0));
  // Read in advance because the sheet delivers each part once, while the loop below repeats it at
  // every pitch.
  for (PRM_REC& p : parts) LSYMSEATGETPRM(&g_sheet, &p);

  const Pt s{qor::ld_f64(r + kLineData), qor::ld_f64(r + kLineData + 8)};
  const Pt e{qor::ld_f64(r + kLineData + 16), qor::ld_f64(r + kLineData + 24)};
  const double L = std::hypot(e.x - s.x, e.y - s.y);
  const Frame f{s, std::atan2(e.y - s.y, e.x - s.x)};
  Writer w(dbcb, rec);
  // The plain line itself goes in at full length on layer 0; the figure parts take the source's
  // layer.
  w.line(0, s, e);
  for (const PRM_REC& p : parts) {
    float v[6];
    std::memcpy(v, reinterpret_cast<const uint8_t*>(&p) + 2, sizeof v);
    // A figure without a pitch is drawn once.
    for (double off = 0.0; off < L; off += pitch) {
      // With pitch 10 and L = 25, a part is placed at 0, 10 and 20, and whatever passes 25 is cut
      // off. A line of zero length gets no parts.
      switch (p.prm_kind) {
        case kPoint:
          if (v[0] + off < L) w.point(rec.layno, f.map({v[0] + off, v[1]}));
          break;
        case kLine: cut_line(w, rec.layno, f, {v[0] + off, v[1]}, {v[2] + off, v[3]}, L); break;
        case kArc: cut_arc(w, rec.layno, f, {v[0] + off, v[1]}, {v[2] + off, v[3]}, {v[4] + off, v[5]}, L); break;
        case kCircle: cut_circle(w, rec.layno, f, {v[0] + off, v[1]}, v[2], L); break;
        default: break;
      }
      // Without this exit a zero pitch would never advance the offset and the loop would not end.
      if (pitch <= kEps) break;
    }
  }
  w.set(name);
  DB_IDDEL(dbcb, pid);
  return true;
}

// In the result, sheet tells whether the figures could be opened, met counts the targets of the
// right kind, and unfolded counts those whose figure was found. UNFOLD picks its message from
// these.
UnfoldResult unfold_targets(uint8_t* dbcb, std::span<const int32_t> targets, int32_t mode,
                            const UnfoldSettings& settings) {
  UnfoldResult res;
  if (mode != kUnfoldSymbols && mode != kUnfoldSpecialLines) return res;
  if (!sheet_open(mode)) return res;
  res.sheet = true;
  std::set<int32_t> met;
  bool first = true;
  for (int32_t pid : targets) {
    DBCAL_ELEMENT rec{};
    // Targets that cannot be found or read are passed over and not counted.
    if (DB_SEEK(dbcb, pid) != 0 || DB_READ_EX2(dbcb, &rec) != 0) continue;
    const uint8_t* r = bytes(rec);
    int32_t number = 0;
    if (mode == kUnfoldSymbols && rec.kind == kSymbol)
      number = qor::ld_i16(r + kSymbNo);
    else if (mode == kUnfoldSpecialLines && rec.kind == kLine && qor::ld_i16(r + kLineKind) < 0)
      number = -qor::ld_i16(r + kLineKind);
    else
      continue;
    met.insert(number);
    ++res.met;
    // One break point, set before the first change, covers the whole run. None is set if no target
    // qualifies.
    if (first) DATA_BASE_BREAK_POINT(dbcb), first = false;
    const bool done = mode == kUnfoldSymbols ? unfold_symbol(dbcb, pid, rec, settings)
                                             : unfold_special_line(dbcb, pid, rec);
    if (done) ++res.unfolded;
  }
  sheet_close(mode);
  return res;
}

}  // namespace attrchng

extern "C" {

void UNFOLD(double size, int32_t mode, CMCB* cmcb) {
  attrchng::UnfoldSettings settings;
  settings.size = size;
  // For special lines the check is not even asked. When this is false, each symbol keeps the size
  // stored in its record.
  settings.size_item = mode == attrchng::kUnfoldSymbols && CHECK_GET(2);
  GET_MODE_MARKSIZE(cmcb->dbcb, &settings.mark_size);
  const std::vector<int32_t> ids = attrchng::picked_targets();
  const attrchng::UnfoldResult res = attrchng::unfold_targets(cmcb->dbcb, ids, mode, settings);
  // Silent if the sheet did not open, at least one target was unfolded, or nothing was picked.
  if (!res.sheet || res.unfolded > 0 || ids.empty()) return;
  // No target of the right kind gives error 100; targets of the right kind whose figures are all
  // unregistered give the confirmation message below.
  if (res.met == 0) {
    ERROR_DISP(&cmcb->ccb, 100);
    return;
  }
  const qor::PStr message(mode == attrchng::kUnfoldSymbols ? "未登録のシンボル図形は集合に変換できません"
                                                           : "未登録の特殊線図形は集合に変換できません");
  DISPLAYKAKUNINOK(message.raw());
}

}  // extern "C"

// VODIM: dimension capture per breakdown level, chaining of collinear or
// concentric pieces, and drawing through the figure output.
#include "vodim.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "brkout.h"
#include "geometry.h"
#include "internal.h"
#include "qcore/record.h"
#include "votrans.h"
#include "y4dbcal/y4dbcal.h"

namespace y4prmbrk {

namespace {

constexpr size_t kGroupMax = 16384;
constexpr size_t kMemberMax = 65536;
constexpr int kGroupMembersMax = 8;
constexpr double kTol = 0.00001;

// The levels share g_groups and g_members like a stack: groups and members are the sizes of those
// vectors when the level was opened, so a level owns everything from there to the end. A layer or
// pen of -1 leaves the element's own value.
struct Level {
  size_t groups = 0, members = 0;
  bool sorted = true;
  int16_t layer = -1, pen = -1;
  size_t cursor = 0;  // next member id of the level not yet looked at
};
// Level 0 means that no capture is open, so its entry is not filled.
Level g_level[kDimLevelMax + 1];
int g_cur = 0;
std::vector<int32_t> g_groups;
std::vector<int32_t> g_members;

struct Arrow {
  int16_t kind = 0, side = 0;
  double size = 0;
};

// One piece in a normalised direction: x1, y1 to x2, y2 and sa to ea may be reversed against the
// element, and direction -1 remembers that for drawing. processed is set once the piece is chained
// or drawn, and straight marks a three-point arc that is handled as a line.
struct Slot {
  int16_t processed = 0;
  int16_t kind = 0;
  int16_t layer = 0;
  LineValues line;
  int8_t direction = 1;
  Arrow start, end;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double key = 0, cy = 0, radius = 0;  // key or centre x, centre y, radius
  double sa = 0, ea = 0;
  uint8_t straight = 0;
};

// Slots are numbered from 1, hence the extra entry.
Slot g_slot[kGroupMembersMax + 1];
int g_slots = 0;
int g_listed[kGroupMembersMax + 1];  // slot numbers in chain order
int g_nlisted = 0;

int16_t turn_side(int16_t side) { return side == 1 ? 2 : 1; }
bool same_pt(double ax, double ay, double bx, double by) {
  return std::fabs(ax - bx) <= kTol && std::fabs(ay - by) <= kTol;
}

// Claims a captured member for a group by negating its number, so that neither another group nor
// the single pass of VODIM_END draws it again. With 5, 9, 12 captured, taking 9 leaves 5, -9, 12;
// a second try finds -9 and fails. Sorting and searching go by absolute value because claimed
// entries are negative.
bool take_member(int32_t id) {
  Level& l = g_level[g_cur];
  auto first = g_members.begin() + long(l.members);
  if (!l.sorted) {
    std::sort(first, g_members.end(), [](int32_t a, int32_t b) { return std::abs(a) < std::abs(b); });
    l.sorted = true;
  }
  auto it = std::lower_bound(first, g_members.end(), id, [](int32_t a, int32_t v) { return std::abs(a) < v; });
  if (it == g_members.end() || *it != id) return false;
  *it = -*it;
  return true;
}

// Fills a slot from a line or an arc, turned into a common direction so that the end of one piece
// can be compared with the start of the next. False means that nothing can be drawn from the
// element; the caller then does not count the slot and the next read overwrites it.
bool VODIM_READ(uint8_t* dbcb, Slot& s, int32_t id) {
  DbcbCopy c(dbcb);
  DB_SEEK(c.get(), id);
  int32_t at = 0;
  if (DB_RTN(c.get(), &at) != 0) return false;
  uint8_t h[10] = {};
  DB_GET(c.get(), h, 10);
  s = Slot{};
  int16_t kind = qor::ld_i16(h);
  if (kind > 50) kind = int16_t(kind - 50);
  s.kind = kind;
  s.layer = qor::ld_i16(h + 2);
  if (kind == 11) {
    uint8_t b[32];
    DB_GET(c.get(), b, 32);
    s.x1 = qor::ld_f64(b);
    s.y1 = qor::ld_f64(b + 8);
    s.x2 = qor::ld_f64(b + 16);
    s.y2 = qor::ld_f64(b + 24);
    // The key must be taken before the ends are swapped. A line from (10,0) to (4,3) has dx = -6,
    // so direction becomes -1, the key is the angle of (6,-3), and the swap makes it start at
    // (4,3). Horizontal lines use their y as key and vertical ones their x.
    double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
    if (std::fabs(dx) <= 0.000001 && std::fabs(dy) <= 0.000001) {
      s.kind = 0;
    } else if (std::fabs(dy) <= 0.000001) {
      s.direction = s.x2 > s.x1 ? 1 : -1;
      s.key = s.y2;
    } else if (std::fabs(dx) <= 0.000001) {
      s.direction = s.y2 > s.y1 ? 1 : -1;
      s.key = s.x2;
    } else if (dx > 0) {
      s.direction = 1;
      s.key = ATAN0(dx, dy);
    } else {
      s.direction = -1;
      s.key = ATAN0(-dx, -dy);
    }
    if (s.direction == -1) {
      std::swap(s.x1, s.x2);
      std::swap(s.y1, s.y2);
    }
  } else if (kind == 12) {
    uint8_t b[48];
    DB_GET(c.get(), b, 48);
    double ax = qor::ld_f64(b), ay = qor::ld_f64(b + 8), mx = qor::ld_f64(b + 16), my = qor::ld_f64(b + 24),
           bx = qor::ld_f64(b + 32), by = qor::ld_f64(b + 40);
    int32_t sign = TSIGN_FLAG(ax, ay, mx, my, bx, by);
    double cx = 0, cy = 0, r = 0;
    if (sign != 0) {
      ARC_CENTER_R(ax, ay, mx, my, bx, by, cx, cy, r);
      if (r <= 0.00001) sign = 0;
    }
    // Three points in line, or a radius near zero, give no usable centre, so the piece is kept as
    // a straight one between its outer points.
    if (sign == 0) {
      s.straight = 1;
      s.x1 = ax;
      s.y1 = ay;
      s.x2 = bx;
      s.y2 = by;
      s.direction = 0;
    } else {
      if (sign < 0) {
        std::swap(ax, bx);
        std::swap(ay, by);
      }
      s.key = cx;
      s.cy = cy;
      s.radius = r;
      s.sa = ATAN0(ax - cx, ay - cy);
      s.ea = ATAN0(bx - cx, by - cy);
      s.x1 = ax;
      s.y1 = ay;
      s.x2 = bx;
      s.y2 = by;
      s.direction = int8_t(sign);
    }
  } else if (kind == 31) {
    uint8_t b[41];
    DB_GET(c.get(), b, 41);
    // An arc stored by centre and angles becomes kind 12 so that it can chain with three-point
    // arcs. Its end points are computed from the angles because chaining compares points.
    s.kind = 12;
    s.key = qor::ld_f64(b);
    s.cy = qor::ld_f64(b + 8);
    s.radius = qor::ld_f64(b + 16);
    s.sa = qor::ld_f64(b + 24);
    s.ea = qor::ld_f64(b + 32);
    if (b[40] & 1) {
      s.direction = 1;
    } else {
      s.direction = -1;
      std::swap(s.sa, s.ea);
    }
    s.x1 = s.key + s.radius * std::cos(s.sa);
    s.y1 = s.cy + s.radius * std::sin(s.sa);
    s.x2 = s.key + s.radius * std::cos(s.ea);
    s.y2 = s.cy + s.radius * std::sin(s.ea);
  } else {
    s.kind = 0;
  }
  if (s.kind == 0) return false;
  GET_ATT_LINE_EX(c.get(), qor::ld_i16(h + 6), &s.line.pen, &s.line.kind, &s.line.nseg, s.line.segs);
  Arrow a, b;
  GET_ATT_ARROW_EX(c.get(), qor::ld_i16(h + 8), &a.kind, &a.side, &a.size, &b.kind, &b.side, &b.size);
  if (s.direction > 0) {
    s.start = a;
    s.end = b;
  } else {
    s.start = b;
    s.end = a;
  }
  // The level's layer and pen are put in before chaining, so pieces that differ only in these can
  // still belong to one family.
  const Level& l = g_level[g_cur];
  if (l.layer != -1) s.layer = l.layer;
  if (l.pen != -1) s.line.pen = l.pen;
  return true;
}

// Pieces may be chained only when layer, pen and line type agree and they share a line key, or for
// arcs a centre and radius, within kTol.
bool same_family(const Slot& a, const Slot& b) {
  if (a.kind != b.kind || a.layer != b.layer || a.line.pen != b.line.pen || a.line.kind != b.line.kind ||
      a.line.nseg != b.line.nseg)
    return false;
  if (a.kind == 11 || a.straight) return std::fabs(a.key - b.key) <= kTol;
  return std::fabs(a.radius - b.radius) <= kTol && same_pt(a.key, a.cy, b.key, b.cy);
}

// Takes the first unprocessed slot and all others of its family, links those that touch, and lists
// one chain in order, followed by the rest of the family. Only the chained slots are marked
// processed here, which is how VODIM_DRAW tells the two parts apart. False once no slot is left.
bool VODIM_CHAIN() {
  g_nlisted = 0;
  int sel[kGroupMembersMax + 1], n = 0;
  for (int i = 1; i <= g_slots; ++i) {
    if (g_slot[i].processed) continue;
    if (n == 0 || same_family(g_slot[sel[0]], g_slot[i])) sel[n++] = i;
  }
  if (n == 0) return false;
  int prev[kGroupMembersMax + 1] = {}, next[kGroupMembersMax + 1] = {};
  for (int i = 0; i < n; ++i) prev[i] = next[i] = -1;
  // A piece has at most one predecessor and one successor; the first link found stays.
  auto link = [&](int a, int b) {  // a precedes b
    if (next[a] != -1 || prev[b] != -1) return;
    next[a] = b;
    prev[b] = a;
  };
  for (int qi = 0; qi < n; ++qi) {
    for (int ri = qi + 1; ri < n; ++ri) {
      const Slot& q = g_slot[sel[qi]];
      const Slot& r = g_slot[sel[ri]];
      bool arcs = q.kind == 12 && r.kind == 12 && !q.straight && !r.straight;
      if (same_pt(r.x2, r.y2, q.x1, q.y1)) {
        if (arcs && same_pt(r.x1, r.y1, q.x2, q.y2)) {
          // Two arcs touching at both ends close a circle, and only one joint may be linked. The
          // one with the smaller difference in angle is taken: for q from 0 to 3.14 and r from
          // 3.14 to 6.28 the differences are 0 and 6.28, so q precedes r and the run goes from 0
          // to 6.28.
          if (std::fabs(q.ea - r.sa) > std::fabs(q.sa - r.ea)) {
            link(ri, qi);
          } else {
            link(qi, ri);
          }
        } else {
          link(ri, qi);
        }
      } else if (same_pt(r.x1, r.y1, q.x2, q.y2)) {
        link(qi, ri);
      }
    }
  }
  // A chain begins at a piece with a successor and no predecessor. If nothing is linked, start
  // stays -1 and the whole family is listed as single pieces.
  int start = -1;
  for (int i = 0; i + 1 < n; ++i)
    if (next[i] != -1 && prev[i] == -1) start = i;
  if (start == -1 && next[n - 1] != -1 && prev[n - 1] == -1) start = n - 1;
  bool in_chain[kGroupMembersMax + 1] = {};
  for (int i = start, steps = 0; i != -1 && steps < n; i = next[i], ++steps) {
    g_listed[g_nlisted++] = sel[i];
    g_slot[sel[i]].processed = 1;
    in_chain[i] = true;
  }
  for (int i = 0; i < n; ++i)
    if (!in_chain[i]) g_listed[g_nlisted++] = sel[i];
  return true;
}

// The arrow carries its own point, so swapping the ends of the line does not move it.
struct HeldArrow {
  Arrow a;
  double x = 0, y = 0;
};

// One dimension drawn through the figure output.
void VODIM(uint8_t* dbcb, const Slot& s, HeldArrow a1, HeldArrow a2, double x1, double y1, double x2, double y2,
           double sa, double ea) {
  int16_t mode = VO_TRANSMODE();
  auto end_of = [](const HeldArrow& h) {
    ArrowEnd e;
    e.kind = h.a.kind;
    e.code = h.a.side;
    e.size = h.a.size;
    e.x = h.x;
    e.y = h.y;
    return e;
  };
  if (s.kind == 11 || s.straight) {
    if (mode > 0) {
      VO_TRANSCOORD(a1.x, a1.y);
      VO_TRANSCOORD(a2.x, a2.y);
      VO_TRANSCOORD(x1, y1);
      VO_TRANSCOORD(x2, y2);
    }
    // The line is turned back to the direction of its element, and the arrow sides change with it.
    if (s.direction == -1) {
      std::swap(x1, x2);
      std::swap(y1, y2);
      a1.a.side = turn_side(a1.a.side);
      a2.a.side = turn_side(a2.a.side);
    }
    LINE_ARROWS_PUT(dbcb, s.layer, s.line, end_of(a1), end_of(a2), x1, y1, x2, y2);
    return;
  }
  double cx = s.key, cy = s.cy, r = s.radius;
  if (mode == 1) {
    VO_TRANSCOORD(a1.x, a1.y);
    VO_TRANSCOORD(a2.x, a2.y);
    VO_TRANSCOORD(cx, cy);
    VO_TRANSLENGTH(r);
    VO_TRANSANGLE(sa);
    VO_TRANSANGLE(ea);
  }
  if (s.direction == -1) {
    std::swap(sa, ea);
    a1.a.side = turn_side(a1.a.side);
    a2.a.side = turn_side(a2.a.side);
  }
  ARC_ARROWS_PUT(dbcb, s.layer, s.line, end_of(a1), end_of(a2), cx, cy, r, sa, ea, s.direction > 0);
}

bool same_arrow(const Arrow& a, const Arrow& b) {
  return a.kind == b.kind && a.side == b.side && std::fabs(a.size - b.size) <= kTol;
}

// Draws the chained slots as runs, merging pieces as far as the arrows allow, then the remaining
// ones singly. A run can hold two arrows, the number VODIM takes, so a third one forces the run to
// be drawn and a new one begun.
void VODIM_DRAW(uint8_t* dbcb) {
  int i = 0;
  if (g_nlisted > 0 && g_slot[g_listed[0]].processed) {
    const Slot* first = nullptr;
    const Slot* prev = nullptr;
    HeldArrow held[2];
    int nheld = 0;
    double ex = 0, ey = 0, ea = 0;
    // The run takes its line values and start from its first piece, and its end from the last
    // piece passed.
    auto draw = [&]() {
      HeldArrow none;
      VODIM(dbcb, *first, nheld > 0 ? held[0] : none, nheld > 1 ? held[1] : none, first->x1, first->y1, ex, ey,
            first->sa, ea);
    };
    auto restart = [&](const Slot& s) {
      first = &s;
      nheld = 0;
      ex = s.x1;
      ey = s.y1;
      ea = s.sa;
    };
    for (; i < g_nlisted && g_slot[g_listed[i]].processed; ++i) {
      const Slot& s = g_slot[g_listed[i]];
      if (!first) restart(s);
      if (s.start.kind != 0) {
        if (nheld == 0 || (nheld < 2 && prev && prev->end.kind == 0)) {
          held[nheld++] = {s.start, s.x1, s.y1};
        } else if (prev && same_arrow(prev->end, s.start) && s.start.kind != 2 && s.start.kind != 9 &&
                   s.start.kind != 11 && s.start.kind != 12 && s.start.kind != 13 && s.start.kind != 15) {
          // The joint's two arrows are dropped; the run goes on.
          if (nheld > 0) --nheld;
        } else {
          draw();
          restart(s);
          held[nheld++] = {s.start, s.x1, s.y1};
        }
      }
      if (s.end.kind != 0) {
        if (nheld == 2) {
          draw();
          restart(s);
        }
        Arrow e = s.end;
        e.side = turn_side(e.side);
        held[nheld++] = {e, s.x2, s.y2};
      }
      ex = s.x2;
      ey = s.y2;
      ea = s.ea;
      prev = &s;
    }
    if (first) draw();
  }
  // Setting processed here as well lets the loop in chain_and_draw come to an end.
  for (; i < g_nlisted; ++i) {
    Slot& s = g_slot[g_listed[i]];
    if (s.processed) continue;
    HeldArrow a{s.start, s.x1, s.y1};
    Arrow e = s.end;
    e.side = turn_side(e.side);
    HeldArrow b{e, s.x2, s.y2};
    VODIM(dbcb, s, a, b, s.x1, s.y1, s.x2, s.y2, s.sa, s.ea);
    s.processed = 1;
  }
}

void chain_and_draw(uint8_t* dbcb) {
  while (VODIM_CHAIN()) VODIM_DRAW(dbcb);
}

}  // namespace

void VODIM_SETMODE(int32_t mode) { BRK_MODE_SET(mode); }

int VODIM_LEVEL() { return g_cur; }

// Opens a level above the current one; the matching VODIM_END closes it. When false is answered no
// level was opened, so none may be closed for it.
bool VODIM_START(uint8_t* dbcb, int16_t layer, int16_t pen) {
  if (g_cur >= kDimLevelMax) return false;
  ++g_cur;
  if (g_cur == 1) {
    g_groups.clear();
    g_members.clear();
  }
  Level& l = g_level[g_cur];
  l.groups = g_groups.size();
  l.members = g_members.size();
  l.cursor = l.members;
  l.sorted = true;
  l.layer = layer;
  l.pen = pen;
  return true;
}

void VODIM_ADD_GROUP(uint8_t* dbcb, int32_t id) {
  if (g_cur == 0 || g_groups.size() >= kGroupMax) return;
  g_groups.push_back(id);
}

// Numbers that arrive in rising order need no sorting; adding 7 after 9 clears sorted and leaves
// the sorting to take_member. False means the number was not captured.
bool VODIM_ADD_MEMBER(uint8_t* dbcb, int32_t id) {
  if (g_cur == 0 || g_members.size() >= kMemberMax) return false;
  Level& l = g_level[g_cur];
  if (g_members.size() > l.members && g_members.back() >= id) l.sorted = false;
  g_members.push_back(id);
  return true;
}

// The name needs only to begin with the dimension word, while DIM must stand at the second
// character of the message.
bool VODIM_IS_GROUP(const uint8_t* rec) {
  const uint8_t* name = rec + 4;  // length-prefixed, up to 15
  const uint8_t* msg = rec + 20;  // length-prefixed, up to 39
  static const char kDim[] = "寸法線";
  size_t kl = std::strlen(kDim);
  if (name[0] < kl || name[0] > 15 || std::memcmp(name + 1, kDim, kl) != 0) return false;
  if (msg[0] < 3 || msg[0] > 20) return false;
  return std::memcmp(msg + 2, "DIM", 3) == 0;
}

// Closes the current level: groups first, the last added one first, so their members can be
// chained together; then each member that no group claimed is drawn alone.
void VODIM_END(uint8_t* dbcb) {
  if (g_cur == 0) return;
  Level& l = g_level[g_cur];
  while (g_groups.size() > l.groups) {
    int32_t gid = g_groups.back();
    g_groups.pop_back();
    DbcbCopy c(dbcb);
    DB_SEEK(c.get(), gid);
    int32_t at = 0;
    if (DB_RTN(c.get(), &at) != 0) continue;
    uint8_t fixed[60];
    DB_GET(c.get(), fixed, 60);
    int16_t rest = 0;
    DB_REST_RECORD(c.get(), &rest);
    int count = rest / 4;
    // A group with more members than there are slots is not chained; its captured members are left
    // to the single pass below.
    if (count > kGroupMembersMax) count = 0;
    int32_t ids[kGroupMembersMax];
    if (count > 0) {
      uint8_t b[4 * kGroupMembersMax];
      DB_GET(c.get(), b, int16_t(4 * count));
      for (int i = 0; i < count; ++i) ids[i] = qor::ld_i32(b + 4 * i);
    }
    g_slots = 0;
    int32_t got_ids[kGroupMembersMax];
    int nread = 0;
    for (int i = 0; i < count; ++i) {
      // Members outside this level, or already claimed, are passed over. Only those actually read
      // enter got_ids, so an element that gave no slot is not deleted.
      if (ids[i] <= 0 || !take_member(ids[i])) continue;
      if (VODIM_READ(dbcb, g_slot[g_slots + 1], ids[i])) {
        ++g_slots;
        got_ids[nread++] = ids[i];
      }
    }
    // The record must start before the drawing, since drop_appended removes what was appended
    // after this point. Deeper levels neither start a record nor delete members.
    if (g_cur == 1) appended_from_here();
    if (g_slots > 0) chain_and_draw(dbcb);
    // At the base level the members go once their figures are written
    // whole; a full drawing keeps them and drops what was written.
    if (g_cur == 1 && run_full()) drop_appended(dbcb);
    else if (g_cur == 1)
      for (int k = 0; k < nread; ++k) DB_IDDEL(dbcb, got_ids[k]);
  }
  for (size_t i = l.members; i < g_members.size(); ++i) {
    int32_t id = g_members[i];
    if (id <= 0) continue;
    // With a single slot VODIM_CHAIN finds nothing to link, so the piece is drawn with its own
    // arrows.
    g_members[i] = -id;
    g_slots = 0;
    if (VODIM_READ(dbcb, g_slot[1], id)) {
      g_slots = 1;
      if (g_cur == 1) appended_from_here();
      chain_and_draw(dbcb);
      if (g_cur == 1 && run_full()) drop_appended(dbcb);
      else if (g_cur == 1) DB_IDDEL(dbcb, id);
    }
  }
  // Cutting both vectors back to the sizes at opening gives the level below its own entries again.
  g_groups.resize(l.groups);
  g_members.resize(l.members);
  --g_cur;
  if (g_cur == 0) {
    g_groups = {};
    g_members = {};
  }
}

}  // namespace y4prmbrk

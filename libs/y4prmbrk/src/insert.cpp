// Insert expansion: the members of a block written again as new elements,
// carried through the current transform, with the insert's layer and pen
// overrides; nested inserts, paint areas, arrowed polylines and dimensions
// among them expanded the same way.
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "expand.h"
#include "geometry.h"
#include "internal.h"
#include "qcore/record.h"
#include "votrans.h"
#include "vodim.h"
#include "y4dbcal/y4dbcal.h"
#include "y4excurv/y4excurv.h"

namespace y4prmbrk {

namespace {

// Writes the members of a block as new elements, recursing through nested inserts.
// insert_run_start clears the shared state, insert_tree_ok then tests a block's nesting, and
// INSERT_EXPAND does the writing. For each member it reads the transformed record, applies the
// overrides, adjusts what the transform cannot carry in place, and then copies or expands it by
// kind. g_path holds the groups in progress and stops recursion; g_height keeps nesting heights
// between tests.
constexpr double kTol = 1e-5;

// Blocks being expanded, outermost first: an insert that reaches one of
// them again is refused instead of recursing without end.
std::vector<int32_t> g_path;

// Nesting height of each block met in this run: 1 for a block without
// inserts, 1 + the highest of its inserts' blocks; kCycle when a block
// reaches itself.
constexpr int kCycle = -1;
// One above the limit, so a search cut short fails the depth test whatever the current depth.
constexpr int kTooDeep = kTransDepthMax + 1;
std::map<int32_t, int> g_height;

std::vector<int32_t> block_members(uint8_t* dbcb, int32_t group) {
  std::vector<int32_t> out;
  DB_SEEK(dbcb, group);
  int32_t at = 0;
  if (DB_RTN(dbcb, &at) != 0) return out;
  uint8_t fixed[40];
  DB_GET(dbcb, fixed, 40);
  int16_t rest = 0;
  DB_REST_RECORD(dbcb, &rest);
  if (rest < 4) return out;
  // Only whole 4-byte numbers are taken: a rest of 10 bytes gives two members and drops the last 2
  // bytes.
  std::vector<uint8_t> ids(size_t(rest / 4) * 4);
  DB_GET(dbcb, ids.data(), int16_t(ids.size()));
  out.resize(ids.size() / 4);
  for (size_t i = 0; i < out.size(); ++i) out[i] = qor::ld_i32(ids.data() + 4 * i);
  return out;
}

// The block an insert element names (0 when it cannot be read).
int32_t insert_block(uint8_t* dbcb, int32_t number) {
  DB_SEEK(dbcb, number);
  int32_t at = 0;
  if (DB_RTN(dbcb, &at) != 0) return 0;
  uint8_t rec[55] = {};
  DB_GET(dbcb, rec, 55);
  return qor::ld_i32(rec + 11);
}

// Height of a block seen at `depth` (1 for a top-level insert's block).
// Answers below the stack's limit are exact and kept; an exploration cut
// at the limit answers kTooDeep and keeps nothing.
int block_height(uint8_t* dbcb, int32_t block, int depth, std::vector<int32_t>& path) {
  auto hit = g_height.find(block);
  if (hit != g_height.end()) return hit->second;
  // Tested before the depth limit, so a block that reaches itself right at the limit is reported
  // as a cycle and not as too deep.
  for (int32_t b : path)
    if (b == block) return kCycle;
  if (depth > kTransDepthMax) return kTooDeep;
  path.push_back(block);
  int h = 1;
  bool exact = true;
  DbcbCopy copy(dbcb);
  for (int32_t m : block_members(copy.get(), block)) {
    int16_t k = PRM_KIND_GET(copy.get(), m);
    if (k % 50 != 25) continue;
    int32_t inner = insert_block(copy.get(), m);
    int c = block_height(copy.get(), inner, depth + 1, path);
    if (c == kCycle) {
      h = kCycle;
      break;
    }
    // A height cut at the limit depends on where the search began. A block of height 2 met at
    // depth kTransDepthMax answers kTooDeep, yet is fine nearer the top, so such an answer must
    // not be kept.
    if (c >= kTooDeep) exact = false;
    h = std::max(h, c + 1);
  }
  path.pop_back();
  if (h == kCycle) {
    // The answer passes up through the callers, so a block that merely leads to a cycle is marked
    // too: with A holding B, B holding C and C holding B, all three get kCycle.
    g_height[block] = kCycle;
    return kCycle;
  }
  if (h > kTooDeep) h = kTooDeep;
  if (exact && h < kTooDeep) g_height[block] = h;
  return h;
}

void line_attr_recolour(uint8_t* dbcb, uint8_t* rec, int16_t pen) {
  int16_t p = 0, kind = 0;
  uint8_t nseg = 0;
  float segs[10] = {};
  GET_ATT_LINE_EX(dbcb, qor::ld_i16(rec + 6), &p, &kind, &nseg, segs);
  // Same line kind and segments with the new pen; the record then refers to the attribute number
  // returned.
  qor::st_i16(rec + 6, ATT_LINE_EX(dbcb, pen, kind, nseg, segs));
}

// A nested insert among the members: its own overrides, its transform and
// breakdown level, its block expanded.
void nested_insert(uint8_t* dbcb, int32_t member, const uint8_t* rec, int32_t mode, int16_t layer, int16_t pen) {
  int32_t block = qor::ld_i32(rec + 11);
  for (int32_t b : g_path) {
    if (b == block) {
      report_refused_insert(member, block, Refusal::Cycle);
      return;
    }
  }
  // An override from outside wins. Without one, the insert's own layer applies if the field at 8
  // is 0, and its own pen if bit 0 of byte 10 is clear. PRM_ATTR_OVERRIDE leaves kind 25 alone, so
  // rec still holds the insert's own values.
  int16_t nl = layer, np = pen;
  if (layer == -1 && qor::ld_i16(rec + 8) == 0) nl = qor::ld_i16(rec + 2);
  if (pen == -1 && (rec[10] & 1) == 0) GET_ATT_PNT(dbcb, qor::ld_i16(rec + 6), &np);
  if (!VO_TRANSINIT(qor::ld_f64(rec + 15), qor::ld_f64(rec + 23), qor::ld_f64(rec + 31), qor::ld_f64(rec + 39),
                    qor::ld_f64(rec + 47))) {
    report_refused_insert(member, block, Refusal::TooDeep);
    return;
  }
  if (!VODIM_START(dbcb, nl, np)) {
    // The transform was already pushed and has to come off again, or later members would be
    // carried through it.
    VO_TRANSTERM();
    report_refused_insert(member, block, Refusal::TooDeep);
    return;
  }
  INSERT_EXPAND(dbcb, block, mode, nl, np);
  // Closed in reverse order of opening, so VODIM_END still runs under this insert's transform.
  VODIM_END(dbcb);
  VO_TRANSTERM();
}

// The member as a new element: its fixed part, then each trailing part.
void copy_member(uint8_t* dbcb, uint8_t* reader, int32_t member, uint8_t* rec, int16_t rest) {
  // Total length less the unread rest is the fixed part: 100 bytes with 64 left gives 36. The
  // limits keep the 8-byte head and stay within rec; a deleted member has length 0 and so falls to
  // 8.
  int fixed = PRM_LENGTH_GET(dbcb, member) - rest;
  if (fixed < 8) fixed = 8;
  if (fixed > kPrmRecBytes) fixed = kPrmRecBytes;
  append_start(dbcb);
  DB_PUT(dbcb, rec, int16_t(fixed));
  uint8_t chunk[kPrmChunkBytes];
  int16_t kind = qor::ld_i16(rec);
  while (VO_TRANSPRMREPUNLNG(reader, kind, chunk)) PRM_PART_PUT(dbcb, kind, chunk);
  append_end(dbcb);
}

}  // namespace

// Must run before the first test of a run: a height left from earlier would be answered without
// looking at the block again.
void insert_run_start() {
  g_height.clear();
  g_path.clear();
}

bool insert_tree_ok(uint8_t* dbcb, int32_t block, Refusal* why) {
  std::vector<int32_t> path;
  int h = block_height(dbcb, block, 1, path);
  // Has to come before the depth test, which kCycle, being -1, would pass.
  if (h == kCycle) {
    *why = Refusal::Cycle;
    return false;
  }
  // Compares with the levels still free: at depth 0 a height of kTransDepthMax fits, one level
  // down only kTransDepthMax - 1.
  if (h > kTransDepthMax - VO_TRANS_DEPTH()) {
    *why = Refusal::TooDeep;
    return false;
  }
  return true;
}

void INSERT_EXPAND(uint8_t* dbcb, int32_t group, int32_t mode, int16_t layer, int16_t pen) {
  // A group reached again below itself (a paint area whose boundary is the
  // block holding it) is not expanded a second time.
  for (int32_t b : g_path)
    if (b == group) return;
  std::vector<int32_t> members;
  {
    DbcbCopy copy(dbcb);
    members = block_members(copy.get(), group);
  }
  if (members.empty()) return;
  // Every way through the loop must reach the pop at the end; a group left here would be skipped
  // or refused from then on.
  g_path.push_back(group);
  uint8_t rec[kPrmRecBytes];
  for (int32_t m : members) {
    DbcbCopy reader(dbcb);
    std::memset(rec, 0, sizeof rec);
    // Members not delivered as a record are left out, except that a kind 13 set which is a
    // dimension group is noted for the dimension handling.
    if (!VO_TRANSPRMREP(reader.get(), m, rec)) {
      if (PRM_KIND_GET(reader.get(), m) % 50 == 13) {
        uint8_t set[60] = {};
        DB_SEEK(reader.get(), m);
        DB_GET(reader.get(), set, 60);
        if (VODIM_IS_GROUP(set)) VODIM_ADD_GROUP(dbcb, m);
      }
      continue;
    }
    int16_t kind = qor::ld_i16(rec);
    // Elements are written with the plain kind: 53 becomes 3.
    if (kind > 50) qor::st_i16(rec, int16_t(kind - 50));
    int16_t rest = 0;
    // Taken before any trailing part is read, because copy_member derives the size of the fixed
    // part from it.
    DB_REST_RECORD(reader.get(), &rest);
    // The override comes first: the adjustment carries the record's layer and attribute over into
    // an ellipse, and builds a text's new attribute from the one already holding the new pen.
    PRM_ATTR_OVERRIDE(dbcb, rec, layer, pen);
    PRM_TRANS_ADJUST(dbcb, rec);
    // The kind is read again because the adjustment may have turned an arc or circle into kind 26.
    switch (qor::ld_i16(rec)) {
      case 10:
        if (!LEADER_EXPAND(dbcb, m, mode, layer, pen)) copy_member(dbcb, reader.get(), m, rec, rest);
        break;
      case 11:
      case 12:
        VODIM_ADD_MEMBER(dbcb, m);
        break;
      case 25:
        nested_insert(dbcb, m, rec, mode, layer, pen);
        break;
      case 26:
        // In mode 2 an ellipse, or an arc made into one, is written as a polyline of transformed
        // points; otherwise its 65-byte record is enough.
        if (VO_TRANSMODE() == 2) {
          ELLIPSE_TO_POLY(dbcb, mode, rec);
        } else {
          append_element(dbcb, rec, 65);
        }
        break;
      case 29:
        PAINT_AREA_EXPAND(dbcb, m, mode, layer, pen);
        break;
      default:
        copy_member(dbcb, reader.get(), m, rec, rest);
        break;
    }
  }
  g_path.pop_back();
}

void PRM_ATTR_OVERRIDE(uint8_t* dbcb, uint8_t* rec, int16_t layer, int16_t pen) {
  int k = qor::ld_i16(rec) % 50;
  bool set_layer = false;
  switch (k) {
    case 1:
      set_layer = true;
      if (pen > 0) qor::st_i16(rec + 6, ATT_PNT(dbcb, pen));
      break;
    case 2: case 3: case 4: case 6: case 10: case 11: case 12: case 17: case 18: case 26: case 27: case 30: case 31:
      set_layer = true;
      if (pen > 0) line_attr_recolour(dbcb, rec, pen);
      break;
    case 7:
    case 8:
      set_layer = true;
      if (pen > 0) {
        int16_t p = 0, font = 0;
        double size = 0, ratio = 1, slant = 0, spacing = 0;
        uint8_t base = 0;
        // The old pen lands in p and is dropped; the other values go unchanged into the attribute
        // with the new pen.
        GET_ATT_SYMB_DETAIL(dbcb, qor::ld_i16(rec + 6), &p, &font, &size, &ratio, &slant, &base, &spacing);
        qor::st_i16(rec + 6, ATT_SYMB_DETAIL(dbcb, pen, font, size, ratio, slant, base, spacing));
      }
      break;
    case 9:
      // A mark's attribute is a mark entry of the drawing.
      set_layer = true;
      if (pen > 0) {
        int16_t p = 0, mark = 0;
        double size = 0;
        GET_ATT_MARK(dbcb, qor::ld_i16(rec + 6), &p, &mark, &size);
        qor::st_i16(rec + 6, ATT_MARK(dbcb, pen, mark, size));
      }
      break;
    case 19:
      set_layer = true;
      if (pen > 0) {
        int16_t p = 0, font = 0;
        double size = 0;
        GET_ATT_SYMB(dbcb, qor::ld_i16(rec + 6), &p, &font, &size);
        qor::st_i16(rec + 6, ATT_SYMB(dbcb, pen, font, size));
      }
      break;
    // These kinds take the layer only; their pen is left as it is.
    case 16:
    case 29:
      set_layer = true;
      break;
    default:
      break;
  }
  if (set_layer && layer > 0) qor::st_i16(rec + 2, layer);
}

void PRM_TRANS_ADJUST(uint8_t* dbcb, uint8_t* rec) {
  int16_t kind = qor::ld_i16(rec);
  int k = kind % 50;
  // A text's size and ratio sit in its attribute, not in the record, so a changed size needs a new
  // attribute number.
  if (k == 7) {
    int16_t pen = 0, font = 0;
    double size = 0, ratio = 1, slant = 0, spacing = 0;
    uint8_t base = 0;
    GET_ATT_SYMB_DETAIL(dbcb, qor::ld_i16(rec + 6), &pen, &font, &size, &ratio, &slant, &base, &spacing);
    double x1 = qor::ld_f64(rec + 8), y1 = qor::ld_f64(rec + 16);
    double x2 = qor::ld_f64(rec + 24), y2 = qor::ld_f64(rec + 32), angle = qor::ld_f64(rec + 40);
    // Gets the angle as stored; the turn comes after it.
    VO_TRANSSYMB(base, angle, x1, y1, x2, y2, size, ratio);
    // The direction turns with the frame.
    VO_TRANSANGLE(angle);
    qor::st_f64(rec + 8, x1);
    qor::st_f64(rec + 16, y1);
    qor::st_f64(rec + 24, x2);
    qor::st_f64(rec + 32, y2);
    qor::st_f64(rec + 40, angle);
    qor::st_i16(rec + 6, ATT_SYMB_DETAIL(dbcb, pen, font, size, ratio, slant, base, spacing));
    return;
  }
  // In mode 2 arcs and circles become ellipses with two equal radii, and ELLIPSE_POINT_T later
  // carries their points through the transform.
  if (VO_TRANSMODE() != 2 || (k != 3 && k != 4 && k != 30)) return;
  uint8_t e[65] = {};
  std::memcpy(e, rec, 8);
  qor::st_i16(e, int16_t(kind > 50 ? 76 : 26));
  if (k == 3) {
    double x1 = qor::ld_f64(rec + 8), y1 = qor::ld_f64(rec + 16), xm = qor::ld_f64(rec + 24),
           ym = qor::ld_f64(rec + 32), x2 = qor::ld_f64(rec + 40), y2 = qor::ld_f64(rec + 48);
    int32_t s = TSIGN_FLAG(x1, y1, xm, ym, x2, y2);
    double cx = 0, cy = 0, r = 0;
    ARC_CENTER_R(x1, y1, xm, ym, x2, y2, cx, cy, r);
    if (s == 0 || r <= kTol) {
      qor::st_i16(rec, 0);
      return;
    }
    qor::st_f64(e + 8, cx);
    qor::st_f64(e + 16, cy);
    qor::st_f64(e + 24, r);
    qor::st_f64(e + 32, r);
    // For (1,0), (0,1), (-1,0) this stores 0 and pi with the counter-clockwise flag set. The field
    // at 40 keeps its 0.
    qor::st_f64(e + 48, ATAN0(x1 - cx, y1 - cy));
    qor::st_f64(e + 56, ATAN0(x2 - cx, y2 - cy));
    e[64] = s > 0 ? 1 : 0;
  } else if (k == 4) {
    std::memcpy(e + 8, rec + 8, 16);
    std::memcpy(e + 24, rec + 24, 8);
    std::memcpy(e + 32, rec + 24, 8);
    qor::st_f64(e + 48, 0);
    // ANG_HOSEI leaves 2pi as it is, so ELLIPSE_TO_POLY sees a full sweep and not an empty one.
    qor::st_f64(e + 56, kTwoPi);
    e[64] = 1;
  } else {
    std::memcpy(e + 8, rec + 8, 16);
    std::memcpy(e + 24, rec + 24, 8);
    std::memcpy(e + 32, rec + 24, 8);
    std::memcpy(e + 48, rec + 32, 16);
    e[64] = rec[48];
  }
  // The ellipse can be longer than the element it replaces, so rec must have room for 65 bytes.
  std::memcpy(rec, e, 65);
}

void ELLIPSE_POINT_T(const uint8_t* rec, double angle, double& x, double& y) {
  SGM_ELLIPSE_POINT(qor::ld_f64(rec + 8), qor::ld_f64(rec + 16), qor::ld_f64(rec + 24), qor::ld_f64(rec + 32),
                    qor::ld_f64(rec + 40), angle, &x, &y);
  VO_TRANSCOORD(x, y);
}

int32_t ELLIPSE_TO_POLY(uint8_t* dbcb, int32_t mode, const uint8_t* rec) {
  double s = qor::ld_f64(rec + 48), e = qor::ld_f64(rec + 56);
  bool ccw = (rec[64] & 1) != 0;
  // After the swap the sweep from s to e is counter-clockwise for both directions. A clockwise arc
  // from 1 to 0 gives s = 0, e = 1, w = 1, and the loop walks from e down to s, keeping the
  // original point order.
  if (!ccw) std::swap(s, e);
  double w = e - s;
  ANG_HOSEI(w);
  // Larger radius times sweep estimates the arc length, and the polyline gets about one segment
  // per unit of it after the transform, within 4 .. 999. An unchanged length of 31.4 gives 31
  // segments, 3.14 gives 4.
  double span = std::max(std::fabs(qor::ld_f64(rec + 24)), std::fabs(qor::ld_f64(rec + 32))) * w;
  VO_TRANSLENGTH(span);
  double rn = std::isfinite(span) ? std::round(span) : 4;
  int n = rn < 4 ? 4 : rn > 999 ? 999 : int(rn);
  double t = w / n;
  uint8_t head[10];
  qor::st_i16(head, int16_t(qor::ld_i16(rec) > 50 ? 56 : 6));
  std::memcpy(head + 2, rec + 2, 6);
  qor::st_i16(head + 8, ATT_FACE(dbcb, 1, 0));
  int32_t number = append_start(dbcb);
  DB_PUT(dbcb, head, 10);
  double lx = 0, ly = 0;
  for (int i = 0; i <= n; ++i) {
    double a = ccw ? s + t * i : e - t * i;
    // The last point uses the stored end angle, free of the rounding in t * n.
    if (i == n) a = ccw ? e : s;
    double x = 0, y = 0;
    ELLIPSE_POINT_T(rec, a, x, y);
    // Compared with the last point written, so many tiny steps still add up to a new point. The
    // closing point of a full ellipse is kept, as it is not compared with the first.
    if (i > 0 && std::fabs(x - lx) <= kTol && std::fabs(y - ly) <= kTol) continue;
    uint8_t pt[16];
    qor::st_f64(pt, x);
    qor::st_f64(pt + 8, y);
    DB_PUT(dbcb, pt, 16);
    lx = x;
    ly = y;
  }
  append_end(dbcb);
  return number;
}

void PRM_PART_PUT(uint8_t* dbcb, int16_t kind, const uint8_t* part) {
  int size = prm_chunk_size(kind);
  // Size 0 means the kind has no trailing part to write.
  if (size == 0) return;
  DB_PUT(dbcb, part, int16_t(size));
  int k = kind % 50;
  // A text piece is its length and the characters after it.
  if (k == 7 || k == 8) DB_PUT(dbcb, part + 3, part[2]);
}

int16_t PRM_LENGTH_GET(uint8_t* dbcb, int32_t number) {
  int16_t length = 0, kind = 0, layer = 0, vfno = 0;
  // Starts as deleted, so a status that is not filled in counts as a deleted element and gives
  // length 0.
  uint8_t deleted = 1, written = 0;
  REP_PRM_STATUS(dbcb, number, &length, &deleted, &written, &kind, &layer, &vfno);
  return deleted ? 0 : length;
}

int16_t PRM_KIND_GET(uint8_t* dbcb, int32_t number) {
  int16_t length = 0, kind = 0, layer = 0, vfno = 0;
  uint8_t deleted = 1, written = 0;
  REP_PRM_STATUS(dbcb, number, &length, &deleted, &written, &kind, &layer, &vfno);
  // Kind 0 for a deleted element matches neither the insert nor the dimension set test, so callers
  // pass over it.
  return deleted ? 0 : kind;
}

}  // namespace y4prmbrk

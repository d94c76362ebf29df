// The breakdown run: the walk over the elements that exist when it starts,
// the dispatch by kind word, and the splitting of long texts.
#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>
#include <string>

#include "brkout.h"
#include "expand.h"
#include "internal.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "votrans.h"
#include "vodim.h"
#include "y4dbcal/fonts.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace y4prmbrk {

namespace {

constexpr int kPieceMax = 80;
constexpr int kTextMax = 256;

// Single- and double-byte character counts of a byte run.
void count_chars(const uint8_t* t, int n, int& ns, int& nd) {
  ns = nd = 0;
  for (int i = 0; i < n; ++i) {
    if (G_IS2BYTELEFT(t[i]) && i + 1 < n) {
      ++nd;
      ++i;
    } else {
      ++ns;
    }
  }
}

struct Pitch {
  int kind = 0;  // font kind: 1 proportional by bytes
  double unit = 0;
  double gap = 0;
};

void TEXT_PITCH_GET(const uint8_t* fixed, const uint8_t* text, int n, double size, double ratio, int kind,
                    bool vertical, Pitch& p) {
  double angle = qor::ld_f64(fixed + 40);
  if (vertical) {
    ratio = 1;
  } else if (std::fabs(std::fabs(angle) - M_PI / 2) <= 1e-5 || std::fabs(std::fabs(angle) - 3 * M_PI / 2) <= 1e-5) {
    kind = 0;
    ratio = 1;
  }
  p.kind = kind;
  p.unit = size * ratio;
  double l = std::hypot(qor::ld_f64(fixed + 24) - qor::ld_f64(fixed + 8), qor::ld_f64(fixed + 32) - qor::ld_f64(fixed + 16));
  int ns = 0, nd = 0;
  count_chars(text, n, ns, nd);
  if (ns + nd > 1) {
    p.gap = kind == 1 ? (l - p.unit * n * 0.5) / (ns + nd - 1) : (l - p.unit * (ns + nd)) / (ns + nd - 1);
  } else {
    p.gap = 0;
  }
}

// At most 80 bytes from byte p (0-based); a lead byte that would be the
// 80th is left for the next piece.
int TEXT_PIECE_TAKE(const uint8_t* text, int n, int p) {
  int take = 0;
  while (p + take < n && take < kPieceMax) {
    if (G_IS2BYTELEFT(text[p + take]) && p + take + 1 < n) {
      if (take + 2 > kPieceMax) break;
      take += 2;
    } else {
      ++take;
    }
  }
  return take;
}

// The point at distance a from P1 toward P2; P1 itself when they coincide.
void POINT_ALONG(const uint8_t* fixed, double a, double& x, double& y) {
  double x1 = qor::ld_f64(fixed + 8), y1 = qor::ld_f64(fixed + 16);
  double dx = qor::ld_f64(fixed + 24) - x1, dy = qor::ld_f64(fixed + 32) - y1;
  double d = std::hypot(dx, dy);
  x = x1;
  y = y1;
  if (d > 0) {
    x += dx * a / d;
    y += dy * a / d;
  }
}

bool TEXT_SPLIT(uint8_t* dbcb, const uint8_t* fixed, const uint8_t* text, int n) {
  int16_t pen = 0, font = 0;
  double size = 0, ratio = 1;
  uint8_t italic = 0;
  if (GET_ATT_SYMB_EX(dbcb, qor::ld_i16(fixed + 6), &pen, &font, &size, &ratio, &italic) != 0) return false;
  uint8_t kind = 0;
  char short_name[19] = {}, face[81] = {};
  bool vertical = false;
  if (DB_GETQORFONTINFOMATION(dbcb, font, &kind, short_name, face) == 0) {
    kind = 0;  // a font the drawing does not have
  } else if (font >= 102 && face[0] == '@') {
    vertical = true;
  }
  Pitch pitch;
  TEXT_PITCH_GET(fixed, text, n, size, ratio, kind, vertical, pitch);
  int p = 0;
  double a = 0;
  for (;;) {
    int take = TEXT_PIECE_TAKE(text, n, p);
    p += take;
    bool last = take == 0 || p >= n;
    if (take > 0) {
      int ns = 0, nd = 0;
      count_chars(text + p - take, take, ns, nd);
      double e = pitch.kind == 1 ? a + pitch.unit * take * 0.5 + pitch.gap * (ns + nd - 1)
                                 : a + pitch.unit * (ns + nd) + pitch.gap * (ns + nd - 1);
      uint8_t piece[50 + kPieceMax];
      std::memcpy(piece, fixed, 50);
      double x = 0, y = 0;
      POINT_ALONG(fixed, a, x, y);
      qor::st_f64(piece + 8, x);
      qor::st_f64(piece + 16, y);
      if (!last) {
        POINT_ALONG(fixed, e, x, y);
        qor::st_f64(piece + 24, x);
        qor::st_f64(piece + 32, y);
      }
      qor::st_i16(piece + 48, int16_t(take));
      std::memcpy(piece + 50, text + p - take, size_t(take));
      append_element(dbcb, piece, 50 + take);
      a = e + pitch.gap;
    }
    if (last) break;
  }
  return true;
}

// A string of 79 bytes or more, its text completed from the extended data
// of tag -3, split into pieces of at most 80 bytes.
void long_text(uint8_t* dbcb, int32_t number, const uint8_t* head) {
  uint8_t fixed[50] = {};
  std::memcpy(fixed, head, 8);
  DB_GET(dbcb, fixed + 8, 42);
  int16_t len = qor::ld_i16(fixed + 48);
  if (len < 79) return;
  int16_t rest = 0;
  DB_REST_RECORD(dbcb, &rest);
  int n = std::min<int>({len, rest, kTextMax});
  uint8_t text[kTextMax] = {};
  if (n > 0) DB_GET(dbcb, text, int16_t(n));
  uint8_t ex[258] = {};
  int16_t got = DB_GET_PRIM_EXDATA(dbcb, number, -3, ex, sizeof ex);
  if (got > 2) {
    int exn = std::min<int>({qor::ld_i16(ex), got - 2, kTextMax});
    if (exn >= n) {
      uint8_t own[256] = {}, full[256] = {};
      own[0] = uint8_t(std::min(n, 255));
      std::memcpy(own + 1, text, own[0]);
      full[0] = uint8_t(std::min(exn, 255));
      std::memcpy(full + 1, ex + 2, full[0]);
      // The extended text is the whole text when it begins with the
      // element's own: the element's text is completed from it, once.
      if (G_POS(own, full) == 1) {
        std::memcpy(text, ex + 2, size_t(exn));
        n = exn;
      }
    }
  }
  if (n <= kPieceMax) return;
  if (TEXT_SPLIT(dbcb, fixed, text, n) && !run_full()) DB_IDDEL(dbcb, number);
}

void top_insert(uint8_t* dbcb, int32_t number, const uint8_t* head, int32_t mode) {
  uint8_t rec[55] = {};
  std::memcpy(rec, head, 8);
  DB_GET(dbcb, rec + 8, 47);
  int32_t block = qor::ld_i32(rec + 11);
  Refusal why = Refusal::TooDeep;
  if (!insert_tree_ok(dbcb, block, &why)) {
    report_refused_insert(number, block, why);
    return;
  }
  int16_t layer = qor::ld_i16(rec + 8) == 0 ? qor::ld_i16(rec + 2) : int16_t(-1);
  int16_t pen = -1;
  if ((rec[10] & 1) == 0) GET_ATT_PNT(dbcb, qor::ld_i16(rec + 6), &pen);
  if (!VO_TRANSINIT(qor::ld_f64(rec + 15), qor::ld_f64(rec + 23), qor::ld_f64(rec + 31), qor::ld_f64(rec + 39),
                    qor::ld_f64(rec + 47))) {
    report_refused_insert(number, block, Refusal::TooDeep);
    return;
  }
  if (!VODIM_START(dbcb, layer, pen)) {
    VO_TRANSTERM();
    report_refused_insert(number, block, Refusal::TooDeep);
    return;
  }
  INSERT_EXPAND(dbcb, block, mode, layer, pen);
  VODIM_END(dbcb);
  VO_TRANSTERM();
  if (!run_full()) DB_IDDEL(dbcb, number);
}

// The run's record of the elements it appends: the first and the last
// number handed out since appended_from_here, and whether a write was
// refused for want of pages.
bool g_full = false;
int32_t g_first = 0, g_last = 0;

// The kinds the walk below replaces or collects under `mask`.
bool composite_kind(int16_t kind, int32_t mask) {
  switch (kind) {
    case 7: return true;
    case 25: return (mask & 1) != 0;
    case 11: case 12: case 13: return (mask & 2) != 0;
    case 10: return (mask & 4) != 0;
    case 29: return (mask & 8) != 0;
    default: return false;
  }
}

// A listing's markers in place of a kind.
constexpr int32_t kGone = INT32_MIN, kUnlisted = INT32_MAX;

}  // namespace

void Listing::read(uint8_t* dbcb, int32_t count) {
  entry_.assign(size_t(std::max(count, 0)), kUnlisted);
  for (int32_t n = 1; n <= count; ++n) {
    int16_t length = 0, kind = 0, layer = 0, vfno = 0;
    uint8_t deleted = 1, written = 0;
    REP_PRM_STATUS(dbcb, n, &length, &deleted, &written, &kind, &layer, &vfno);
    if (deleted & 1) entry_[size_t(n - 1)] = kGone;
    else if (written == 1 && kind != 0) entry_[size_t(n - 1)] = kind;
  }
}

Listed Listing::at(int32_t number, int16_t* kind) const {
  *kind = 0;
  if (number < 1 || number > int32_t(entry_.size())) return Listed::Unlisted;
  const int32_t e = entry_[size_t(number - 1)];
  if (e == kGone) return Listed::Gone;
  if (e == kUnlisted) return Listed::Unlisted;
  *kind = int16_t(e);
  return Listed::Known;
}

bool run_full() { return g_full; }

void appended_from_here() { g_first = g_last = 0; }

void drop_appended(uint8_t* dbcb) {
  for (int32_t n = g_first; n > 0 && n < g_last; ++n) DB_IDDEL(dbcb, n);
  appended_from_here();
}

int32_t append_start(uint8_t* dbcb) {
  if (g_full) {
    DB_SEEK(dbcb, 0);  // the cursor answers 3: every write is refused
    return 0;
  }
  DB_EOF(dbcb);
  int32_t number = 0;
  DB_RTN(dbcb, &number);
  if (g_first == 0) g_first = number;
  g_last = number;
  return number;
}

void append_end(uint8_t* dbcb) {
  if (CUT_SKP(dbcb) == 3) g_full = true;
}

int32_t append_element(uint8_t* dbcb, const void* bytes, int n) {
  int32_t number = append_start(dbcb);
  DB_PUT(dbcb, bytes, int16_t(n));
  if (DB_SKP(dbcb) == 3) g_full = true;
  return number;
}

void report_refused_insert(int32_t insert, int32_t block, Refusal why) {
  std::string line = "insert " + std::to_string(insert) + " of block " + std::to_string(block) + " left as it is: ";
  line += why == Refusal::Cycle ? "its block reaches itself" : "nested deeper than 16 levels";
  qor::append_run_log("y4prmbrk.log", line);
}

// A run that meets a full drawing stops there: the element whose
// replacement could not be written whole stays as it was, nothing it
// appended stays, and the caller's block answers 3 (DB_RTN) afterwards.
// Otherwise the block ends at the append position.
void breakdown(uint8_t* dbcb, int32_t mode, int32_t mask) {
  g_full = false;
  Listing listing;
  FILLCLR_TABLE_INIT(dbcb, listing);
  int32_t last = append_start(dbcb) - 1;
  VODIM_SETMODE(mode);
  insert_run_start();
  VODIM_START(dbcb, -1, -1);
  // Elements the directory lists as deleted or of another kind are passed
  // over without moving to them.
  int32_t visited = 0;
  for (int32_t i = 1; i <= last && !g_full; ++i) {
    appended_from_here();
    int16_t listed = 0;
    const Listed l = listing.at(i, &listed);
    if (l == Listed::Gone || (l == Listed::Known && !composite_kind(listed, mask))) continue;
    visited = i;
    DB_SEEK(dbcb, i);
    int32_t at = 0;
    if (DB_RTN(dbcb, &at) != 0) continue;
    uint8_t head[8] = {};
    DB_GET(dbcb, head, 8);
    switch (qor::ld_i16(head)) {
      case 25:
        if (mask & 1) top_insert(dbcb, i, head, mode);
        break;
      case 11:
      case 12:
        if (mask & 2) VODIM_ADD_MEMBER(dbcb, i);
        break;
      case 13:
        if (mask & 2) {
          uint8_t rec[60] = {};
          std::memcpy(rec, head, 8);
          DB_GET(dbcb, rec + 8, 52);
          if (VODIM_IS_GROUP(rec)) VODIM_ADD_GROUP(dbcb, i);
        }
        break;
      case 10:
        if (mask & 4) {
          if (LEADER_EXPAND(dbcb, i, mode, -1, -1) && !g_full) DB_IDDEL(dbcb, i);
        }
        break;
      case 29:
        if (mask & 8) {
          PAINT_AREA_EXPAND(dbcb, i, mode, -1, -1);
          if (!g_full) DB_IDDEL(dbcb, i);
        }
        break;
      case 7:
        long_text(dbcb, i, head);
        break;
      default:
        break;
    }
    if (g_full) drop_appended(dbcb);
  }
  // The cursor ends where a visit of every element leaves it: on the last.
  if (!g_full && last >= 1 && visited != last) {
    DB_SEEK(dbcb, last);
    int32_t at = 0;
    if (DB_RTN(dbcb, &at) == 0) {
      uint8_t head[8] = {};
      DB_GET(dbcb, head, 8);
    }
  }
  VODIM_END(dbcb);
  if (g_full) DB_SEEK(dbcb, 0);
  else DB_EOF(dbcb);
}

}  // namespace y4prmbrk

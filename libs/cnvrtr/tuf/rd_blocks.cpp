// TUF reader: the block records (polylines, contours, fills, auxiliary
// polylines) and the circular fill "PCIR". A block handler reads the lines
// after its opening line up to its end line.
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "tuf/reader.h"
#include "tuf/rd_records.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr::tufin {

namespace {

constexpr int kPolyMax = 999;      // points of one polyline element
constexpr int kFillMax = 999;      // boundaries after the enclosing circle
constexpr double kTiny = 0.00001;

// The next line of the block into st (st must be used up). False at the
// end of the file: the block ends there, and the log says so.
bool next_line(std::string& st, std::string_view block) {
  st.clear();
  if (LINESTRING_SET(st)) return true;
  log_record(kLogBlockCut, "TUF: block open at the end of the file, closed", block);
  return false;
}

// One x, y pair from the line. A field that is not a number drops the rest
// of the line (the driver logs it).
bool pair(std::string& st, double& x, double& y) {
  if (LONGREAL_VALUE_RTN(st, x) && LONGREAL_VALUE_RTN(st, y)) return true;
  st.clear();
  return false;
}

// The head of a figure with two attribute numbers; false when one of the
// attribute operations answers false.
bool head2(uint8_t* dbcb, RD_HEAD2& head, int16_t kind, bool (*second)(uint8_t*, int16_t&)) {
  int16_t id1 = 0, id2 = 0;
  head.h = data_head(kind);
  if (!LINE_ATT_SET(dbcb, false, id1) || !second(dbcb, id2)) return false;
  head.id1 = id1;
  head.id2 = id2;
  return true;
}

bool same_point(const RD_XY& a, const RD_XY& b) {
  return std::fabs(a.x - b.x) <= kTiny && std::fabs(a.y - b.y) <= kTiny;
}

}  // namespace

void POLY_KEIJO(uint8_t* dbcb, std::string& st) {
  if (!next_line(st, "POLYS") || contains(st, "POLYE")) return;
  RD_HEAD2 head{};
  if (!head2(dbcb, head, 6, FACE_ATT_SET)) return;
  ElementOut out(dbcb);
  out.begin(&head, sizeof head);
  int count = 0;
  RD_XY last{};
  for (;;) {
    if (!more(st) && !next_line(st, "POLYS")) break;
    if (contains(st, "POLYE")) break;
    double x = 0, y = 0;
    if (!pair(st, x, y)) continue;
    const RD_XY p{x, y};
    if (count > 0 && same_point(p, last)) continue;
    out.add(p);
    last = p;
    if (++count < kPolyMax) continue;
    // A full element goes on in a new one that starts at its last point,
    // unless the polyline ends right here.
    if (!more(st) && !next_line(st, "POLYS")) break;
    if (contains(st, "POLYE")) break;
    out.begin(&head, sizeof head);
    out.add(last);
    count = 1;
  }
}

void CONTA_KEIJO(uint8_t* dbcb, std::string& st) {
  if (!next_line(st, "CONTAS") || contains(st, "CONTAE")) return;
  RD_HEAD1 head{};
  head.h = data_head(17);
  int16_t id = 0;
  if (!LINE_ATT_SET(dbcb, false, id)) return;
  head.id = id;
  ElementOut out(dbcb);
  out.begin(&head, sizeof head);
  for (;;) {
    if (!more(st) && !next_line(st, "CONTAS")) break;
    if (contains(st, "CONTAE")) break;
    double v[5];
    if (!reals(st, v, 5)) {
      st.clear();
      continue;
    }
    out.add(RD_CONTA_PT{v[0], v[1], v[2], static_cast<float>(v[3]), static_cast<float>(v[4])});
  }
}

namespace {

enum class Boundary { Made, Bad, Foreign };

// MAKEFILREC: one boundary line of a fill.
Boundary boundary(std::string& st, RD_BOUNDARY& b) {
  b = RD_BOUNDARY{};
  std::string_view key;
  int n = 0;
  if (contains(st, "FILL_LINE")) {
    key = "FILL_LINE", b.kind = 2, n = 4;
  } else if (contains(st, "FILL_ARC")) {
    key = "FILL_ARC", b.kind = 3, n = 6;
  } else if (contains(st, "FILL_CIR")) {
    key = "FILL_CIR", b.kind = 4, n = 3;
  } else {
    return Boundary::Foreign;
  }
  STRING_KEY_DEL(st, key);
  double v[6] = {};
  const bool ok = reals(st, v, n) && (b.kind != 4 || v[2] > kTiny);
  std::memcpy(b.v, v, sizeof v);
  st.clear();
  return ok ? Boundary::Made : Boundary::Bad;
}

}  // namespace

void FILL_KEIJO(uint8_t* dbcb, std::string& st) {
  if (!next_line(st, "FILLS") || contains(st, "FILLE")) return;
  RD_HEAD2 head{};
  if (!head2(dbcb, head, 16, FILL_ATT_SET)) return;
  RD_BOUNDARY enclosing{};
  if (boundary(st, enclosing) != Boundary::Made || enclosing.kind != 4) return;
  ElementOut out(dbcb);
  out.begin(&head, sizeof head);
  out.add(enclosing);
  for (int written = 0; written < kFillMax;) {
    if (!more(st) && !next_line(st, "FILLS")) break;
    if (contains(st, "FILLE")) break;
    RD_BOUNDARY b{};
    const Boundary got = boundary(st, b);
    if (got == Boundary::Foreign) {
      // Neither a boundary nor the end: the block ends before this line.
      log_record(kLogBlockCut, "TUF: fill block ended by a line that is no boundary", st);
      break;
    }
    if (got == Boundary::Made) {
      out.add(b);
      ++written;
    }
  }
}

void HOJOSEN_KEIJO(uint8_t* dbcb, std::string& st) {
  if (!next_line(st, "BPOLYS") || contains(st, "BPOLYE")) return;
  RD_HEAD2 head{};
  head.h = RD_HEAD{6, 0, 0};
  state().DATAHEAD.p_knd = 6;
  head.id1 = ATT_LINE(dbcb, 1, 0, 0, 0, 0);
  head.id2 = ATT_FACE(dbcb, 1, 0);
  ElementOut out(dbcb);
  out.begin(&head, sizeof head);
  for (;;) {
    if (!more(st) && !next_line(st, "BPOLYS")) break;
    if (contains(st, "BPOLYE")) break;
    double x = 0, y = 0;
    if (pair(st, x, y)) out.add(RD_XY{x, y});
  }
}

void PCIRCLE_KEIJO(uint8_t* dbcb, std::string& st) {
  STRING_KEY_DEL(st, "PCIR");
  if (!more(st)) return;
  // The circle must read before anything is written: a fill of its head
  // alone is no figure.
  double v[6] = {};
  if (!reals(st, v, 3)) return;
  RD_BOUNDARY b{};
  b.kind = 4;
  std::memcpy(b.v, v, sizeof v);
  RD_HEAD2 head{};
  if (!head2(dbcb, head, 16, FILL_ATT_SET)) return;
  ElementOut out(dbcb);
  out.begin(&head, sizeof head);
  out.add(b);
  out.add(b);
}

}  // namespace cnvrtr::tufin

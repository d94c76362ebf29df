/*
 * Works out how a dimension line is split into pieces and which arrow each piece carries.
 * side_codes first reduces the raw arrows to roles, compose_codes turns the roles into up to four
 * small codes through tables, and compose_pieces expands those codes into pieces in order from
 * line start to line end. Radius dimensions have their own shorter path with two codes. The last
 * functions write arrows and projection lines into database records at fixed byte offsets.
 */
#include <sxfimprt/dimension_composition.h>

#include <cstdlib>
#include <cstring>

namespace sxfimprt {

namespace {

int16_t flag_of(int code) { return code < 0 ? int16_t(2) : int16_t(1); }

// The first four fields are the key, the rest the codes. For a piece, 9 means it is absent and 0
// that it is there without an arrow. In other codes the size tells the end of the middle piece (1
// first, 2 second, 3 both) and the sign selects the flag through flag_of.
struct Row {
  bool p, q;
  int a, b, ls, m, m2, le;
};

// Holds one row for each mix of p, q, a and b with a and b 1 or 2, so at most one row matches. A
// direction of 0 matches none.
constexpr Row kBoth[] = {
    {false, false, 1, 2, 9, 3, 9, 9},    {false, false, 1, 1, 9, 1, -2, 9},  {false, false, 2, 1, 9, -3, 9, 9},
    {false, false, 2, 2, 9, -1, 2, 9},   {true, true, 1, 2, -2, 0, 9, -1},   {true, true, 1, 1, -2, 0, 9, 1},
    {true, true, 2, 1, 2, 0, 9, 1},      {true, true, 2, 2, 2, 0, 9, -1},    {true, false, 1, 2, -2, 2, 9, 9},
    {true, false, 1, 1, -2, -2, 9, 9},   {true, false, 2, 1, 2, -2, 9, 9},   {true, false, 2, 2, 2, 2, 9, 9},
    {false, true, 1, 2, 9, 1, 9, -1},    {false, true, 1, 1, 9, 1, 9, 1},    {false, true, 2, 1, 9, -1, 9, 1},
    {false, true, 2, 2, 9, -1, 9, -1},
};

// Here b is not compared, and p and q both false has no row.
constexpr Row kOne[] = {
    {true, true, 1, 0, 0, 1, 9, 9},  {true, true, 2, 0, 9, 2, 9, 0},  {true, false, 1, 0, 9, -2, 9, 9},
    {true, false, 2, 0, 9, 2, 9, 9}, {false, true, 1, 0, 9, 1, 9, 9}, {false, true, 2, 0, 9, -1, 9, 9},
};

}  // namespace

// Gives the code of the arrow facing the given one across the same tip: the other end and the
// opposite sign, so 1 becomes -2. The flag matters for 3 and -3 alone, where it picks one of the
// two ends; 0 and 9 pass unchanged.
int flip(int flag, int code) {
  switch (code) {
    case 1: return -2;
    case 2: return -1;
    case -1: return 2;
    case -2: return 1;
    case 3: return flag == 1 ? -2 : -1;
    case -3: return flag == 1 ? 2 : 1;
    default: return code;
  }
}

PieceCodes compose_codes(const DimensionRoles& r) {
  PieceCodes c;
  if (r.arrows == 2) {
    for (const Row& row : kBoth)
      if (row.p == r.p && row.q == r.q && row.a == r.a && row.b == r.b) c = {row.ls, row.m, row.m2, row.le};
    // A code for both ends is split in two, so that each end can have its own flag.
    if (c.m == 3) {
      c.m = 1;
      c.m2 = 2;
    } else if (c.m == -3) {
      c.m = -1;
      c.m2 = -2;
    }
    // Shapes with s1 or e1 may need a second arrow on the other side of the tip. With p and q
    // true, a 1 and b 2, the row gives ls -2, m 0, le -1. The start step sets m to flip(0, -2) =
    // 1, and the end step then sets m2 to flip(1, -1) = 2, so the middle piece has arrows at both
    // ends.
    if (r.s1 && r.p) {
      const bool wanted = r.s2 || c.ls < 0;
      if (c.m == 0 && wanted) {
        c.m = flip(0, c.ls);
      } else if (c.m != 0 && (c.m2 == 9 || c.m2 == 0) && wanted) {
        // The code already in m is for the end tip here; it moves to m2 to make room for the start
        // arrow.
        c.m2 = c.m;
        c.m = flip(0, c.ls);
      }
    }
    if (r.e1 && r.q) {
      const bool wanted = r.e2 || c.le < 0;
      if (c.m == 0 && wanted) {
        c.m = flip(1, c.le);
      } else if (c.m != 0 && (c.m2 == 9 || c.m2 == 0) && wanted) {
        c.m2 = flip(1, c.le);
      }
    }
  } else if (r.arrows == 1) {
    for (const Row& row : kOne)
      if (row.p == r.p && row.q == r.q && row.a == r.a) c = {row.ls, row.m, row.m2, row.le};
    // With a single arrow the partner goes into whichever outer piece exists: m 1 beside ls 0
    // turns ls into -2, and m 2 beside le 0 turns le into -1.
    if (r.s1) {
      const bool wanted = r.s2 || c.m < 0;
      if (c.ls != 9 && wanted) {
        c.ls = flip(1, c.m);
      } else if (c.ls == 9 && c.le != 9 && wanted) {
        c.le = flip(0, c.m);
      }
    }
  }
  return c;
}

std::vector<DimensionPiece> compose_pieces(const DimensionRoles& r) {
  std::vector<DimensionPiece> out;
  if (r.arrows == 0) {
    out.push_back(DimensionPiece{});
    return out;
  }
  const PieceCodes c = compose_codes(r);
  if (c.ls != 9) {
    DimensionPiece p;
    p.from = PieceEnd::kLineStart;
    p.to = PieceEnd::kStartTip;
    if (c.ls != 0) {
      p.arrow_second = r.start_side;
      p.flag_second = flag_of(c.ls);
    }
    p.tail[2] = static_cast<uint8_t>(r.start_side);
    out.push_back(p);
  }
  // Two middle codes mean one piece with an arrow code for each end; a single code is handled
  // further down.
  if (c.m != 9 && c.m2 != 9) {
    DimensionPiece p;
    p.from = PieceEnd::kStartTip;
    p.to = PieceEnd::kEndTip;
    if (c.m != 0) {
      p.arrow_first = r.start_side;
      p.flag_first = flag_of(c.m);
    }
    if (c.m2 != 0) {
      p.arrow_second = r.end_side;
      p.flag_second = flag_of(c.m2);
    }
    p.tail[1] = static_cast<uint8_t>(r.start_side);
    p.tail[2] = static_cast<uint8_t>(r.end_side);
    // A lone plain middle is the undivided line, the same default piece as for no arrows.
    out.push_back(p);
  } else if (c.m == 0 && c.ls == 9 && c.le == 9) {
    out.push_back(DimensionPiece{});
  } else if (c.m != 9) {
    DimensionPiece p;
    if (r.arrows == 2) {
      p.from = PieceEnd::kStartTip;
      p.to = PieceEnd::kEndTip;
    } else {
      // With one arrow the middle piece reaches to the line's own end on a side that has no outer
      // piece, so no part of the line is lost.
      p.from = c.ls == 9 ? PieceEnd::kLineStart : PieceEnd::kStartTip;
      p.to = c.le == 9 ? PieceEnd::kLineEnd : PieceEnd::kEndTip;
    }
    const int where = std::abs(c.m);
    if (where == 1 || where == 3) {
      p.arrow_first = r.start_side;
      p.flag_first = flag_of(c.m);
      p.tail[1] = static_cast<uint8_t>(r.start_side);
    }
    if (where == 2 || where == 3) {
      p.arrow_second = r.end_side;
      p.flag_second = flag_of(c.m);
      p.tail[2] = static_cast<uint8_t>(r.end_side);
    }
    out.push_back(p);
  }
  if (c.le != 9) {
    DimensionPiece p;
    p.from = PieceEnd::kEndTip;
    p.to = PieceEnd::kLineEnd;
    if (c.le != 0) {
      p.arrow_first = r.end_side;
      p.flag_first = flag_of(c.le);
    }
    p.tail[1] = static_cast<uint8_t>(r.end_side);
    out.push_back(p);
  }
  return out;
}

// Code c is for the piece before the start tip and b for the piece after it. Direction is swapped
// first, 1 to 2 and 2 to 1. If an arrow is present but its direction is neither, or it is both at
// start and at end, both codes stay 9 and the result is empty.
std::vector<DimensionPiece> compose_radius_pieces(bool present, int direction, int shape, bool at_start, bool at_end) {
  const int a = direction == 1 ? 2 : direction == 2 ? 1 : 0;
  int c = 9, b = 9;
  if (!present) {
    c = 0;
  } else if (a == 0 || (at_start && at_end)) {
  } else if (!at_start && !at_end) {
    c = a == 1 ? 0 : 2;
    b = a == 1 ? 1 : 0;
  } else if (at_end) {
    c = a == 1 ? -2 : 2;
  } else {
    c = a == 1 ? 1 : -1;
  }
  if (present && shape >= 1 && shape <= 3) {
    const bool strong = shape == 2 || shape == 3;
    // Direction 1 with the arrow at neither end gives c 2 and b 0; shape 2 then sets b to flip(1,
    // 2) = -1, so both pieces carry an arrow at the shared tip.
    if (c != 0 && b == 0 && (strong || c < 0)) {
      b = flip(1, c);
    } else if (c == 0 && b != 0 && (strong || b < 0)) {
      c = flip(1, b);
    }
  }
  std::vector<DimensionPiece> out;
  auto tail = [](DimensionPiece& p, int code) {
    const int m = std::abs(code);
    p.tail[1] = m == 1 ? 1 : 0;
    p.tail[2] = m == 2 ? 1 : 0;
  };
  if (c == 0 && b == 9) {
    out.push_back(DimensionPiece{});
    return out;
  }
  if (c != 9) {
    DimensionPiece p;
    p.from = PieceEnd::kLineStart;
    p.to = PieceEnd::kStartTip;
    if (c != 0) {
      p.arrow_second = 1;
      p.flag_second = flag_of(c);
    }
    tail(p, c);
    out.push_back(p);
  }
  if (b != 9) {
    DimensionPiece p;
    p.from = PieceEnd::kStartTip;
    p.to = PieceEnd::kLineEnd;
    if (b != 0) {
      p.arrow_first = 1;
      p.flag_first = flag_of(b);
    }
    tail(p, b);
    out.push_back(p);
  }
  return out;
}

}  // namespace sxfimprt

namespace sxfimprt {

// Arrow 2 is read mirrored: code 1 becomes 2 and 2 becomes 1. Anything else becomes 0, which no
// table row matches.
int arrow_direction(int number, int32_t code) {
  if (code != 1 && code != 2) return 0;
  return number == 1 ? code : 3 - code;
}

// Sides count from 1. Both must be valid even with one arrow, as both entries are read.
void side_codes(DimensionRoles& r, const sxf::Arrow* arrows) {
  if (r.arrows == 0) return;
  const sxf::Arrow& s = arrows[r.start_side - 1];
  const sxf::Arrow& e = arrows[r.end_side - 1];
  r.a = arrow_direction(r.start_side, s.direction);
  r.b = arrow_direction(r.end_side, e.direction);
  r.s1 = s.shape >= 1 && s.shape <= 3;
  r.s2 = s.shape == 2 || s.shape == 3;
  r.e1 = r.arrows == 2 && e.shape >= 1 && e.shape <= 3;
  r.e2 = r.arrows == 2 && (e.shape == 2 || e.shape == 3);
}

// Fills 14 bytes from offset at: kind, flag, then size. They are copied with memcpy because the
// offset need not be aligned for a double.
void put_dimension_arrow(db_element_ex& rec, size_t at, const sxf::Arrow* arrows, int number, int16_t flag) {
  int16_t kind = 0;
  double size = 1.0;
  if (number != 0) convert_arrow(arrows[number - 1].shape, arrows[number - 1].size, kind, size);
  // An end without an arrow, also one whose shape code names no arrow
  // kind, is kind 0 with flag 1 and size 1.
  if (kind == 0) {
    flag = 1;
    size = 1.0;
  }
  auto* r = reinterpret_cast<uint8_t*>(&rec);
  std::memcpy(r + at, &kind, 2);
  std::memcpy(r + at + 2, &flag, 2);
  std::memcpy(r + at + 4, &size, 8);
}

void projection_line(const PlacementTransform& placement, const sxf::Projection& line, int number,
                     db_element_ex& rec, uint8_t tail[17]) {
  rec = db_element_ex{};
  rec.kind = 2;
  double v[4];
  placement.map(line.start_x, line.start_y, v[0], v[1]);
  placement.map(line.end_x, line.end_y, v[2], v[3]);
  std::memcpy(reinterpret_cast<uint8_t*>(&rec) + 307, v, sizeof v);
  double ref[2];
  placement.map(line.ref_x, line.ref_y, ref[0], ref[1]);
  std::memset(tail, 0, 17);
  tail[0] = static_cast<uint8_t>(number);
  // The tail is the number in one byte followed by the mapped reference point as two doubles, 17
  // bytes in all.
  std::memcpy(tail + 1, ref, sizeof ref);
}

}  // namespace sxfimprt

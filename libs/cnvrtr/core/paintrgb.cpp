/*
 * Translates colours by exact match against one constant table, read in either direction by map.
 * Since no colour occurs twice in a column, a mapped colour converts back to the one it came from.
 */
#include "core/paintrgb.h"

namespace cnvrtr {

namespace {

struct Pair {
  rgb c1;  // paint colour of the drawing
  rgb c2;  // pre colour of the exchange file
};

// The tables are constant, so they are ready from load on.
constexpr Pair kTable[8] = {
    {{168, 0, 115, 0}, {192, 0, 128, 0}},     {{205, 137, 0, 0}, {192, 128, 64, 0}},
    {{255, 115, 0, 0}, {255, 128, 0, 0}},     {{137, 205, 137, 0}, {128, 192, 128, 0}},
    {{0, 115, 255, 0}, {0, 128, 255, 0}},     {{115, 0, 255, 0}, {128, 64, 255, 0}},
    {{204, 204, 204, 0}, {192, 192, 192, 0}}, {{127, 127, 127, 0}, {128, 128, 128, 0}},
};

constexpr rgb kBasic[8] = {{0, 0, 0, 0},     {255, 0, 0, 0},   {0, 255, 0, 0},   {0, 0, 255, 0},
                           {255, 255, 0, 0}, {255, 0, 255, 0}, {0, 255, 255, 0}, {255, 255, 255, 0}};

bool same(const rgb& a, const rgb& b) { return a.R == b.R && a.G == b.G && a.B == b.B; }

// With to_pre set, (168, 0, 115) becomes (192, 0, 128); a colour one step off in any component
// finds no row and stays as it is.
bool map(rgb* c, bool to_pre) {
  for (const Pair& p : kTable) {
    const rgb& from = to_pre ? p.c1 : p.c2;
    const rgb& to = to_pre ? p.c2 : p.c1;
    if (same(*c, from)) {
      c->R = to.R;
      c->G = to.G;
      c->B = to.B;
      return true;
    }
  }
  return false;
}

}  // namespace

bool PAINTRGB_TO_PRERGB(rgb* c) { return map(c, true); }

bool PRERGB_TO_PAINTRGB(rgb* c) { return map(c, false); }

// Numbers 9 to 16 take the second column of kTable in row order, so 12 gives row 3, (128, 192,
// 128).
void GET_PRERGB(int32_t clr, rgb* c) {
  if (clr >= 1 && clr <= 8)
    *c = kBasic[clr - 1];
  else if (clr >= 9 && clr <= 16)
    *c = kTable[clr - 9].c2;
}

}  // namespace cnvrtr

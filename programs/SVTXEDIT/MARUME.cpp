// The calculation-condition kinds the coordinate editor offers and the
// rounding it reads from them.
#include <string>

#include "qcore/text.h"
#include "svtxedit.h"
#include "y4appkit/conditions.h"

namespace {

struct Kind {
  int32_t kind;
  const char* name;
  const char* id;
  int32_t coord_item, angle_item;
};

const Kind kKinds[] = {
    {0, "交点計算条件", "JKNKOU", 1, 4},
    {3, "面積計算条件", "JKNMEN", 2, 14},
    {5, "基準点計算条件", "JKNKIJU", 3, 8},
    {7, "地形測量計算条件", "JKNTKI", 1, 6},
};

const Kind& of(int32_t kind) {
  for (const Kind& k : kKinds)
    if (k.kind == kind) return k;
  // An unlisted kind falls back to the area entry: kind 4 makes JKN_SET open the window with 3 and
  // read items 2 and 14.
  return kKinds[1];
}

int32_t m1 = 0, digits = 3, m2 = 7, angle_digits = 0, angle_method = 7;

}  // namespace

extern "C" {

void JKN_SET(int32_t kind) {
  const Kind& k = of(kind);
  uint8_t c[3] = {}, a[2] = {};
  STT_JKN_WND(k.kind);
  RCL_JKN_DATA(k.coord_item, c, 3);
  RCL_JKN_DATA(k.angle_item, a, 2);
  END_JKN_WND();
  m1 = (c[0] == 1 || c[0] == 2) ? c[0] : 0;
  // The byte is read as signed, so 0xFF gives -1 and not 255.
  digits = static_cast<int8_t>(c[1]);
  // Only 1 to 6 pass; 0, which the cleared buffer starts with, and 9 both become 7.
  m2 = (c[2] >= 1 && c[2] <= 6) ? c[2] : 7;
  angle_digits = static_cast<int8_t>(a[0]);
  angle_method = (a[1] >= 1 && a[1] <= 6) ? a[1] : 7;
}

void JKN_GET(int32_t* a, int32_t* b, int32_t* c, int32_t* d, int32_t* e) {
  *a = m1;
  *b = digits;
  *c = m2;
  *d = angle_digits;
  *e = angle_method;
}

void GET_JYO_NAM(uint8_t* id80, uint8_t* name16, int32_t kind) {
  const Kind& k = of(kind);
  qor::pstr_set(id80, k.id, 80);
  std::string n = k.name;
  // The count is unsigned, so a name may take at most 16 bytes: in code page 932 the eight
  // characters of kind 7 fill it exactly and get no spaces.
  n.append(16 - n.size(), ' ');
  qor::pstr_set(name16, n, 16);
}

}  // extern "C"

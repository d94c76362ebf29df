// The area-computation conditions the triangle texts are formatted with:
// the kept condition bytes, the condition blocks built from them for the
// triangle-area library, the texts of a triangle's two values and the
// style of the triangle labels; the two values of a triangle from the
// triangle-area library, and the side-length and triangle tables the
// editor keeps open around it.
#include <cstring>
#include <string>

#include "qcore/text.h"
#include "framework/framework.h"
#include "svtxedit.h"
#include "y4appkit/conditions.h"
#include "y4appkit/drawcoord.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/side_tables.h"
#include "y4appkit/survey.h"
#include "y4sanmnc/y4sanmnc.h"

namespace {

uint8_t page3[26] = {};
uint8_t items[6] = {};

void format(double value, int idx_digits, int idx_method, uint8_t* text80) {
  FMPR(value, 3, static_cast<int8_t>(page3[idx_digits]), page3[idx_method], text80);
  TRIM2(text80);
  LTRIM2(text80);
}

constexpr int32_t kParcelFigure = 37;

}  // namespace

namespace svtx {

void STT_KSN_CALC2() {
  FASTMTRX();
  STT_LRDB();
  STT_SRDB();
}

void END_KSN_CALC2() {
  END_LRDB();
  END_SRDB();
}

int32_t READ2SAN_RORC(int32_t entity, int16_t triangle, double* value1, double* value2, double (*centre)[2]) {
  END_KSN_CALC2();
  STT_SANMEN_CAL();
  uint8_t name[41] = {};
  int32_t rc = 1;
  GET_ENM_FM_NO(EDB, kParcelFigure, entity, name, &rc);
  uint8_t block24[24], block4[4];
  SANMEN_JYO_BLOCKS(block24, block4);
  SET_SANMEN_CAL_JYO(block24, block4);
  int32_t count = 0, status = -1;
  SANMEN_CAL(EDB, name, block24, 1, &count, &status);
  *value1 = 0;
  *value2 = 0;
  if (status == 0) {
    SANMEN_SAN_REC r{};
    GET_SANMEN_CALRSLT_SAN(EDB, triangle, &r, &status);
    if (status == 0) {
      *value1 = r.base;
      *value2 = r.height;
      if (centre != nullptr) {
        // One third of the corners' sum (a sixth of the sides' end points).
        const double ex = (r.x[0] + r.x[1] + r.x[2]) / 3, ey = (r.y[0] + r.y[1] + r.y[2]) / 3;
        TRNS_EZ_COD(DBCB, 0, ex, ey, &(*centre)[0], &(*centre)[1]);
      }
    }
  }
  END_SANMEN_CAL();
  STT_KSN_CALC2();
  return status;
}

}  // namespace svtx

extern "C" {

void MENALL_JKN_GET(uint8_t* page26, uint8_t* items6) {
  GET_PART_JYOUKEN(3, page26);
  STT_JKN_WND(3);
  for (int i = 0; i < 3; ++i) RCL_JKN_DATA(14 + i, items6 + 2 * i, 2);
  END_JKN_WND();
}

void MENKSN_JKN_PUT(const uint8_t* page26, const uint8_t* items6) {
  std::memcpy(page3, page26, sizeof page3);
  std::memcpy(items, items6, sizeof items);
}

int32_t SAN_K_FLG() { return static_cast<int8_t>(page3[24]); }

void SANMEN_JYO_BLOCKS(uint8_t* block24, uint8_t* block4) {
  static const int kFrom[21] = {8, 9, 12, 13, 10, 11, 3, 4, 5, 0, 1, 2, 6, 7, 18, 19, 22, 23, 20, 21, 25};
  std::memset(block24, 0, 24);
  for (int i = 0; i < 21; ++i) block24[i] = page3[kFrom[i]];
  block4[0] = items[4];
  block4[1] = items[5];
  block4[2] = items[2];
  block4[3] = items[3];
}

}  // extern "C"

namespace svtx {

void CHG_STR_FOR_SAN(double value1, double value2, uint8_t* text1, uint8_t* text2) {
  format(value1, 12, 13, text1);
  format(value2, 10, 11, text2);
}

}  // namespace svtx


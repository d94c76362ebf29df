// The copy of the marked layers between two drawings: register copies the
// open drawing's marked layers into a layer-set file, call copies marked
// layers of a layer-set file into the open drawing.
#include "laydbcpy.h"

#include <cstdlib>
#include <cstring>

#include "db_ctl.h"
#include "laysel.h"
#include "qcore/text.h"
#include "warning.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"
#include "y4squeez/paper_values.h"

using namespace tiertool;

namespace {

constexpr const char* kHandInput = "手入力データ";

// The placement of a new layer: origin 0, 0, scale 1:1, no rotation, no shift.
void default_trans(double t[9]) {
  const double v[9] = {0, 0, 1000, 1000, 0, 1, 1, 0, 0};
  std::memcpy(t, v, sizeof v);
}

// Drawing header, paper values and the whole mode information.
void copy_header(uint8_t* src, uint8_t* dst) {
  int16_t version = 0;
  GET_VERSION(src, &version);
  SET_VERSION(dst, version);
  squeez::copy_paper_values(src, dst);
  uint8_t mode[2048] = {};
  GET_MODE_INF(src, 0, mode, sizeof mode);
  PUT_MODE_INF(dst, 0, mode, sizeof mode);
}

// Every view field of the source; a negative number marks the current one.
void copy_view_fields(uint8_t* src, uint8_t* dst) {
  int16_t max = 0;
  MAX_VFNO(src, &max);
  for (int16_t n = 1; n <= max; ++n) {
    DBCAL_VFIELD rec{};
    REP_VFIELD(src, n, &rec);
    if (rec.number == 0) continue;
    int16_t number = int16_t(std::abs(rec.number));
    DEF_VFIELD(dst, number, rec.name, rec.block);
    if (rec.number < 0) DEF_CFIELD(dst, number);
  }
}

void copy_elements(uint8_t* src, uint8_t* dst) {
  CADUTLSETMATRIX(src, 0, 0, 0, 0, 0, 1, 1);
  int32_t layno = -1;
  while (LAYSELDLGREPSEL(&layno)) CADUTLTRANSBYLAYER(src, kCadutlCopyOther, layno, dst, layno);
}

void copy_layer_definitions(uint8_t* src, uint8_t* dst) {
  int32_t layno = -1;
  while (LAYSELDLGREPSEL(&layno)) {
    if (layno <= 0) continue;
    char name[258] = {};
    int16_t colour = 0, group = 0, kind = 0, rtn = 0;
    double trans[9] = {};
    uint8_t flag = 0;
    REP_LAYER_EX(src, int16_t(layno), name, &colour, &group, &kind, trans, &flag, &rtn);
    DEF_LAYER_EX(dst, int16_t(layno), name, flag, group, kind, trans, colour);
  }
}

// A layer-set file always has layer 1 and a name for group 0.
void give_hand_input_layer(uint8_t* dst) {
  char name[258] = {};
  int16_t colour = 0, group = 0, kind = 0, rtn = 0;
  double trans[9] = {};
  uint8_t flag = 0;
  REP_LAYER_EX(dst, 1, name, &colour, &group, &kind, trans, &flag, &rtn);
  if (rtn != 0) {
    default_trans(trans);
    DEF_LAYER_EX(dst, 1, kHandInput, 1, 0, 0, trans, 1);
  }
  char gname[258] = {};
  GET_GNAME_EX(dst, 0, gname);
  if (qor::trim_right(gname).empty()) SET_GNAME_EX(dst, 0, kHandInput);
}

}  // namespace

extern "C" void LAY_DB_COPY(int32_t now_work, const char* SRC_DBNAME, const char* DIS_DBNAME) {
  SRC_DB_OPEN(SRC_DBNAME);
  DIS_DB_OPEN(DIS_DBNAME);
  // A layer-set file that is not there is not made by reading it.
  if (SRC_OPEN && DIS_OPEN) {
    int16_t version = 0;
    GET_VERSION(S_DBCB, &version);
    if (version > kMaxReadableVersion) {
      DISP_ERROR("バージョンが違う為，ロードできません");
    } else {
      WARNING_WINDOW_OPEN(12, 1);
      if (now_work == kCopyRegister) {
        DISP_RUNNING("セーブ中です");
        copy_header(S_DBCB, D_DBCB);
      } else {
        DISP_RUNNING("ロード中です");
      }
      copy_view_fields(S_DBCB, D_DBCB);
      copy_elements(S_DBCB, D_DBCB);
      copy_layer_definitions(S_DBCB, D_DBCB);
      if (now_work == kCopyRegister) give_hand_input_layer(D_DBCB);
      WARNING_WINDOW_CLOSE();
    }
  }
  SRC_DB_CLOSE();
  DIS_DB_CLOSE();
}

// The layout of the current result set as the programs use it: the layout
// database of the base name opened and closed, its directory values, and
// sheets stored with their frames drawn and their figure-formula files.
#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "seikaset/seikaset.h"

namespace {

// Draws the frame of a sheet from its paper and placement records: the
// paper less twice its margins, at the sheet's origin, angle and scale.
void draw_frame(int32_t z, const uint8_t* frame77, const uint8_t* place50) {
  const double w = qor::ld_f64(frame77 + 2) - 2 * qor::ld_f64(frame77 + 18);
  const double h = qor::ld_f64(frame77 + 10) - 2 * qor::ld_f64(frame77 + 26);
  WRT_ZUKAKU_PRM(z, qor::ld_f64(place50 + 16), qor::ld_f64(place50 + 24), qor::ld_f64(place50 + 40),
                 qor::ld_f64(place50 + 32), w, h);
}

}  // namespace

extern "C" int32_t STT_MKDRAFT() {
  SEIKA_DB_LNK();
  uint8_t name[81] = {};
  GET_SEIKA_LAYOUT(name);
  return STT_ZUKAKU_DB(name);
}

extern "C" int32_t END_MKDRAFT() { return END_ZUKAKU_DB(); }

extern "C" void GET_MKF_MTR_INF(int32_t* sheet) { GET_MONITER_INF(sheet); }
extern "C" void PUT_MKF_MTR_INF(int32_t sheet) { PUT_MONITER_INF(sheet); }
extern "C" void GET_MKF_ZMN_INF(uint8_t* paper102) { GET_YOUSHI_INF(paper102); }
extern "C" void PUT_MKF_ZMN_INF(const uint8_t* paper102) { PUT_YOUSHI_INF(paper102); }

extern "C" void GET_MKF_ANM_INF(uint8_t* name9) {
  GET_AP_NAME_INF(name9);
  // Only a name of the full eight columns is an application name.
  if (name9[0] != 8) qor::pstr_set(name9, "        ", 8);
}

extern "C" void PUT_MKF_ANM_INF(const uint8_t* name9) { PUT_AP_NAME_INF(name9); }
extern "C" void GET_MKF_RAN_INF(ZKAKU_RANGAI* margin) { GET_RANGAI_INF(margin); }
extern "C" void PUT_MKF_RAN_INF(const ZKAKU_RANGAI* margin) { PUT_RANGAI_INF(margin); }
extern "C" void GET_MKF_CBN_INF(int16_t* value, int32_t* status) { GET_CHIBAN_INF(value, status); }
extern "C" void PUT_MKF_CBN_INF(int16_t value, int32_t* status) { PUT_CHIBAN_INF(value, status); }
extern "C" int16_t GET_MKF_ZUK_MAX() { return MAX_ZUKAKU_NO(); }

extern "C" void GET_MKF_ZUK_INF(int32_t z, uint8_t* frame77, uint8_t* extra42, uint8_t* place50,
                                int32_t* status) {
  GET_ZUKAKU_INF(z, frame77, extra42, place50, status);
}

extern "C" void GET_MKF_ZUK_INF2(int32_t z, uint8_t* frame77, uint8_t* extra42, uint8_t* place50,
                                 int32_t* status) {
  GET_ZUKAKU_INF(z, frame77, extra42, place50, status);
}

extern "C" int32_t PUT_MKF_ZUK_INF2(int32_t z, const uint8_t* frame77, const uint8_t* extra42,
                                    const uint8_t* place50) {
  int32_t status = 0;
  PUT_ZUKAKU_INF(z, frame77, extra42, place50, &status);
  if (status == 0) CPY_ZUSIKI_INF(z);
  return status;
}

extern "C" int32_t PUT_MKF_ZUK_INF(int32_t z, const uint8_t* frame77, const uint8_t* extra42,
                                   const uint8_t* place50) {
  int32_t status = 0;
  PUT_ZUKAKU_INF(z, frame77, extra42, place50, &status);
  if (status != 0) return status;
  draw_frame(z, frame77, place50);
  CPY_ZUSIKI_INF(z);
  return 0;
}

extern "C" int32_t DEL_MKF_ZUK_INF(int32_t z) {
  DED_MKF_ZUSIKI_DATA(z);
  DEL_ZUKAKU_PRM(z);
  int32_t status = 0;
  DEL_ZUKAKU_INF(z, &status);
  return status;
}

extern "C" void MKF_ZSK_COPY(int32_t n) { CPY_ZUSIKI_INF(n); }

extern "C" void DSP_ZUKAKU_ALL(bool show) {
  if (STT_MKDRAFT() != 0) return;
  const int32_t count = GET_MKF_ZUK_MAX();
  for (int32_t z = 1; z <= count; ++z) {
    uint8_t frame[ZKAKU_FRAME], extra[ZKAKU_EXTRA], place[ZKAKU_PLACE];
    int32_t status = 0;
    GET_MKF_ZUK_INF(z, frame, extra, place, &status);
    if (status != 0) continue;
    if (show) draw_frame(z, frame, place);
    else DEL_ZUKAKU_PRM(z);
  }
  END_MKDRAFT();
}

// Creation of a new drawing as a work file: drawing information, view
// field 1 over the paper, layer 1, the frame rectangle and the mode
// information of "MODEINF.BIN".
#include <cstring>
#include <string>

#include "drwload/dbcopy.h"
#include "drwopenr.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "routes.h"
#include "y4dbcal/elements.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr size_t kModeSize = 2048;

// Cuts at a character boundary to at most 16 bytes and fills with blanks, so the name is exactly
// 16 bytes: "Tessara" gets nine blanks, an empty string gives sixteen.
std::string padded(const std::string& s) {
  std::string t = s;
  t.resize(qor::safe_cut(t, 16));
  t.append(16 - t.size(), ' ');
  return t;
}

void put16(uint8_t* b, size_t at, int16_t v) { qor::st_i16(b + at, v); }

}  // namespace

extern "C" {

void CREATE_NEW_DRAWING(const char* work_name, double height, double width) {
  uint8_t dbcb[kDbcalDbcbSize] = {};
  DB_OPEN_LONG(dbcb, work_name);
  SET_SYSNAM(dbcb, qor::PStr(padded("Tessara")).raw(), 0);
  const qor::PStr blanks(padded(""));
  SET_PNAME(dbcb, blanks.raw(), 0);
  SET_SELNAM(dbcb, blanks.raw());
  SET_PFRAME(dbcb, 0, 0, width, height);
  SET_PSIZE(dbcb, 0, 0, width, height);
  SET_GNAME(dbcb, 0, qor::PStr(padded("手入力データ")).raw());

  double view[9] = {0, 0, width, height, 0, 0, 0, 0, 0};
  DEF_VFIELD(dbcb, 1, qor::PStr("").raw(), view);
  int16_t one = 1;
  PUT_MODE_INF(dbcb, 514, &one, 2);

  uint8_t name[17] = {};
  int16_t group = 0, kind = 0, status = 1;
  double trns[9] = {0, 0, 1000, 1000, 0, 1, 1, 0, 0};
  double got[9] = {};
  REP_LAYER(dbcb, 1, name, &group, &kind, got, &status);
  // `status` starts at 1, so layer 1 is defined unless REP_LAYER reports 0 for it.
  if (status != 0) DEF_LAYER(dbcb, 1, blanks.raw(), 0, 0, trns);
  PUT_MODE_INF(dbcb, 512, &one, 2);

  // The paper frame as one polyline of five points on layer 0.
  uint8_t frame[90] = {};
  // The record is a 10-byte head of five 16-bit words, then ten doubles: the last one starts at 10
  // + 8 * 9 = 82 and fills the 90 bytes exactly.
  put16(frame, 0, 6);
  put16(frame, 2, 0);
  put16(frame, 4, 1);
  put16(frame, 6, ATT_LINE(dbcb, 1, 0, 0, 0, 0));
  put16(frame, 8, ATT_FACE(dbcb, 1, 0));
  // x, y pairs from (0, height) down and round the paper; the fifth point repeats the first to
  // close the frame.
  const double pts[10] = {0, height, 0, 0, width, 0, width, height, 0, height};
  for (int k = 0; k < 10; ++k) qor::st_f64(frame + 10 + 8 * k, pts[k]);
  DB_HEAD(dbcb);
  DB_PUT(dbcb, frame, sizeof frame);
  DB_SKP(dbcb);

  uint8_t mode[kModeSize] = {};
  // This block starts at offset 0 and spans 2048 bytes, so it also replaces the words set at 512
  // and 514 above; their value 1 stays only when read_mode_inf returns false.
  if (drwopenr::read_mode_inf(mode, 1054)) PUT_MODE_INF(dbcb, 0, mode, int16_t(kModeSize));
  SET_VERSION(dbcb, int16_t(REP_CAD_VERSION()));
  DB_CLOSE(dbcb);
}

}  // extern "C"

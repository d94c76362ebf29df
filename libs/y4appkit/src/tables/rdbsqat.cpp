// The walk of the angle table "角度ＤＢ" in key order (module RDBSQAT):
// each record with an instrument and a back-sight point handed out as
// three entity names. The walk keeps table blocks of its own.
#include <string>

#include "tables/hen_chk.h"
#include "tables/obs_internal.h"
#include "qcore/text.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/ref_points.h"

namespace {

struct Walk {
  RDB_TABLE_BLOCK dist{}, angle{};
  int32_t status = RDB_END;  // of the last table operation
  bool started = false;
};
Walk walk;

void give(int32_t number, uint8_t* out) {
  std::string name;
  appkit::CHG_INT_ENM(number, &name);
  qor::pstr_set(out, name, 40);
}

}  // namespace

extern "C" {

void STT_SRC_KAKUDO(void) {
  RDB_HORI_KYORI_OPEN(&walk.dist, &walk.angle);
  qor::PStr key("    0    0    0");
  RDB_SEK(&walk.angle, key.raw(), &walk.status);
  RDB_SK2(&walk.angle, 0, &walk.status);
  walk.started = true;
}

bool SERCH_KAKUDO(uint8_t* instrument, uint8_t* backsight, uint8_t* sighted) {
  if (!appkit::HENSIN_FILE_CHK()) return false;
  if (walk.started) {
    qor::pstr_set(instrument, {});
    qor::pstr_set(backsight, {});
    qor::pstr_set(sighted, {});
    walk.started = false;
  }
  uint8_t rec[kRdbRecordBytes];
  while (walk.status == RDB_OK) {
    int32_t st = -1;
    RDB_GET(&walk.angle, rec, &st);
    if (st != RDB_OK) return false;
    int32_t in = 0, back = 0, to = 0;
    appkit::obs::get_int(&walk.angle, rec, 1, &in);
    appkit::obs::get_int(&walk.angle, rec, 2, &back);
    appkit::obs::get_int(&walk.angle, rec, 3, &to);
    RDB_SKP(&walk.angle, &walk.status);
    if (in != 0 && back != 0) {
      give(in, instrument);
      give(back, backsight);
      give(to, sighted);
      return true;
    }
  }
  return false;
}

void END_SRC_KAKUDO(void) {
  RDB_HORI_KYORI_CLOSE(&walk.dist, &walk.angle);
  walk.status = RDB_END;
}

}  // extern "C"

// AREATABL's task entry, settings and end: the child side of the channel,
// the drawing the host has open, the tool run, and the answer 0 to the
// parent.
#include <cstring>

#include "areatabl.h"
#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/record.h"
#include "seikaset/seikaset.h"
#include "y4appkit/blocks.h"
#include "y4appkit/console_input.h"
#include "y4appkit/drawlink.h"
#include "y4appkit/sheet_db.h"
#include "y4appkit/study.h"
#include "y4appkit/survey.h"
#include "y4dbcal/y4dbcal.h"
#include "y4selsrv/y4selsrv.h"
#include "y4nubexd/y4nubexd.h"

namespace areatabl {

Run g;

namespace {
TCB tcb{};
bool drawing_open = false;
}  // namespace

Settings default_settings() {
  Settings s{};
  s.title_on = 1;
  s.second = 0;
  s.corner = -122;
  s.v_dir = -1;
  s.h_dir = -1;
  s.v_off = 0;
  s.h_off = 0;
  return s;
}

Settings settings_from(const uint8_t* stored, bool read_ok) {
  Settings s{};
  std::memcpy(&s, stored, sizeof s);
  if (!read_ok || s.corner < -125 || s.corner > -122) return default_settings();
  return s;
}

void read_settings() {
  STUDY_ENTRY e{};
  uint8_t rec[kSettingsSize] = {};
  int32_t rc = 1;
  OPN_STUDY(&e, kStudyNumber);
  GET_STUDY(&e, rec, &rc);
  CLS_STUDY(&e);
  g.set = settings_from(rec, rc == 0);
  g.settings_read = true;
}

void PGM_END() {
  // Nothing was opened when the drawing could not be had: no files are
  // closed and no settings stored that were never read.
  if (g.opened) {
    END_QSEK();
    QDB_END();
    END_MKDRAFT();
    AKIL_HIT(&g.con);
    CLOSE_WINDOW(&g.con);
    END_QSK_DATA();
    EDB_SELECT_END();
    SDBM_UNLNK(SDBM);
    g.opened = false;
  }
  if (g.settings_read) {
    // Settings that could not be kept are said; the run ends with 1.
    if (!appkit::keep_study(kStudyNumber, reinterpret_cast<const uint8_t*>(&g.set))) TASK_END_CODE(1);
    g.settings_read = false;
  }
}

}  // namespace areatabl

using namespace areatabl;

extern "C" void MAIN() {
  CTSKOPN(&tcb);
  fw::outside::db_open(DBCB, "********");
  if (qor::ld_i16(DBCB + kDbcbDbId) <= 0) return;
  drawing_open = true;
  fw::outside::db_open_skl(DBCB);
  SET_DBCB(DBCB);
  DB_LNK(DBCB);
  EFADB_LNK(EDB);
  SET_EDB(EDB);
  SET_EORZ(101);
  SET_SORM(1);
  SKA_GET_CUR_SENCE(DBCB);
  SKA_SET_SENCE(DBCB, 0, 0);
  QDB_DBCB(DBCB);
  ETOZ_TOOL();
}

extern "C" void CANCELAF() {
  areatabl::PGM_END();
  if (drawing_open) {
    SKA_RTN_CUR_SENCE(DBCB);
    QDB_DBCB(nullptr);
    EFADB_UNLNK(EDB);
    DB_UNLNK(DBCB);
    DB_CLOSE(DBCB);
    drawing_open = false;
  }
  int16_t answer = 0;
  C_SEND(&tcb, &answer, 2);
}

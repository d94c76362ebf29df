// BUFFWORK: loading the layer catalogue of a drawing, and marking entries
// one by one, all at once or by range.
#include <cstring>
#include <string_view>
#include <utility>

#include "laybuff.h"
#include "laymenu.h"
#include "laytable.h"
#include "qcore/text.h"
#include "tiertool.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace tiertool {

// Control block the catalogue is read through: a copy of the command's own block while COMMODE is
// 0, or a separately opened drawing while it is 1.
uint8_t COMDBCB[284] = {};
int32_t COMMODE = 0;

}  // namespace tiertool

namespace {

using tiertool::COMDBCB;
using tiertool::COMMODE;
using tiertool::MAX_LAY_COUNT;

constexpr int32_t kLastListedLayer = 999;  // extended layers are never listed
int16_t default_state = tiertool::NON_WORK_LAY;
// Both range ends are catalogue positions counted from 1, not layer numbers.
int32_t START_LAY_COUNT = 0;
int32_t FINISH_LAY_COUNT = 0;

// A length-prefixed field of the entry: the text cut to `max` bytes at a
// whole character.
void put_text(uint8_t* field, const uint8_t* text, int32_t max) {
  uint8_t t[256];
  // The copy always reads 256 bytes, so callers must pass a buffer of at least that size; the cut
  // then leaves their text alone.
  std::memcpy(t, text, 256);
  G_STRCUT(t, max);
  qor::pstr_set(field, qor::pstr_view(t), 30);
}

// May the entry be marked: not layer 1 while the operation is delete.
bool CHECKBOXCHECK(int32_t count) {
  return !(GET_CUR_WORK() == kWorkDelete && LAYCOUNT_TO_LAYNO(count) == tiertool::NOT_DEL_LAY_NO);
}

void set_state(int32_t count, int32_t state) {
  PUT_LAY_STATE(count, state);
  DISP_LAY_STATE(count, state);
}

}  // namespace

extern "C" {

void BUFF_WORK_INIT(void) { default_state = tiertool::NON_WORK_LAY; }

void ZUMEN_OPEN(const char* DBNAME) {
  // This name stands for the drawing the command already holds: its block is copied, and mode 0
  // keeps ZUMEN_CLOSE from closing it.
  if (DBNAME && std::string_view(DBNAME) == "********") {
    std::memcpy(COMDBCB, tiertool::cmcb.dbcb, sizeof COMDBCB);
    COMMODE = 0;
    return;
  }
  DB_OPEN_LONG(COMDBCB, DBNAME ? DBNAME : "");
  COMMODE = 1;
}

void ZUMEN_CLOSE(void) {
  if (COMMODE != 1) return;
  DB_CLOSE(COMDBCB);
  std::memcpy(COMDBCB, tiertool::cmcb.dbcb, sizeof COMDBCB);
  COMMODE = 0;
}

void LAY_BUFF_CLEAR(void) {
  MAX_LAY_COUNT = 0;
  ZUMEN_CLOSE();
}

// Position 1 is always the auxiliary layer and the rest follow in ascending number, with gaps
// closed up: a drawing with only layers 1 and 5 lists them at positions 2 and 3. The drawing stays
// open until ZUMEN_CLOSE or the next clear.
void LAY_BUFF_SETTING(const char* DBNAME) {
  LAY_BUFF_CLEAR();
  ZUMEN_OPEN(DBNAME);
  lay_rec r{};
  r.state = tiertool::NON_WORK_LAY;
  r.lay_no = tiertool::HOJYO_LAYNO;
  qor::pstr_set(r.lay_nm, "補助層", 30);
  int32_t count = 1;
  PUT_LAY_CATALOG(count, &r, true);
  int16_t max = 0;
  MAX_LAYER(COMDBCB, &max);
  if (max > kLastListedLayer) max = kLastListedLayer;
  for (int32_t layno = 1; layno <= max; ++layno) {
    uint8_t name[256] = {}, note[256] = {};
    int16_t clr = 0, grp = 0, kei = 0, disp = 0;
    LAYTRNS trns{};
    int32_t rtn = 0;
    LAYERACCESSGET(COMDBCB, layno, name, &clr, &grp, &kei, &trns, note, &disp, &rtn);
    // Results 0 and -1 are both listed, -1 with clr_no 0; any other result skips the number
    // without using up a position.
    if (rtn != 0 && rtn != -1) continue;
    r = lay_rec{};
    r.state = default_state;
    r.lay_no = layno;
    put_text(r.lay_nm, name, 22);
    r.grp_no = grp;
    r.clr_no = rtn == 0 ? clr : int16_t(0);
    put_text(r.note, note, 27);
    PUT_LAY_CATALOG(++count, &r, true);
  }
  MAX_LAY_COUNT = count;
}

void INC_LAY_STATE(int32_t count) {
  int32_t state = 0;
  GET_LAY_STATE(count, &state);
  state = state == tiertool::NON_WORK_LAY ? tiertool::WORK_OBJ_LAY : state + 1;
  set_state(count, state);
}

// During delete, layer 1 keeps its state whether the list is being marked or cleared.
void ALL_LAY_DISP_SET(bool all_on) {
  for (int32_t i = 1; i <= MAX_LAY_COUNT; ++i)
    if (CHECKBOXCHECK(i)) set_state(i, all_on ? tiertool::WORK_OBJ_LAY : tiertool::NON_WORK_LAY);
}

void SETLAYCOUNTRANGE(bool start, int32_t count) {
  (start ? START_LAY_COUNT : FINISH_LAY_COUNT) = count;
}

// A range only ever marks; an end before the start marks the same entries.
void RANGE_LAY_DISP_SET(void) {
  // Ends 7 and 3 become 3 and 7, and stay swapped for later calls.
  if (START_LAY_COUNT > FINISH_LAY_COUNT) std::swap(START_LAY_COUNT, FINISH_LAY_COUNT);
  // Positions outside the list are passed over, so an end still at 0 does no harm.
  for (int32_t i = START_LAY_COUNT; i <= FINISH_LAY_COUNT; ++i)
    if (i >= 1 && i <= MAX_LAY_COUNT && CHECKBOXCHECK(i)) set_state(i, tiertool::WORK_OBJ_LAY);
}

int32_t LAYCOUNT_TO_LAYNO(int32_t count) {
  if (count < 1 || count > MAX_LAY_COUNT) return -1;
  lay_rec r{};
  GET_LAY_CATALOG(count, &r, false);
  return r.lay_no;
}

// Gaps in the numbering rule out computing the position, hence the search; -1 means the layer is
// not listed.
int32_t LAYNO_TO_LAYCOUNT(int32_t layno) {
  lay_rec r{};
  for (int32_t i = 1; i <= MAX_LAY_COUNT; ++i) {
    GET_LAY_CATALOG(i, &r, false);
    if (r.lay_no == layno) return i;
  }
  return -1;
}

int16_t WHAT_IS_LAY_STATE(int32_t layno) {
  int32_t state = 0;
  GET_LAY_STATE(LAYNO_TO_LAYCOUNT(layno), &state);
  return int16_t(state);
}

}  // extern "C"

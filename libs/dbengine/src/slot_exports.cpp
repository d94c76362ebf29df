// The exports of one slot library. Compiled once per slot with DBENG_SLOT
// set to the slot number; every name carries the slot suffix.
#include "dbengine/dbengine.h"
#include "engine.h"

#ifndef DBENG_SLOT
#error DBENG_SLOT must give the slot number
#endif

#define DBENG_CAT2(a, b) a##b
#define DBENG_CAT(a, b) DBENG_CAT2(a, b)
#define X(name) DBENG_CAT(name##_X, DBENG_SLOT)
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kSlot = DBENG_SLOT;
constexpr bool kReduced = kSlot == 2 || kSlot == 4 || kSlot == 7;
constexpr bool kDbOnly = kSlot == 7 || kSlot == 8;

dbeng::Engine& engine() {
  static dbeng::Engine e(dbeng::SlotConfig{kSlot, kReduced, kDbOnly});
  return e;
}

}  // namespace

EXPORT void X(DBX_CONTROL)(uint8_t* redrawn, int32_t* copy_back, uint8_t* block) {
  engine().dbx_control(redrawn, copy_back, block);
}
EXPORT void X(ZUMEN_OPEN_LONG)(const uint8_t* file_name, uint8_t* dbcb) { engine().zumen_open_long(file_name, dbcb); }
EXPORT void X(ZUMEN_CLOSE)(uint8_t* dbcb) { engine().zumen_close(dbcb); }
EXPORT void X(DB_SAVE)(uint8_t* name16, uint8_t* dbcb) { engine().db_save_temp(dbcb, name16, true); }
EXPORT void X(DB_SAVE_LONG)(uint8_t* name80, uint8_t* dbcb) { engine().db_save_temp(dbcb, name80, false); }
EXPORT void X(DB_OPEN0)(uint8_t* dbcb) { engine().db_open0(dbcb, false); }
EXPORT void X(DB_CLOSE0)(uint8_t* dbcb) { engine().db_close0(dbcb); }
EXPORT void X(GET_MODE_INF)(int32_t count, void* buffer, int32_t offset, uint8_t*) {
  engine().mode_inf_get(offset, buffer, count);
}
EXPORT void X(PUT_MODE_INF)(int32_t count, const void* buffer, int32_t offset, uint8_t*) {
  engine().mode_inf_put(offset, buffer, count);
}
EXPORT void X(DB_ORGFNM_REP)(uint8_t* name80, uint8_t*) { engine().orgfnm_rep(name80); }
EXPORT void X(DB_ORGFNM_DEF)(const uint8_t* name, uint8_t*) { engine().orgfnm_def(name); }

#if DBENG_SLOT != 7 && DBENG_SLOT != 8
EXPORT void X(MODE_INF_REFRESH)(uint8_t*) { engine().mode_inf_refresh(); }
EXPORT void X(GET_PSIZE)(double* y2, double* x2, double* y1, double* x1, uint8_t*) {
  double v[4];
  engine().psize_get(v);
  *x1 = v[0];
  *y1 = v[1];
  *x2 = v[2];
  *y2 = v[3];
}
#endif

#if DBENG_SLOT != 6 && DBENG_SLOT != 7 && DBENG_SLOT != 8
EXPORT void X(SET_ZUMEN_UPDATE_FLG)(uint8_t*) { engine().set_changed(); }
#endif

#if DBENG_SLOT == 1
EXPORT void SYSTEM64M() {}
#endif

// The calls of the family picking. A pick starts a walk of the engine from
// the newest element down; PIC_NEXT and PIC_NEXT_SP continue it with the
// region of the drawing's last pick, kept here for each open drawing.
#include <array>
#include <map>
#include <mutex>

#include "calls.h"
#include "y4dbcal/y4dbcal.h"

using namespace y4dbcal;

namespace {

constexpr int kRegion = 42;  // the pick region at 286
constexpr size_t kDimSwitch = 175;

// The last pick's region of each drawing (db_id), with the serial of the
// open it belongs to: a later open of the same db_id never continues it.
struct Kept {
  uint32_t serial = 0;
  std::array<uint8_t, kRegion> region{};
};
std::mutex g_mu;
std::map<int16_t, Kept> g_regions;
// The element of each drawing's last set pick, for PIC_SNEXT.
struct KeptElement {
  uint32_t serial = 0;
  int32_t element = -1;
};
std::map<int16_t, KeptElement> g_set_elements;

void region_keep(const uint8_t* dbcb, const uint8_t* region) {
  Kept k;
  k.serial = qor::ld_u32(dbcb + kSerial);
  std::memcpy(k.region.data(), region, kRegion);
  std::lock_guard<std::mutex> lk(g_mu);
  g_regions[qor::ld_i16(dbcb + kDbId)] = k;
}

// A command whose answer is an element number at `out`; -1 when the
// drawing is not open or a database-only slot leaves it unanswered.
int32_t pick(Call c, uint8_t* dbcb, Cmd& cmd, int out) {
  cmd.i32(out, -1);
  return run(c, dbcb, cmd) ? cmd.i32(out) : -1;
}

void pick_next(Call c, uint8_t* dbcb, int32_t* number) {
  if (!dbcb) return put(number, int32_t(-1));
  Cmd cmd;
  {
    std::lock_guard<std::mutex> lk(g_mu);
    auto it = g_regions.find(qor::ld_i16(dbcb + kDbId));
    if (it == g_regions.end() || it->second.serial != qor::ld_u32(dbcb + kSerial)) return put(number, int32_t(-1));
    std::memcpy(cmd.at(kArg), it->second.region.data(), kRegion);
  }
  put(number, pick(c, dbcb, cmd, 328));
}

}  // namespace

extern "C" {

void PIC_PRM(uint8_t* dbcb, double x, double y, double radius, int32_t* number) {
  if (!dbcb) return put(number, int32_t(-1));
  Cmd cmd;
  cmd.f64(286, x);
  cmd.f64(294, y);
  cmd.f64(302, radius);
  int32_t n = pick(C_PIC_PRM, dbcb, cmd, 310);
  // The walk continues over the same point region.
  uint8_t region[kRegion] = {};
  qor::st_i16(region, 1);
  qor::st_f64(region + 2, x);
  qor::st_f64(region + 10, y);
  qor::st_f64(region + 18, radius);
  region_keep(dbcb, region);
  put(number, n);
}

void FA_PIC_PRM(uint8_t* dbcb, const DBCAL_PICK_AREA* area, int32_t* number) {
  if (!dbcb || !area) return put(number, int32_t(-1));
  uint8_t region[kRegion];
  std::memcpy(region, area, kRegion);
  qor::st_i16(region, 0);  // a window
  Cmd cmd;
  std::memcpy(cmd.at(kArg), region, kRegion);
  int32_t n = pick(C_FA_PIC_PRM, dbcb, cmd, 328);
  region_keep(dbcb, region);
  put(number, n);
}

void PIC_NEXT(uint8_t* dbcb, int32_t* number) { pick_next(C_PIC_NEXT, dbcb, number); }
void PIC_NEXT_SP(uint8_t* dbcb, int32_t* number) { pick_next(C_PIC_NEXT_SP, dbcb, number); }

void PIC_PNT(uint8_t* dbcb, double x, double y, double radius, int32_t* number, double* x_out, double* y_out) {
  Cmd cmd;
  cmd.f64(286, x);
  cmd.f64(294, y);
  cmd.f64(302, radius);
  cmd.f64(314, x);
  cmd.f64(322, y);
  int32_t n = pick(C_PIC_PNT, dbcb, cmd, 310);
  put(number, n);
  put(x_out, cmd.f64(314));
  put(y_out, cmd.f64(322));
}

void PIC_PNT0(uint8_t* dbcb, double x, double y, double radius, int32_t* number, double* x_out, double* y_out) {
  PIC_PNT(dbcb, x, y, radius, number, x_out, y_out);
}

void PRMPIC_FILL_SET2(uint8_t* dbcb, int16_t level) {
  Cmd cmd;
  cmd.b[286] = uint8_t(level);
  run(C_PRMPIC_FILL_SET2, dbcb, cmd);
}

void PIC_SET(uint8_t* dbcb, int32_t* number) {
  if (!dbcb || !number) return put(number, int32_t(-1));
  const int32_t element = *number;
  {
    std::lock_guard<std::mutex> lk(g_mu);
    g_set_elements[qor::ld_i16(dbcb + kDbId)] = KeptElement{qor::ld_u32(dbcb + kSerial), element};
  }
  Cmd cmd;
  cmd.i32(286, element);
  put(number, pick(C_PIC_SET, dbcb, cmd, 290));
}

void PIC_SNEXT(uint8_t* dbcb, int32_t* number) {
  if (!dbcb || !number) return put(number, int32_t(-1));
  int32_t element = -1;
  {
    std::lock_guard<std::mutex> lk(g_mu);
    auto it = g_set_elements.find(qor::ld_i16(dbcb + kDbId));
    if (it != g_set_elements.end() && it->second.serial == qor::ld_u32(dbcb + kSerial)) element = it->second.element;
  }
  if (element == -1 || *number < 0) return put(number, int32_t(-1));
  Cmd cmd;
  cmd.i32(286, element);
  cmd.i32(290, *number);
  put(number, run(C_PIC_SNEXT, dbcb, cmd) ? cmd.i32(290) : int32_t(-1));
}

void PICSET_DIM_ON(uint8_t* dbcb) {
  if (dbcb) dbcb[kDimSwitch] = 1;
}
void PICSET_DIM_OFF(uint8_t* dbcb) {
  if (dbcb) dbcb[kDimSwitch] = 0;
}

}  // extern "C"

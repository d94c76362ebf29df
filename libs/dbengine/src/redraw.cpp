// Redraw: the open view painted again from the drawing in one batch (the
// view erased, raster layers underneath, the grid, the elements, the
// dimensions and raster frames on top), then the host window told with
// message 0x1000. A window inside the last one redraws only the elements
// listed in view last time; the Pause key, polled every 50th id, stops a
// long redraw. Also the redraws of listed, linked and shared elements
// (1002-1004).
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine.h"
#include "y4newosg/y4newosg.h"
#include "y4nubexd/y4nubexd.h"

namespace dbeng {

namespace {

constexpr int32_t kPauseKey = 0x13;
constexpr int32_t kPollEvery = 50;
constexpr uint32_t kRedrawnMessage = 0x1000;
constexpr int32_t kFlagRedrawing = 0x10, kFlagRefresh = 0x8000;
constexpr int kWindowInfoSize = 120;
constexpr int32_t kGridShownOff = 6;  // int16 of the mode information: 0 shows the grid
constexpr double kGridPitch = 10;     // drawing units between grid points
constexpr int kLinkedMax = 100;
constexpr double kSameWindow = 1e-5;

bool pause_down() { return (osgw_async_key_state(kPauseKey) & 0x8000) != 0; }

// The kinds a pass draws: fills first (only while fills are shown), then
// everything else; block members only through their inserts.
bool in_pass(int pass, int cached_kind) {
  const int k = std::abs(cached_kind);
  const bool fill = k == 16 || k == 29;
  if (pass == 0) return fill;
  return !fill && !(k >= 51 && k <= 81);
}

}  // namespace

void Engine::refresh_area_clear() {
  redraw_ = Redraw{};
}

// The passes over element ids first..last (ids given: the list, positions
// first..last); false when the Pause key stopped them.
bool Engine::refresh_ids(uint8_t* dbcb, const int32_t* ids, int32_t first, int32_t last) {
  const int first_pass = vo_.paint_dsp ? 0 : 1;
  for (int pass = first_pass; pass <= 1; ++pass) {
    for (int32_t n = first; n <= last; ++n) {
      const int32_t id = ids ? ids[n] : n;
      if (!ids && id % 128 == 0) continue;
      if (n % kPollEvery == 0 && pause_down()) {
        redraw_.full = true;
        return false;
      }
      if (id < 1 || id > dir_.count) continue;
      Entry e{};
      prm_entry_get(id, e);
      if (e.page == 0 || (e.deleted & 1) || !in_pass(pass, e.kind)) continue;
      redraw_entry(dbcb, id, e, 1);
    }
  }
  return true;
}

// REFRESH_VIEW.
void Engine::vo_refresh(uint8_t* dbcb) {
  if (cfg_.db_only || !vo_.open || !loaded_) return;
  const int16_t db_id = qor::ld_i16(dbcb + kDbIdOff);
  vo_palette_update(1, dbcb);
  vo_dbid_set(db_id);
  colour_window_type_refresh();
  vo_batch_begin();
  vo_view_erase();
  dsp_scale_load();
  OSG_DSP_SCALE_READ();
  const bool colours_changed = colours_loaded();
  SFLGRST(kFlagRedrawing);
  double w[4];
  vo_disp_get(w[0], w[1], w[2], w[3]);
  raster_draw_all(false);  // raster layers underneath

  if (qor::ld_i16(mode_ + kGridShownOff) == 0) {
    vo_solid_style();
    OSG_GRID_DSP(0, 0, kGridPitch, kGridPitch, kColourDim, &vo_.rec);
    vo_batch_tick();
  }
  // Inside the last window: compared corner by corner with each window's
  // corners in ascending order (a window matrix with the y axis up gives
  // the top edge first).
  const Redraw& last = redraw_;
  const double lo[2] = {std::fmin(w[0], w[2]), std::fmin(w[1], w[3])}, hi[2] = {std::fmax(w[0], w[2]), std::fmax(w[1], w[3])};
  const double llo[2] = {std::fmin(last.last[0], last.last[2]), std::fmin(last.last[1], last.last[3])};
  const double lhi[2] = {std::fmax(last.last[0], last.last[2]), std::fmax(last.last[1], last.last[3])};
  const bool within = lo[0] >= llo[0] && lo[1] >= llo[1] && hi[0] <= lhi[0] && hi[1] <= lhi[1];
  if (redraw_.full || !within || laydisp_changed() || colours_changed) redraw_.full = true;
  dim_level_begin(-1, -1);
  bool done = true;
  if (redraw_.full || !pick_list_.valid()) {
    pick_list_.reset();
    // REFRESH_ALL (1, last id).
    done = refresh_ids(dbcb, nullptr, 1, prm_last_id());
  } else {
    bool same = true;
    for (int k = 0; k < 4; ++k) same = same && std::fabs(w[k] - last.last[k]) <= kSameWindow;
    if (same) redraw_.clip = false;
    std::vector<int32_t> ids(size_t(PickList::kCapacity) + 1);
    const int32_t n = pick_list_.copy(ids.data() + 1, PickList::kCapacity);
    pick_list_.reset();
    done = refresh_ids(dbcb, ids.data(), 1, n);
  }
  if (done) redraw_.full = false;
  pick_list_.sort();
  dim_level_end();
  raster_draw_all(true);  // raster frames on top

  pick_list_.note();
  std::memcpy(redraw_.last, w, sizeof w);
  redraw_.clip = true;
  colours_loaded_clear();
  vo_view_copy();
  vo_batch_end();
  SFLGRST(kFlagRefresh);
  uint8_t info[kWindowInfoSize] = {};
  GET_WINDOW_INFO(info);
  osgw_post_message(qor::ld_i32(info + 4), kRedrawnMessage, 0, 0);
}

// The elements of a list: negated element numbers when the first value is
// below 1, else link numbers whose elements the cross reference names.
void Engine::refresh_linked(uint8_t* dbcb, const int32_t* list, int32_t n, bool temporary) {
  if (temporary) colour_forced(903);
  if (n > 0 && list[0] < 1) {
    for (int32_t k = 0; k < n; ++k) refresh_one(dbcb, list[k] == INT32_MIN ? 0 : -list[k]);
  } else {
    for (int32_t k = 0; k < n; ++k) {
      for (int32_t e = xrf_find(list[k], 0, 0); e != -1; e = xrf_find(list[k], e, 0)) refresh_one(dbcb, e);
    }
  }
  if (temporary) colour_forced(904);
}

void Engine::refresh_command(int16_t code, uint8_t* block, uint8_t* redrawn) {
  uint8_t* dbcb = block + kDbcbOff;
  switch (code) {
    case 1001:
    case 1005:
      // VO_REFRESH_RUN.
      vo_refresh(dbcb);
      break;
    // 1002 (1003 without the temporary colour): REFRESH_SHARED.
    case 1002:
    case 1003: {
      vo_batch_begin();
      const bool temporary = code == 1002;
      if (temporary) colour_forced(903);
      smem_open();
      const int32_t count = smem_count();
      for (int32_t i = 1; i <= count; ++i) {
        const int32_t link = smem_entry(i);
        refresh_linked(dbcb, &link, 1, false);
      }
      smem_close();
      if (temporary) colour_forced(904);
      vo_batch_end();
      *redrawn = 1;
      break;
    }
    case 1004: {
      int32_t n = qor::ld_i16(block + 287);
      if (n < 0) n = 0;
      if (n > kLinkedMax) n = kLinkedMax;
      int32_t list[kLinkedMax];
      for (int32_t k = 0; k < n; ++k) list[k] = qor::ld_i32(block + 289 + 4 * k);
      if (n > 1) vo_batch_begin();
      refresh_linked(dbcb, list, n, block[kArg] != 0);
      if (n > 1) {
        vo_batch_end();
        *redrawn = 1;
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace dbeng

// The raster commands of DBX_CONTROL: table order (-78), kind (-77), read
// options (-76), source resolution (-75), missing image (-64), file
// information (-43, -41), the last error (-69), the view (-60..-58) and the
// editing and export commands (-68..-61); and the last-error export.
#include <cstring>

#include "bmp_file.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "raster_ops.h"

namespace dbeng {

void raster_edit_command(Engine& e, int16_t code, uint8_t* b);  // raster_edit.cpp

namespace {

constexpr const char* kNoMemory = "メモリーが不足しているため表示できません。";

// RASTER_ORDER: 1 begin, 2 append the entry of an element, 3 commit, 4 end.
uint8_t order(Engine& e, int32_t number, int16_t mode) {
  RasterLayers& t = e.raster_layers();
  switch (mode) {
    case 1:
      t.reorder.emplace();
      return 1;
    case 2: {
      if (!t.reorder || t.reorder->size() >= size_t(kRasterMax)) return 0;
      const RasterEntry* r = RasterOps::entry_of(e, RasterOps::element_id(number));
      if (!r) return 0;
      t.reorder->push_back(*r);
      return 1;
    }
    case 3: {
      if (!t.reorder) return 0;
      size_t first = 0;  // an entry of id 0 keeps its place in front
      if (!t.table.empty() && t.table.front().id == 0) first = 1;
      if (t.reorder->size() != t.table.size() - first) return 0;
      for (size_t i = 0; i < t.reorder->size(); ++i) {
        const int32_t id = t.table[first + i].id;
        t.table[first + i] = (*t.reorder)[i];
        t.table[first + i].id = id;
      }
      return 1;
    }
    case 4: t.reorder.reset(); return 0;
    default: return 0;
  }
}

// RASTER_INFO_GET: the entry's values when the file is in the table, else
// the file's; 1 with zero values when it cannot be read.
int32_t info_get(Engine& e, const std::string& name, uint16_t& kind, double& nw, double& nh, int32_t& xr,
                 int32_t& yr) {
  kind = 0;
  nw = nh = 0;
  xr = yr = 0;
  // RASTER_NAME_FIND: the entry that holds this file.
  for (const RasterEntry& r : e.raster_layers().table) {
    if (r.name != name) continue;
    kind = r.colour_kind;
    nw = r.nat_w;
    nh = r.nat_h;
    xr = r.res_x();
    yr = r.res_y();
    return 0;
  }
  RasterEntry probe;
  probe.name = name;
  RasterLayers& t = e.raster_layers();
  probe.ropt1 = t.ropt1;
  probe.ropt2 = t.ropt2;
  probe.rval = t.rval;
  const int32_t keep = t.last_error;
  const bool ok = RasterOps::read(e, probe, true);
  t.last_error = keep;
  if (!ok) return 1;
  kind = probe.colour_kind;
  nw = probe.nat_w;
  nh = probe.nat_h;
  xr = probe.res_x();
  yr = probe.res_y();
  return 0;
}

}  // namespace

int16_t Engine::raster_last_error(uint8_t* text) {
  RasterLayers& t = raster_layers();
  const int16_t code = int16_t(t.last_error);
  if (text) qor::pstr_set(text, code == -1 ? kNoMemory : "", 80);
  t.last_error = 0;
  return code;
}

void Engine::raster_command(int16_t code, uint8_t* b) {
  RasterLayers& t = raster_layers();
  auto entry = [&](int off) { return RasterOps::entry_of(*this, RasterOps::element_id(qor::ld_i32(b + off))); };
  switch (code) {
    case -78: b[292] = order(*this, qor::ld_i32(b + 286), qor::ld_i16(b + 290)); break;
    // -77: RASTER_KIND_GET
    case -77: {
      const RasterEntry* r = entry(286);
      qor::st_i16(b + 290, r ? int16_t(r->colour_kind) : int16_t(-1));
      break;
    }
    // -76: RASTER_READ_OPTIONS_SET
    case -76:
      t.ropt1 = b[286];
      t.ropt2 = b[287];
      t.rval = qor::ld_i16(b + 288);
      break;
    // -75: RASTER_SOURCE_RES_TEST
    case -75: {
      const RasterEntry* r = entry(286);
      b[290] = r && int64_t(r->src_xres) + r->src_yres > 0 ? 1 : 0;
      break;
    }
    // -64: RASTER_IMAGE_MISSING
    case -64: {
      const RasterEntry* r = entry(286);
      qor::st_i16(b + 290, r && r->loaded && r->image() ? 0 : 1);
      break;
    }
    case -43:
    case -41: {
      uint16_t kind;
      double nw, nh;
      int32_t xr, yr;
      const int32_t res = info_get(*this, std::string(qor::pstr_view(b + 287)), kind, nw, nh, xr, yr);
      qor::st_f64(b + 545, nw);
      qor::st_f64(b + 553, nh);
      qor::st_i32(b + 561, res);
      if (code == -43) {
        qor::st_u16(b + 543, kind);
        qor::st_i32(b + 566, xr);
        qor::st_i32(b + 570, yr);
      }
      break;
    }
    case -69: qor::st_i16(b + 367, raster_last_error(b + 286)); break;
    case -60:
    case -59:
    case -58: RasterOps::view_command(*this, code, qor::ld_i32(b + 286)); break;
    default: raster_edit_command(*this, code, b); break;
  }
}

}  // namespace dbeng

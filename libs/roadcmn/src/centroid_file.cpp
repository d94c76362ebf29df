// The centroid file "CROAD027.TMP" and the capture of a measured centroid.
#include <cstring>
#include <optional>
#include <string>

#include "framework/framework.h"
#include "roadcmn/cad_modes.h"
#include "roadcmn/centroid.h"
#include "whole_file.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4gr_zus/y4gr_zus.h"

namespace road {

namespace {

struct OpenFile {
  bool open = false;
  std::filesystem::path path;
  CentroidTable table;
};
OpenFile& state() {
  static OpenFile f;
  return f;
}

std::filesystem::path centroid_path() {
  return host_file(y4gr_zus::join(y4gr_zus::folder("SYSDIR", "B:\\ROAD\\SYS\\"), "CROAD027.TMP"));
}

int32_t store() {
  const std::vector<uint8_t> bytes = state().table.bytes();
  return replace_whole(state().path, bytes) ? 0 : 1;
}

}  // namespace

void GRAV_DATA_INIT(int32_t& status) {
  const CentroidTable empty;
  const std::vector<uint8_t> bytes = empty.bytes();
  status = replace_whole(centroid_path(), bytes) ? 0 : 1;
}

void GRAV_DATA_OPEN(int32_t& status) {
  OpenFile& f = state();
  f = OpenFile{};
  f.path = centroid_path();
  status = 1;
  if (f.path.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(f.path, ec)) {
    GRAV_DATA_INIT(status);
    if (status != 0) return;
  }
  const auto bytes = read_whole(f.path, kGravFileSize + 1);
  if (!bytes || f.table.load(*bytes) != 0) {
    status = 1;
    return;
  }
  f.open = true;
  status = 0;
}

void GRAV_DATA_CLOSE(int32_t& status) {
  OpenFile& f = state();
  status = f.open ? store() : 1;
  f = OpenFile{};
}

void GRAV_DATA_READ(double key, uint8_t sub, GRAV_RECORD& rec, int32_t& status) {
  rec = INIT_GRV_REC();
  status = state().open ? state().table.read(key, sub, rec) : 1;
}

void GRAV_DATA_WRITE(double key, const GRAV_RECORD& rec, int32_t& status) {
  status = state().open ? state().table.write(key, rec) : 1;
  if (status == 0) status = store();
}

void GRAV_DATA_GET(int32_t n, GRAV_RECORD& rec, int32_t& status) {
  status = state().open ? state().table.get(n, rec) : 1;
}

void GRAV_DATA_PUT(int32_t n, const GRAV_RECORD& rec, int32_t& status) {
  status = state().open ? state().table.put(n, rec) : 1;
  if (status == 0) status = store();
}

std::string GET_JYUSIN_FNM() { return qor::dirs::folder(100) + "JYUSIN_F.WF$"; }

bool GET_JYUSIN_DATA(double& x, double& y) {
  const std::filesystem::path file = host_file(GET_JYUSIN_FNM());
  // A hand-over file holds a few records; a larger one is read in part.
  const auto bytes = read_whole(file, size_t(24) * 100000);
  if (!bytes) return false;
  const bool found = jyusin_centroid(*bytes, x, y);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return found;
}

void SET_GRAV_DB(double key, uint8_t kind, int32_t item, double ref_x, double ref_y, double a, double b) {
  if (item < 1 || item > 15) return;
  double px = 0, py = 0;
  if (!GET_JYUSIN_DATA(px, py)) return;
  int32_t layer = 0;
  MR_CURRENT_LAY(layer);
  const int16_t lay = int16_t(layer);
  double ux = 0, u = 0;
  TRNWP(DBCB, lay, 0.0, b, &ux, &u);
  double base_x = 0, base_y = 0, cx = 0, cy = 0;
  TRNPW(DBCB, lay, ref_x, ref_y - a + u, &base_x, &base_y);
  TRNPW(DBCB, lay, px, py, &cx, &cy);

  int32_t status = 0;
  GRAV_DATA_OPEN(status);
  if (status != 0) return;
  GRAV_RECORD rec;
  GRAV_DATA_READ(key, 0, rec, status);
  if (status != 0) {
    rec = INIT_GRV_REC();
    rec.key = key;
  }
  const float dx = float(cx - base_x), dy = float(cy - base_y);
  if (kind == 3) {
    rec.cut[item - 1][0] = dx;
    rec.cut[item - 1][1] = dy;
  } else {
    rec.fill[item - 1][0] = dx;
    rec.fill[item - 1][1] = dy;
  }
  GRAV_DATA_WRITE(key, rec, status);
  GRAV_DATA_CLOSE(status);
}

}  // namespace road

// The traverse entry's observation buffer on damaged angle and distance
// tables: the two tables are made once with a few observations; each input
// then overwrites a stretch of one of their files (and may cut it there)
// before the tables are opened, listed by sighted and by instrument point,
// looked up by key, written back and closed. The buffer reads its fields
// by name: no read may leave a table's record or the buffer's values.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "damaged_folder.h"
#include "qcore/text.h"
#include "traverse/fieldbook_cutin.h"
#include "y4appkit/obs_tables.h"

namespace {

using qor::PStr;

PStr pt(int n) {  // the entity name of point n
  char b[16];
  std::snprintf(b, sizeof b, "#%5d", n);
  return PStr(b);
}

void use_buffer(bool write) {
  RDB_TABLE_BLOCK dist{}, angle{};
  RDB_HORI_KYORI_OPEN(&dist, &angle);
  int32_t st = 0;
  appkit::BS_INIT(&angle, &dist, &st);
  for (int mode = 1; mode <= 2; ++mode) {
    appkit::BS_CHENG(mode);
    for (int i = 1; i <= 4; ++i) {
      appkit::BS_MAKE(pt(i).raw(), pt(i + 1).raw());
      appkit::BS_REC r{};
      for (int k = 1; k <= appkit::BS_COUNT(); ++k) appkit::BS_REP(&r, k);
      appkit::BS_KEY_REP(pt(i).raw(), pt(i + 1).raw(), pt(i + 2).raw(), &r);
      if (write) {
        r.beta += 1.0;
        r.theta = 2.5;
        r.s = 40.0 + i;
        appkit::BS_DEF(&r);
      }
    }
  }
  if (write) {
    appkit::BS_REC fresh{};
    fresh.instrument = 7;
    fresh.backsight = 8;
    fresh.sighted = 9;
    fresh.beta = 45.0;
    fresh.theta = 1.0;
    fresh.s = 12.0;
    appkit::BS_DEF(&fresh);
  }
  appkit::BS_FINI();
  RDB_HORI_KYORI_CLOSE(&dist, &angle);
}

std::filesystem::path make_tables() {
  std::filesystem::path sheet = appkit::fuzz::sheet_data_folder();
  RDB_TABLE_BLOCK dist{}, angle{};
  RDB_HORI_KYORI_OPEN(&dist, &angle);
  for (int i = 1; i <= 5; ++i) {
    RDB_HORI_PUT(&angle, pt(i).raw(), pt(i + 1).raw(), pt(i + 2).raw(), 10.0 * i);
    RDB_KYORI_PUT(&dist, pt(i).raw(), pt(i + 2).raw(), 1.0, 50.0 + i, 1.5, 1.6, 12.0, 0.0, 1.0);
  }
  RDB_HORI_KYORI_CLOSE(&dist, &angle);
  use_buffer(true);
  return sheet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static appkit::fuzz::DamagedFolder folder(make_tables);
  if (!folder.damage(data, size)) return 0;
  use_buffer(false);
  use_buffer(true);
  return 0;
}

// The observation tables of the sheet data folder on damaged bytes: the
// angle, distance, addition, area and accuracy tables are made once with a
// few records; each input then overwrites a stretch of one of their files
// (and may cut it there) before every table is opened, searched, written
// and closed. No read may leave a table's record or the caller's fields.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "damaged_folder.h"
#include "qcore/text.h"
#include "tables/obs_internal.h"
#include "y4appkit/obs_tables.h"

namespace {

using qor::PStr;

PStr pt(int n) {  // the entity name of point n
  char b[16];
  std::snprintf(b, sizeof b, " %5d", n);
  return PStr(b);
}

void use_tables(bool write) {
  RDB_TABLE_BLOCK dist{}, angle{}, add{}, area{}, acc{};
  RDB_HORI_KYORI_OPEN(&dist, &angle);
  RDB_ADDITION_OPEN(&add);
  RDB_MENSEKI_OPEN(&area);
  appkit::obs::RDB_SEID_OPEN(&acc);
  int32_t nf = 0;
  double a = 0, b = 0, c = 0, d = 0, v, s, r, ih, th, pe, sp, pl, sc;
  int32_t s1 = 0, s2 = 0;
  for (int i = 1; i <= 4; ++i) {
    RDB_HORI_GET(&angle, pt(i).raw(), pt(i + 1).raw(), pt(i + 2).raw(), &a, &nf);
    RDB_KYORI_GET(&dist, pt(i).raw(), pt(i + 1).raw(), &v, &s, &r, &ih, &th, &pe, &sp, &pl, &sc, &nf);
    RDB_KYORI_GET_2P(&dist, pt(i + 1).raw(), pt(i).raw(), &v, &s, &r, &ih, &th, &pe, &sp, &pl, &sc, &nf);
    RDB_ADDITION_GET(&add, pt(i).raw(), &a, &b, &c, &d, &nf);
    RDB_MENSEKI_GET(&area, pt(i).raw(), &a, &s1, &b, &s2, &nf);
    appkit::obs::SEIDO_REC rec{};
    appkit::obs::RDB_SEID_GET(&acc, pt(i).raw(), &rec, &nf);
  }
  if (write) {
    RDB_HORI_PUT(&angle, pt(1).raw(), pt(2).raw(), pt(3).raw(), 12.5);
    RDB_KYORI_PUT(&dist, pt(1).raw(), pt(2).raw(), 30.0, 100.0, 1.5, 1.6, 12.0, 0.0, 1.0);
    RDB_ADDITION_PUT(&add, pt(3).raw(), 20.5, -1.25, 10.0, 10.5);
    RDB_MENSEKI_PUT(&area, pt(2).raw(), 100.0, 1, 99.0, 2);
    appkit::obs::SEIDO_REC rec{};
    rec.stations = 12;
    appkit::obs::RDB_SEID_PUT(&acc, pt(1).raw(), &rec);
  }
  RDB_HORI_KYORI_CLOSE(&dist, &angle);
  RDB_ADDIRION_CLOSE(&add);
  RDB_MENSEKI_CLOSE(&area);
  appkit::obs::RDB_SEID_CLOSE(&acc);
}

std::filesystem::path make_tables() {
  std::filesystem::path sheet = appkit::fuzz::sheet_data_folder();
  use_tables(true);
  return sheet;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static appkit::fuzz::DamagedFolder folder(make_tables);
  if (!folder.damage(data, size)) return 0;
  use_tables(false);
  use_tables(true);
  return 0;
}

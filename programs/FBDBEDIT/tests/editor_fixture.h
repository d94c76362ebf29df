// The editor run in process on the fixture job: points 1 to 9 named in the
// entity database (given by number in the point fields), the sheet's
// glyphs, and the field book read back as the distribution's dBASE reader
// gives it.
#pragma once

#include <string>

#include "job_fixture.h"
#include "oplogsrv/oplogsrv.h"
#include "sdbsrv.h"
#include "sheet.h"
#include "y4conlib/console.h"
#include "y4tokuji/y4tokuji.h"

namespace fbdbtest {

class EditorJob : public JobFolder {
 protected:
  void SetUp() override {
    JobFolder::SetUp();
    unlink_blocks();
    std::memset(EDB, 0, sizeof EDB);
    qor::con::reset();
    qor::tokuji::reset();
    oplogsrv::set_mode_item(16, 1);  // points given by their number
  }
  void TearDown() override {
    fbdbedit::SDB_GAMEN_OFF();
    if (running_) fbdbedit::SDB_FINI();
    qor::con::reset();
    JobFolder::TearDown();
  }
  // The record service on the job.
  void start_service() {
    int32_t st = -1;
    fbdbedit::SDB_INIT(&st);
    ASSERT_EQ(st, 0);
    running_ = true;
  }
  // The record service and the sheet on the job, with lines already there.
  void open_sheet(int32_t list_mode = fbdbedit::kFlat) {
    start_service();
    fbdbedit::SheetState& s = fbdbedit::SHEET();
    s.list_mode = list_mode;
    s.display_mode = fbdbedit::kTwoRows;
    s.input_mode = fbdbedit::kModeFromData;
    fbdbedit::SDB_GAMEN_ON();
  }
  // Points 1 to `last` named BK, KI, T3, T4, ... (the entity database is
  // linked for the while when the record service does not run).
  void points(int32_t last = 9) {
    const char* names[] = {"", "BK", "KI", "T3", "T4", "T5", "T6", "T7", "T8", "T9"};
    if (!running_) EFADB_LNK(EDB);
    for (int32_t n = 1; n <= last; ++n) ids_[n] = point_entity(n, names[n], reserved_figure());
    if (!running_) EFADB_UNLNK(EDB);
  }
  void add(int32_t b, int32_t i, int32_t t, double h = 1.0, double v = 0, double s = 0) {
    fbdbedit::YACYOU_REC r = fb_line(b, i, t, h, v, s);
    fbdbedit::SDB_RADD(nullptr, nullptr, nullptr, &r);
  }
  // The angle table's lines as "backsight instrument target" numbers.
  std::string angle_lines() {
    std::string out;
    int32_t st = 0;
    RDB_TABLE_BLOCK walk = *fbdbedit::SSRDB_ANGLE_TABLE();
    RDB_TOP(&walk, &st);
    while (st == 0) {
      uint8_t rec[kRdbRecordBytes] = {};
      RDB_GET(&walk, rec, &st);
      if (st != 0) break;
      int32_t v[3] = {};
      for (int k = 0; k < 3; ++k) RDB_FIELD_GET(&walk, rec, k + 1, &v[k], &st);
      out += std::to_string(v[1]) + "," + std::to_string(v[0]) + "," + std::to_string(v[2]) + " ";
      RDB_SKP(&walk, &st);
    }
    return out;
  }
  std::string log_text() {
    std::string out;
    for (auto& l : qor::con::call_log()) out += l + "\n";
    return out;
  }
  int32_t ids_[10] = {};
  bool running_ = false;
};

}  // namespace fbdbtest

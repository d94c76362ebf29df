// The section walks of the calculation over the FX tables, the relational-
// database server in process. The system ids are set in every case; an
// exit inside a case (a wrong system ends the program with code 0) fails
// the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/exit_guard.h"
#include "qortest/road_fieldbook.h"
#include "qortest/tempdir.h"
#include "relstor/relstor.h"
#include "roadcmn/conditions.h"
#include "roadcmn/drawing_file.h"
#include "roadcmn/rdb.h"
#include "roadcmn/rdb_tables.h"
#include "xsfbook/calc.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

namespace fs = std::filesystem;

[[maybe_unused]] ::testing::Environment* const g_guard = qortest::guard_exit("xsfbook_sections_test");

class Sections : public qortest::roadfb::FxTablesTest<false> {};

// A section of a set-up (instrument 101.5 over ground 100) and one level
// sight 2 m to the right reading 1.0.
void put_section(int section, double distance) {
  int32_t st = -1;
  road::JOF_OTKL_OPEN(section, st);
  ASSERT_EQ(st, 0);
  road::ODAN_HEAD h{};
  h.points = 2;
  h.distance = distance;
  h.obs_elevation = 100.0f;
  h.ground_height = -1.0f;
  road::JOF_OTKL_PUT(h, st);
  uint8_t setup[road::kFxRow] = {xsfbook::kLevelSetup};
  qor::st_f32(setup + 12, 1.5f);
  road::JOF_OOKL_PUT(setup, st);
  uint8_t level[road::kFxRow] = {xsfbook::kLevel};
  qor::st_f32(level + 24, 1.0f);
  qor::st_f32(level + 32, 2.0f);
  road::JOF_OOKL_PUT(level, st);
  road::JOF_OTKL_CLOSE(st);
}

// Whether the section's level sight holds its result (2, 100.5).
bool computed(int section) {
  int32_t st = -1;
  road::JOF_OTKL_OPEN(section, st);
  uint8_t row[road::kFxRow] = {};
  road::JOF_OOKL_GET(row, st);
  road::JOF_OOKL_GET(row, st);
  road::ODAN_HEAD h{};
  road::JOF_OTKL_GET(h, st);
  road::JOF_OTKL_CLOSE(st);
  const bool rows = qor::ld_f32(row + 38) == 2.0f && qor::ld_f32(row + 42) == 100.5f;
  const bool head = h.ground_height == 100.0f;
  EXPECT_EQ(rows, head) << "section " << section;
  return rows;
}

TEST_F(Sections, GapsInTheNumbersAreWalkedOver) {
  for (int n : {1, 2, 4}) put_section(n, 10.0 * n);
  int32_t count = 0, status = -1;
  xsfbook::OUDAN_DATA_CALC(1, false, 0, 100, count, status);
  EXPECT_EQ(count, 3);
  for (int n : {1, 2, 4}) EXPECT_TRUE(computed(n)) << n;
}

TEST_F(Sections, RangeAndAllSections) {
  for (int n = 1; n <= 5; ++n) put_section(n, 10.0 * n);
  int32_t count = 0, status = -1;
  // The range 5..25 m holds sections 1 and 2.
  xsfbook::OUDAN_DATA_CALC(1, false, 5, 25, count, status);
  EXPECT_EQ(count, 2);
  const std::vector<bool> want = {true, true, false, false, false};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(computed(n), want[n - 1]) << n;
  // With all sections every one is computed; the count is still the
  // range's.
  xsfbook::OUDAN_DATA_CALC(1, true, 5, 25, count, status);
  EXPECT_EQ(count, 2);
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(computed(n)) << n;
}

TEST_F(Sections, NoSectionsAndRangeEnds) {
  int32_t count = -1, status = -1;
  xsfbook::OUDAN_DATA_CALC(1, false, 0, 100, count, status);
  EXPECT_EQ(count, 0);
  // The ends of the range count within 0.00001.
  put_section(1, 10.0);
  put_section(2, 20.0);
  xsfbook::OUDAN_DATA_CALC(1, false, 10.000005, 19.999995, count, status);
  EXPECT_EQ(count, 2);
  xsfbook::OUDAN_DATA_CALC(1, false, 10.00002, 30, count, status);
  EXPECT_EQ(count, 1);
}

}  // namespace

// The symbol table by index and by code, and the files it refuses.
#include <gtest/gtest.h>

#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4rkouzo/y4rkouzo.h"

namespace {

std::string code_of(const KIGO_CODE_REC& r) { return std::string(qor::pstr_view(r.code)); }

TEST(Y4rkouzo, RecordsByIndexAndByCode) {
  qortest::TempWorkspace ws;
  EXPECT_FALSE(OUDAN_KIGO_START());  // no table yet
  ASSERT_TRUE(y4rkouzo::write_table({y4rkouzo::record(1, "HB", "法面勾配", 1, 3, 2, {1.5f, 0.3f, 0, 0}),
                                      y4rkouzo::record(2, "SD", "側溝", 4, 7, 4, {}, 2)}));
  ASSERT_TRUE(OUDAN_KIGO_START());
  EXPECT_EQ(OUDAN_KIGO_MAX_GET(), 2);
  KIGO_CODE_REC r;
  OUDAN_KIGO_MENORY_GET(2, &r);
  EXPECT_EQ(r.no, 2);
  EXPECT_EQ(code_of(r), "SD");
  EXPECT_EQ(r.group, 4);
  EXPECT_EQ(r.usage, 2);
  const uint8_t hb[] = {4, 'H', 'B', ' ', ' '};
  OUDAN_KIGO_MENORY_GET2(hb, &r);
  EXPECT_EQ(r.no, 1);
  EXPECT_FLOAT_EQ(r.defaults[0], 1.5f);
  EXPECT_EQ(std::string(qor::pstr_view(r.name)), "法面勾配");
  for (int32_t i : {0, 3, -1}) {
    OUDAN_KIGO_MENORY_GET(i, &r);
    EXPECT_EQ(code_of(r), "    ") << i;
  }
  const uint8_t xx[] = {2, 'X', 'X'};
  OUDAN_KIGO_MENORY_GET2(xx, &r);
  EXPECT_EQ(code_of(r), "    ");
  OUDAN_KIGO_END();
}

TEST(Y4rkouzo, DamagedFilesGiveNoTable) {
  qortest::TempWorkspace ws;
  ASSERT_TRUE(y4rkouzo::write_table({y4rkouzo::record(1, "HB", "", 1, 3, 2)}));
  const auto file = qor::host_path("B:\\ROAD\\PAT\\KIGOCODE.FIL").path;
  std::string bytes = qortest::read_file(file);
  qortest::write_file(file, bytes.substr(0, bytes.size() - 1));  // short of its count
  EXPECT_FALSE(OUDAN_KIGO_START());
  EXPECT_EQ(OUDAN_KIGO_MAX_GET(), 0);
  qortest::write_file(file, "NOTATABLE...");
  EXPECT_FALSE(OUDAN_KIGO_START());
}

}  // namespace

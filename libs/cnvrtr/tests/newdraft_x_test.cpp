// The new drawing maker of the X build: its template "MODEINF.BIN" in
// folder 8, written for a new drawing and removed at the end of the run.
#include <gtest/gtest.h>

#include <filesystem>

#include "cnvrtr/cnvrtr.h"
#include "core/newdraft.h"
#include "drawfix/drawfix.h"
#include "qortest/tempdir.h"
#include "tests/fixture.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

TEST(NewDrawingX, TemplateLivesForOneRun) {
  qortest::TempWorkspace ws;
  qor::dirs::set_folder(8, "B:\\COND\\");
  qor::dirs::set_folder(200, "B:\\SYS\\");
  std::filesystem::create_directories(cnvtest::host("B:\\COND\\"));
  EXPECT_EQ(cnvrtr::modeinf_template_name(), "B:\\COND\\MODEINF.BIN");
  {
    drawfix::Builder b("B:\\X.DRW");
    ASSERT_TRUE(b.ok());
  }
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, "B:\\X.DRW"), 0);
  DRAFTCONVERTINIT();
  cnvrtr::NEW_ZUMEN_SETTING(dbcb, 297.0, 420.0);
  DB_CLOSE(dbcb);
  auto t = cnvtest::host("B:\\COND\\MODEINF.BIN");
  ASSERT_TRUE(std::filesystem::exists(t));
  EXPECT_EQ(std::filesystem::file_size(t), 2048u);
  EXPECT_FALSE(std::filesystem::exists(cnvtest::host("B:\\SYS\\MODEINFD.BIN")));
  DRAFTCONVERTFINISH();
  EXPECT_FALSE(std::filesystem::exists(t));
}

}  // namespace

// The new drawing maker of the standard build on a drawing file opened
// through the drawing-database interface, read back with DFACCESS.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/newdraft.h"
#include "drawfix/drawfix.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qortest/tempdir.h"
#include "tests/fixture.h"
#include "y4dbcal/y4dbcal.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each test starts with an empty drawing open through dbcb and with no template in folder 200.
// Tests compare the 2048-byte mode block of the drawing with what made_from computes from the
// template that should have been used.
class NewDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    qor::dirs::set_folder(200, "B:\\SYS\\");
    qor::dirs::set_folder(8, "B:\\COND\\");
    std::filesystem::create_directories(cnvtest::host("B:\\SYS\\"));
    std::filesystem::create_directories(cnvtest::host("B:\\COND\\"));
    {
      // The inner block ends the builder's life before the same file is opened through dbcb.
      drawfix::Builder b(kPath);
      ASSERT_TRUE(b.ok());
    }
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kPath), 0);
  }
  void TearDown() override {
    // A test that closes the drawing itself must set open to false, or it would be closed a second
    // time here.
    if (open) DB_CLOSE(dbcb);
  }

  Bytes mode() {
    Bytes b(2048);
    GET_MODE_INF(dbcb, 0, b.data(), 2048);
    return b;
  }
  // What the drawing holds when it was made from `bin`.
  static Bytes made_from(Bytes bin) {
    // The values at 512 and 514 and the 32 bytes from 1024 are fixed whatever the template holds;
    // the value at 1104 is replaced only when it is 0. The rest passes through unchanged. The
    // parameter is a copy, so the caller's template stays as it was.
    qor::st_i16(&bin[512], 1);
    qor::st_i16(&bin[514], 1);
    std::memset(&bin[1024], 0xFF, 32);
    if (qor::ld_i16(&bin[1104]) == 0) qor::st_i16(&bin[1104], -1);
    return bin;
  }
  static Bytes defaults() {
    Bytes b(2048);
    cnvrtr::MAKE_MODEINF_DEFAULTS(b.data());
    return b;
  }
  static std::string file(const char* suite) {
    return qortest::read_file(cnvtest::host(suite));
  }

  static constexpr const char* kPath = "B:\\NEW.DRW";
  static constexpr const char* kTemplate = "B:\\SYS\\MODEINFD.BIN";
  qortest::TempWorkspace ws;
  uint8_t dbcb[kDbcalDbcbSize] = {};
  bool open = true;
};

TEST_F(NewDrawing, WithoutTemplateWritesTheBuiltInOne) {
  // The height comes before the width: 297 and 420 give a paper from (0, 0) to (420, 297).
  cnvrtr::NEW_ZUMEN_SETTING(dbcb, 297.0, 420.0);
  std::string t = file(kTemplate);
  ASSERT_EQ(t.size(), 2048u);
  EXPECT_EQ(Bytes(t.begin(), t.end()), defaults());
  EXPECT_EQ(qor::ld_i16(&t[512]), 1);
  EXPECT_EQ(qor::ld_f64(&t[896]), 0.261799);
  EXPECT_EQ(t.substr(929, 3), "\x02\x81\x7E");  // "×"
  // These 18 bytes reach from 1088 to 1105 and so include the value at 1104, which already reads
  // -1 in the built-in template.
  EXPECT_EQ(t.substr(1088, 18), std::string(18, '\xFF'));

  Bytes m = mode();
  EXPECT_EQ(m, made_from(defaults()));
  // Offset 1040 lies inside the 32 bytes filled with 0xFF, which read as -1.
  EXPECT_EQ(qor::ld_i16(&m[1040]), -1);
  EXPECT_EQ(qor::ld_i16(&m[1104]), -1);

  int16_t version = 0;
  GET_VERSION(dbcb, &version);
  EXPECT_EQ(version, 250);
  // The lower corner starts at -1 so that the expected zeros can only come from the call.
  double x1 = -1, y1 = -1, x2 = 0, y2 = 0;
  GET_PSIZE(dbcb, &x1, &y1, &x2, &y2);
  EXPECT_EQ(std::vector<double>({x1, y1, x2, y2}), std::vector<double>({0, 0, 420, 297}));
  uint8_t name[17] = {};
  int16_t v1 = -1, v2 = -1, status = -1;
  double trns[9] = {};
  REP_LAYER(dbcb, 1, name, &v1, &v2, trns, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(trns[2], 1000.0);
  EXPECT_EQ(trns[6], 1.0);
  int16_t n = 0;
  GET_SYSNAM(dbcb, name, &n);
  EXPECT_EQ(cnvtest::str(name), "Tessara");  // the interface keeps names without their blanks
  GET_GNAME(dbcb, 0, name);
  EXPECT_EQ(cnvtest::str(name), "手入力データ");

  // The older product's system uses its own template name.
  qor::reg::set_string(qor::reg::Hive::LocalMachine, "SOFTWARE\\Qor\\QorSYS", "VARNOK", "1");
  cnvrtr::NEW_ZUMEN_SETTING(dbcb, 297.0, 420.0);
  EXPECT_EQ(file("B:\\SYS\\MODEINFM.BIN").size(), 2048u);
}

TEST_F(NewDrawing, TemplateIsReadWithTheFixedValuesOverIt) {
  Bytes t = defaults();
  // The template differs from the defaults in both kinds of place: 512, 514, the bytes from 1024
  // and the 0 at 1104 must be overridden, while the 7 at 640 and the 0.5 at 896 must reach the
  // drawing.
  qor::st_i16(&t[512], 5);
  qor::st_i16(&t[514], 5);
  qor::st_i16(&t[640], 7);
  std::memset(&t[1024], 0x11, 32);
  qor::st_i16(&t[1104], 0);
  qor::st_f64(&t[896], 0.5);
  qortest::write_suite_file(kTemplate, std::string(t.begin(), t.end()));
  cnvrtr::NEW_ZUMEN_SETTING(dbcb, 100.0, 200.0);
  Bytes m = mode();
  EXPECT_EQ(m, made_from(t));
  EXPECT_EQ(qor::ld_i16(&m[512]), 1);
  EXPECT_EQ(qor::ld_i16(&m[514]), 1);
  EXPECT_EQ(qor::ld_i16(&m[640]), 7);
  EXPECT_EQ(qor::ld_i16(&m[1040]), -1);
  EXPECT_EQ(qor::ld_i16(&m[1104]), -1);
  EXPECT_EQ(qor::ld_f64(&m[896]), 0.5);
  EXPECT_EQ(file(kTemplate), std::string(t.begin(), t.end()));  // left as it was
}

TEST_F(NewDrawing, ShortTemplateIsNotUsed) {
  // The sizes cover an empty file, a partial one and one a single byte short of the full 2048.
  for (size_t size : {0u, 100u, 2047u}) {
    qortest::write_suite_file(kTemplate, std::string(size, '\x55'));
    uint8_t junk[2048];
    std::memset(junk, 0x77, sizeof junk);
    // Junk goes into the drawing first, since the right block left by the previous pass would
    // otherwise hide a call that wrote nothing.
    PUT_MODE_INF(dbcb, 0, junk, 2048);
    cnvrtr::NEW_ZUMEN_SETTING(dbcb, 297.0, 420.0);
    EXPECT_EQ(mode(), made_from(defaults())) << size;
    // Unlike a missing template, a short one is not replaced by the built-in one: the file keeps
    // its size.
    EXPECT_EQ(file(kTemplate).size(), size);
  }
}

TEST_F(NewDrawing, PaperFrameReadBackWithDfaccess) {
  cnvrtr::NEW_ZUMEN_SETTING(dbcb, 297.0, 420.0);
  cnvrtr::ZUWAKUPOLYLINEPUT(dbcb, 297.0, 420.0);
  // The file is closed before read_elements opens it by name, and open is cleared to match.
  DB_CLOSE(dbcb);
  open = false;
  auto els = drawfix::read_elements(kPath);
  ASSERT_EQ(els.size(), 1u);
  const auto& b = els.begin()->second;
  // Ten coordinates of 8 bytes each start at byte 10, so the record needs at least 10 + 80 = 90
  // bytes.
  ASSERT_GE(b.size(), 90u);
  EXPECT_EQ(qor::ld_i16(&b[0]), 6);
  std::vector<double> pts;
  for (int i = 0; i < 10; ++i) pts.push_back(qor::ld_f64(&b[10 + 8 * i]));
  // The pairs run from (0, 297) through (0, 0), (420, 0) and (420, 297) back to the first point,
  // which is stored again to close the frame.
  EXPECT_EQ(pts, std::vector<double>({0, 297, 0, 0, 420, 0, 420, 297, 0, 297}));
}

TEST_F(NewDrawing, StandardBuildKeepsModeinfBin) {
  // The content does not matter, as only the file's presence in folder 8 is checked afterwards.
  qortest::write_suite_file("B:\\COND\\MODEINF.BIN", "x");
  cnvrtr::DEL_MODEINF_BIN();
  EXPECT_TRUE(std::filesystem::exists(cnvtest::host("B:\\COND\\MODEINF.BIN")));
}

}  // namespace

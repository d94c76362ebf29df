// The field-book printout on the fixture job: the flat and grouped lists as
// handed to the print system (golden files, UTF-8), horizontal distances by
// vertical-angle kind, the print-condition window cancelled or matching
// nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "console_support.h"
#include "dspjkn.h"
#include "editor_fixture.h"
#include "prn_srv.h"
#include "qcore/text.h"

namespace fbdbedit {
namespace {

namespace fs = std::filesystem;

TEST(PrintDistances, HorizontalDistanceByVerticalAngleKind) {
  const struct {
    int32_t kind;
    double vertical, want;
  } cases[] = {
      {1, 0.0, 100.0},      {2, 0.0, 100.0},  {1, 60.0, 50.0},   {2, 60.0, 86.6025403784},
      {2, 90.0, 100.0},     {1, 90.0, 0.0},   {0, 30.0, 86.6025403784},
      {2, -0.3, 0.0},
  };
  for (const auto& c : cases) {
    const double got = SUIHEI_KYORI_CALC(c.kind, c.vertical, 100.0);
    if (c.vertical == -0.3) {
      EXPECT_NEAR(got, std::cos(1.5707963267948968 + 0.5 * 3.141592653589793 / 180) * 100, 1e-6);
    } else {
      EXPECT_NEAR(got, c.want, 1e-6) << c.kind << " " << c.vertical;
    }
  }
}

class Printout : public fbdbtest::EditorJob {
 protected:
  void SetUp() override {
    EditorJob::SetUp();
    JKN_DSP_INT();
    open_sheet();
    points(5);
    add(1, 2, 3, 123.4530, 0, 45.678);
    add(1, 2, 4, 200.0, 60.0, 100.0);
    add(2, 3, 5, 10.0, 90.0, 12.0);
    add(0, 0, 5, 0.3015, 0, 7.5);
    SDB_REFRESH();
    qor::con::reset();
  }
  // The text handed to the print system (the spool copy), in UTF-8.
  std::string printed() {
    const fs::path spool = ws.root() / "run" / "spool";
    std::string out;
    if (!fs::exists(spool)) return out;
    for (const auto& e : fs::directory_iterator(spool))
      out += qor::cp932_to_utf8(qortest::read_file(e.path()));
    return out;
  }
};

TEST_F(Printout, FlatList) {
  qor::con::use_script("key 8\n");
  DATA_PRINTING();
  const std::string text = printed();
  contest::expect_golden("print_flat.txt", text);
  EXPECT_EQ(text.rfind(std::string(40, ' ') + fbdbtest::u8s(u8"＊＊＊＊ 野帳データ ＊＊＊＊") + "\r\n", 0), 0u);
  EXPECT_NE(text.find("\r\n" + std::string(108, '=') + "\r\n"), std::string::npos);
}

TEST_F(Printout, GroupedListRepeatsTheStationOnlyOnItsFirstLine) {
  qor::con::use_script("click 0 0\nkey 8\n");
  DATA_PRINTING();
  const std::string text = printed();
  contest::expect_golden("print_grouped.txt", text);
  EXPECT_EQ(text.rfind(std::string(43, ' ') + fbdbtest::u8s(u8"＊＊＊＊"), 0), 0u);
  EXPECT_NE(text.find("\r\n" + std::string(115, '=') + "\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n  " + std::string(46, ' ') + "    4:T4"), std::string::npos);
  // The editor's own list conditions are not changed by the print window.
  EXPECT_TRUE(LISTMODE_REP());
}

TEST_F(Printout, CancelledOrEmptyPrintsNothing) {
  qor::con::use_script("key 7\n");
  DATA_PRINTING();
  EXPECT_EQ(printed(), "");
  // Targets 90 to 99 only: nothing matches.
  qor::con::use_script("click 4 9\ntype 90\ntype 99\nkey 8\nkey 0\n");
  DATA_PRINTING();
  EXPECT_EQ(printed(), "");
  EXPECT_NE(log_text().find(contest::shown("出力対象データが有りません")), std::string::npos);
}

}  // namespace
}  // namespace fbdbedit

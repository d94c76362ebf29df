// The title block of the traverse computation list on the sheet server in
// process: one and two junctions, the tolerance blocks of the survey
// kinds, missing title items. Golden texts in UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qcore/text.h"
#include "qortest/golden.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/server.h"
#include "shtdbmgr/shtdbmgr.h"
#include "survcalc/constants.h"
#include "survcalc/title.h"
#include "y4appkit/blocks.h"
#include "y4appkit/free_list.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr int32_t kInputSheet = 5;

std::string pstr_bytes(const std::string& text, size_t capacity) {
  std::string s(1, char(text.size()));
  s += text;
  s.resize(capacity + 1, '\0');
  return s;
}

class Title : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server(shtdbmgr::kServerName, shtdbmgr::make_server());
    SDBM_LNK(&link_);
    SET_SDBM(&link_);
  }
  void TearDown() override {
    SDBM_UNLNK(&link_);
    nubex::unregister_server(shtdbmgr::kServerName);
    nubex::reset_process_state();
  }
  // Stores the input sheet: title items 1 and 2, date item 5 and the class
  // bytes from `class_item`.
  void input(int16_t class_item, int8_t kind, int8_t accuracy, int8_t order,
             const std::vector<std::string>& title = {"第１号多角", "（本部地区）"},
             const std::string& date = "2026/12/17") {
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("TRVIN"));
    s.number = kInputSheet;
    auto put = [&](int item, const std::string& data) {
      auto& recs = s.items[size_t(item - 1)].records;
      recs.resize(1);
      recs[0].status = 2;
      recs[0].data = data;
    };
    for (size_t i = 0; i < title.size(); ++i) put(int(i + 1), pstr_bytes(title[i], 32));
    if (!date.empty()) put(5, pstr_bytes(date, 16));
    put(class_item, std::string(1, char(kind)));
    put(class_item + 1, std::string(1, char(accuracy)));
    put(class_item + 2, std::string(1, char(order)));
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }
  // Runs the title block into a new list sheet; the list as UTF-8 lines.
  std::string run(int16_t class_item, int32_t junctions, const std::vector<double>& errors,
                  const survcalc::TitleForm* form = nullptr) {
    SHEET_REC in{}, out{};
    int32_t st = -1;
    READ_SHEET(qor::PStr("TRVIN   ").raw(), kInputSheet, &in, &st);
    EXPECT_EQ(st, 0);
    READ_SHEET(qor::PStr("TRVLIST ").raw(), -1, &out, &st);
    EXPECT_EQ(st, 0);
    FREE_ST_OPEN(&out, 53, 1, 2);
    if (form)
      survcalc::print_title(&in, class_item, junctions, errors.data(), *form);
    else
      PRNTTITL(&in, class_item, junctions, errors.data());
    std::string text;
    const int16_t n = GET_SDBM_MAXRNO(&out, 2);
    for (int16_t r = 1; r <= n; ++r) {
      uint8_t buf[181] = {};
      bool found = false;
      GET_SDBM_DATA(&out, 2, r, buf, 181, &found, &st);
      std::string line(reinterpret_cast<const char*>(buf + 1), buf[0]);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      text += qor::cp932_to_utf8(line) + "\n";
    }
    return text;
  }

  qortest::TempWorkspace ws_;
  TCB link_{};
};

const std::string kGolden = SURVCALC_GOLDEN;

// A literal of this file (code page 932) in UTF-8, as the lists are read.
std::string u8(const char* text) { return qor::cp932_to_utf8(text); }

TEST_F(Title, OneJunctionKindOne) {
  input(41, 1, 1, 2);
  const double ma = 12.4 / survcalc::kRhoSeconds;
  qortest::expect_golden_file(kGolden + "/title_kind1.txt", run(41, 1, {ma, 0.0123, -0.0047}));
}

TEST_F(Title, TwoJunctionsKindTwoShowBothRows) {
  // Kind 2, accuracy 3: 図根多角甲三 (20, 30, 50, 10) for 500 m and more,
  // 細部図根甲三 (30, 35, 100, 10) below.
  input(44, 2, 3, 1);
  const std::string got = run(44, 2, {0.00002, 0.011, 0.002, 0.00003, 0.0055, 0.0144});
  qortest::expect_golden_file(kGolden + "/title_kind2.txt", got);
  EXPECT_NE(got.find(u8("方向角の閉合差　　:   20″ + 30″√n")), std::string::npos);
  EXPECT_NE(got.find(u8("方向角の閉合差　　:   30″ + 35″√n")), std::string::npos);
  EXPECT_NE(got.find(u8("水平位置の閉合差　:  100mm + 10mm√s")), std::string::npos);
}

TEST_F(Title, MissingItemsAndClassZero) {
  // Class 0 of kind 1 (図根三角点検): four blanks as its name; no title.
  input(41, 1, 0, 1, {}, "");
  const std::string got = run(41, 1, {0, 0, 0});
  qortest::expect_golden_file(kGolden + "/title_empty.txt", got);
  EXPECT_NE(got.find(u8("精度区分　:\n")), std::string::npos);  // blanks trimmed here
}

TEST_F(Title, ProgramFormWithSubtitleAndScaleFactor) {
  // A program's own form: its title line and a subtitle under it, title
  // and date texts it read itself, no errors, the scale factor after the
  // tolerances of kind 2.
  input(41, 2, 3, 1);
  const qor::PStr title("網平均計算（試験）"), date("2027/01/05");
  survcalc::TitleForm form;
  form.heading = "＊＊　　簡　易　水　平　網　平　均　計　算　　＊＊";
  form.subtitle = "　　　　　　　（観　測　方　程　式）";
  form.title = title.raw();
  form.date = date.raw();
  form.errors = false;
  form.scale = true;
  form.scale_factor = 1.000123;
  const std::string got = run(41, 1, {1.0, 1.0, 1.0}, &form);
  qortest::expect_golden_file(kGolden + "/title_form.txt", got);

  std::vector<std::string> lines;
  for (size_t at = 0; at < got.size();) {
    const size_t nl = got.find('\n', at);
    lines.push_back(got.substr(at, nl - at));
    at = nl + 1;
  }
  ASSERT_GT(lines.size(), 9u);
  // The subtitle takes the line under the title; the title text stays
  // where the traverse list has it.
  EXPECT_NE(lines[3].find(u8("簡　易")), std::string::npos);
  EXPECT_NE(lines[4].find(u8("（観　測　方　程　式）")), std::string::npos);
  EXPECT_EQ(lines[8].find(u8("網平均計算（試験）")), 79u);
  EXPECT_EQ(got.find(u8("第１号多角")), std::string::npos);
  EXPECT_EQ(got.find(u8("Ｍα")), std::string::npos);
  EXPECT_NE(got.find(u8("縮尺係数        　: 1.000123")), std::string::npos);
  EXPECT_LT(got.find(u8("500m未満")), got.find(u8("縮尺係数")));
  EXPECT_NE(got.find(u8("計算年月日  2027/01/05")), std::string::npos);
}

}  // namespace

// CASHFIG1 under qorhost: selection kind 7 with the input sheet of two
// parcels, kind 5 with "d6288prn.txt", the output forms, the district
// texts, a parcel without a face, an input sheet that does not open, a
// malformed parameter file and two runs at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "drawfix/drawfix.h"
#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "flsvcli/flsvcli.h"
#include "jkn_srv/jkn_srv.h"
#include "landreg/landreg.h"
#include "oplogsrv/oplogsrv.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/cadastral.h"
#include "qortest/form_template.h"
#include "qortest/golden.h"
#include "qortest/group_figure.h"
#include "qortest/host.h"
#include "qortest/polygon_area.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/shtdbmgr.h"
#include "tables_fixture.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4cdclep/document.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fs = std::filesystem;
using landreg_test::make;

struct Pt {
  double x, y;
};

// Twice the area: sum of x_i * y_(i+1) - x_(i+1) * y_i.
double shoelace2(const std::vector<Pt>& p) { return qortest::twice_area(p); }

// Parcel 10 "7-1": 40 m east-west by 30 m north-south with a fifth point;
// parcel 11 "8": a triangle.
const std::vector<Pt> kParcel10 = {{5030.125, 2000.5},
                                   {5030.125, 2040.5},
                                   {5015.25, 2043.75},
                                   {5000.125, 2040.5},
                                   {5000.125, 2000.5}};
const std::vector<Pt> kParcel11 = {{5100.0, 2100.0}, {5112.5, 2100.0}, {5100.0, 2109.375}};

std::string name41(const std::string& enm) {
  uint8_t n[41] = {};
  qor::pstr_set(n, enm, 40);
  return std::string(reinterpret_cast<const char*>(n), 41);
}

// A code page 932 text as the dumps hold it.
std::string u(const char* cp932) { return qor::cp932_to_utf8(cp932); }

template <typename T>
std::string bytes(T v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

constexpr int16_t kFormA4 = 31, kFormA3 = 32, kFormPlain = 33, kFormOther = 34, kTemplate = 40;

class E2eCashfig1 : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host.open());
    flsvc::set_folder(10, "B:\\SHEET");
    flsvc::set_folder(16, "B:\\WORK");
    for (const char* f : {"B:\\SHEET", "B:\\WORK"}) fs::create_directories(qor::host_path(f).path);
    std::string ini;
    for (const char* f : {"06288_13", "06288_15", "06288_14", "06288_77"})
      ini += std::string("[form.") + f + "]\nrows=20\ngroup.8=1500,1000\n";
    qortest::write_file(qor::Workspace::settings_dir() / "y4cdclep.ini", ini);
    ASSERT_TRUE(shtdbmgr::put_form(shtdbmgr::default_form("06288_00")));
    auto form = [](int16_t number, const char* app, const char* data = "") {
      flsvc::Form f;
      f.app_name = app;
      f.form_name = app;
      f.data_name = data;
      flsvc::put_form(number, f);
    };
    form(kFormA4, "06288_13");
    form(kFormA3, "06288_15");
    form(kFormPlain, "06288_14");
    form(kFormOther, "06288_77");
    form(kTemplate, "00490_00", "ZUKEI.DRW");
    with_servers([&] {
      file_parcel("    10#7-1", kParcel10, 21);
      file_parcel("    11#8", kParcel11, 31);
      file_point(" 00099#LONE", {1, 1});  // a parcel name of another kind below
      tables();
      qortest::template_drawing(kTemplate);
    });
    sheet(40, {"    10#7-1", "    11#8"});
    std::string rec(42, '\0');
    const int32_t number = 40;
    std::memcpy(rec.data() + 7, &number, 4);
    op40 = oplogsrv::add_record(rec);
  }

  template <class Work>
  void with_servers(Work work) {
    qortest::cadastral::with_servers(edb, work);
  }

  int32_t file_point(const std::string& name, const Pt& p) {
    return qortest::cadastral::file_point(edb, name, p.x, p.y);
  }

  void file_parcel(const std::string& name, const std::vector<Pt>& pts, int first) {
    qortest::cadastral::file_parcel(edb, name, pts, first);
  }

  // The code tables: parcel 10 in district 12345 owned by OWN1, land
  // category 1; parcel 11 in district 999.
  void tables() {
    landreg_test::make_tables();
    int32_t st = 0;
    CKU_STT();
    for (auto [code, text] : std::vector<std::pair<int32_t, const char*>>{
             {12000, "本町"}, {12345, "一丁目"}, {999, "旧村"}, {13345, "三丁目"}}) {
      const CKU_REC r = landreg_test::cku(code, text);
      CKU_PUT(code, &r, &st);
    }
    CKU_END();
    CMK_STT();
    CMK_REC c{};
    c.code = 1;
    qor::pstr_set(c.name, "宅 地", 80);
    CMK_PUT(1, &c, &st);
    CMK_END();
    MAN_STT();
    MAN_REC m{};
    qor::pstr_set(m.code, "OWN1", 80);
    qor::pstr_set(m.name, "山田太郎", 80);
    MAN_PUT(qor::PStr("OWN1").raw(), &m, &st);
    MAN_END();
    parcel_info(10, 12345);
    parcel_info(11, 999);
  }
  void parcel_info(int32_t number, int32_t district) {
    FUD_STT();
    FUD_REC f{};
    f.number = number;
    f.district = district;
    f.present = 1;
    qor::pstr_set(f.owner, "OWN1", 80);
    qor::pstr_set(f.address, "1", 80);
    int32_t st = 0;
    FUD_PUT(number, &f, &st);
    FUD_END();
  }

  void sheet(int32_t number, const std::vector<std::string>& parcels) {
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("06288_00"));
    s.number = number;
    for (int item = 3; item <= 6; ++item)
      s.items[size_t(item - 1)].records = {{2, bytes<int32_t>(item == 6 ? 2 : 1)}};
    for (const auto& p : parcels) s.items[6].records.push_back({2, name41(p)});
    ASSERT_TRUE(shtdbmgr::store_sheet(s));
  }

  static std::string operation_item(int32_t op) {
    std::string item(32, '\0');
    std::memcpy(item.data() + 3, &op, 4);
    return item;
  }

  qortest::Run run(int kind, int form, const std::vector<std::string>& more = {}) {
    const auto msgs = host.write("send" + std::to_string(kind) + "_" + std::to_string(form) + ".msg",
                                 "text8 CASHFIG\ni8 " + std::to_string(kind) + "\ni32 " +
                                     std::to_string(form) + "\n");
    std::vector<std::string> args = {"run", "CASHFIG1", "--send", msgs.string(), "--recv", "1",
                                     "--timeout", "60000"};
    args.insert(args.end(), more.begin(), more.end());
    const std::string record = (host.dir() / ("console" + std::to_string(form) + ".log")).string();
    return host.host(args, {{"QOR_CONSOLE_RECORD", record}}, 120000);
  }
  qortest::Run run_selected(int form) {
    return run(7, form, {"--select", "7:" + std::to_string(op40)});
  }

  static std::string dump(const std::string& name) {
    return qortest::read_file(y4cdclep::dump_path(name));
  }
  static std::string field(const std::string& dump, int item) {
    const std::string key = "\nFIELD " + std::to_string(item) + " ";
    const size_t at = ("\n" + dump).find(key);
    if (at == std::string::npos) return "(none)";
    const size_t from = at + key.size() - 1;
    return dump.substr(from, dump.find('\n', from) - from);
  }

  // Kinds of the elements of the figure drawing by layer: "layer:kind" ->
  // count, and the texts of the strings.
  using Figure = qortest::GroupFigure;
  static Figure figure(const std::string& document, int16_t item) { return qortest::group_figure(document, item); }

  static size_t work_files() {
    size_t n = 0;
    for (const char* folder : {"C:\\TEMP", "B:\\WORK"}) {
      const fs::path p = qor::host_path(folder).path;
      std::error_code ec;
      if (!fs::is_directory(p, ec)) continue;
      for (const auto& e : fs::directory_iterator(p))
        if (e.path().extension() == ".WF") ++n;
    }
    return n;
  }

  qortest::HostWorkspace host;
  uint8_t* edb = nullptr;
  int32_t op40 = 0;
};

TEST_F(E2eCashfig1, SelectedSheetMakesTwoDocuments) {
  auto r = run_selected(kFormA4);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  const std::string d10 = dump("面計A4(図付)7-1"), d11 = dump("面計A4(図付)8");
  qortest::expect_golden_file(std::string(E2E_CASHFIG1_GOLDEN) + "/parcel10.txt", d10);
  qortest::expect_golden_file(std::string(E2E_CASHFIG1_GOLDEN) + "/parcel11.txt", d11);
  // The areas against the shoelace sum.
  EXPECT_NEAR(std::stod(field(d10, 3)), shoelace2(kParcel10), 0.01);
  EXPECT_NEAR(std::stod(field(d11, 3)), shoelace2(kParcel11), 0.01);
  EXPECT_NEAR(std::stod(field(d10, 4)), shoelace2(kParcel10) / 2, 0.01);
  // District 12345 under 12000; 999 alone.
  EXPECT_EQ(field(d10, 5), u("本町一丁目"));
  EXPECT_EQ(field(d11, 5), u("旧村"));
  EXPECT_EQ(field(d10, 2), u("宅地"));
  // 40 m by 43.25 m in 140 x 90 mm: 1:500.
  EXPECT_EQ(field(d10, 7), "   500");
  // The figures: five sides, five marks and five names on layer 6, the
  // legend on layer 4.
  const Figure f = figure("面計A4(図付)7-1", 8);
  EXPECT_EQ(f.counts.at("6:2"), 5);
  EXPECT_EQ(f.counts.at("6:9"), 5);
  EXPECT_EQ(f.counts.at("6:7"), 5);
  EXPECT_EQ(f.counts.at("4:9"), 1);
  EXPECT_EQ(f.counts.at("4:7"), 2);
  EXPECT_NE(std::find(f.texts.begin(), f.texts.end(), u("０００２１：Ｋ２１")), f.texts.end())
      << ::testing::PrintToString(f.texts);
  EXPECT_EQ(figure("面計A4(図付)8", 8).counts["6:2"], 3);
  EXPECT_EQ(work_files(), 0u);
}

TEST_F(E2eCashfig1, FormsNamesAndDistricts) {
  for (auto [form, prefix] : std::vector<std::pair<int, std::string>>{
           {kFormA3, "面計A3(図付)"}, {kFormPlain, "面計(図付)"}, {kFormOther, "面計(図付)"}}) {
    auto r = run_selected(form);
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(fs::exists(y4cdclep::dump_path(prefix + "7-1"))) << prefix;
  }
  // District 12345 without 12000: item 5 is not written.
  with_servers([&] {
    CKU_STT();
    int32_t st = 0;
    CKU_DEL(12000, &st);
    CKU_END();
  });
  ASSERT_EQ(run_selected(kFormA4).code, 0);
  EXPECT_EQ(field(dump("面計A4(図付)7-1"), 5), "(none)");
}

TEST_F(E2eCashfig1, PointNamesByDisplayCondition) {
  // Condition page 6 item 1 = 1: the number part padded to 13.
  JKN_PAGE page = jkn_srv::stored_page(6, jkn_srv::current_sub_page(6));
  page.value[0] = 1;
  jkn_srv::put_page(6, jkn_srv::current_sub_page(6), page);
  ASSERT_EQ(run_selected(kFormA4).code, 0);
  EXPECT_NE(dump("面計A4(図付)8").find("CELL 9 " + std::string(7, ' ') + " 00031\n"),
            std::string::npos)
      << dump("面計A4(図付)8");
}

TEST_F(E2eCashfig1, ParcelListOfTheParameterFile) {
  // Kind 5: the parcels of "d6288prn.txt" in the current folder; a name
  // that names no parcel face gives no document.
  const auto file = qor::host_path("d6288prn.txt").path;
  qortest::write_file(file, "3\r\n0\r\n1\r\n0\r\n2\r\nx\r\n    11#8\r\n 00099#LONE\r\n\r\n");
  auto r = run(5, kFormA3);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_TRUE(fs::exists(y4cdclep::dump_path("面計A3(図付)8")));
  EXPECT_FALSE(fs::exists(y4cdclep::dump_path("面計A3(図付)LONE")));
  EXPECT_FALSE(fs::exists(y4cdclep::dump_path("面計A3(図付)7-1")));
  // A malformed file (a name of 41 bytes) is refused whole, with a message.
  fs::remove_all(y4cdclep::output_dir());
  qortest::write_file(file, "2\n0\n1\n0\n2\nx\n    11#8\n" + std::string(41, 'A') + "\n");
  r = run(5, kFormA3);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_FALSE(fs::exists(y4cdclep::output_dir()));
  EXPECT_NE(qortest::read_file(host.dir() / "console32.log").find(u("パラメータファイルが正しくありません")),
            std::string::npos);
}

TEST_F(E2eCashfig1, UnreadableSheetGivesNoDocument) {
  // An input sheet that does not open: the message and no document.
  qortest::write_file(shtdbmgr::forms_file(), "[test]\nfailopens=06288_00\n");
  auto r = run_selected(kFormA4);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_FALSE(fs::exists(y4cdclep::output_dir()));
  EXPECT_NE(qortest::read_file(host.dir() / "console31.log").find(u("計算書が作成できません")),
            std::string::npos);
}

TEST_F(E2eCashfig1, NothingSelectedOrNothingListed) {
  // Kind 7 with no items: nothing, answer 0.
  auto r = run(7, kFormA4);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(y4cdclep::output_dir()));
  // An input sheet without fonts and without parcels: no document.
  shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("06288_00"));
  s.number = 42;
  ASSERT_TRUE(shtdbmgr::store_sheet(s));
  std::string rec(42, '\0');
  const int32_t number = 42;
  std::memcpy(rec.data() + 7, &number, 4);
  const int32_t op42 = oplogsrv::add_record(rec);
  r = run(7, kFormA4, {"--select", "7:" + std::to_string(op42)});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(y4cdclep::output_dir()));
}

TEST_F(E2eCashfig1, FigureThatCannotBeMadeDiscardsTheDocument) {
  // Without the template drawing the work drawing cannot be made: each
  // parcel's document is discarded with a message, nothing is left.
  with_servers([&] {
    uint8_t templ[81] = {};
    FLSVCSTT();
    ZGETFDRF(kTemplate, templ);
    fs::remove(qor::host_path(std::string(qor::pstr_view(templ))).path);
  });
  auto r = run_selected(kFormA4);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_FALSE(fs::exists(y4cdclep::output_dir()));
  EXPECT_NE(qortest::read_file(host.dir() / "console31.log").find(u("図形が作成できません")),
            std::string::npos);
  EXPECT_EQ(work_files(), 0u);
}

TEST_F(E2eCashfig1, TwoRunsAtOnce) {
  // Two input sheets of the same parcels, each run on its own.
  sheet(41, {"    10#7-1", "    11#8"});
  std::string rec(42, '\0');
  const int32_t number = 41;
  std::memcpy(rec.data() + 7, &number, 4);
  const int32_t op41 = oplogsrv::add_record(rec);
  qortest::Run a, b;
  std::thread ta([&] { a = run_selected(kFormA4); });
  std::thread tb([&] { b = run(7, kFormA3, {"--select", "7:" + std::to_string(op41)}); });
  ta.join();
  tb.join();
  ASSERT_EQ(a.code, 0) << a.out;
  ASSERT_EQ(b.code, 0) << b.out;
  // The same document on both forms, and each its own figure.
  std::string a3 = dump("面計A3(図付)7-1");
  for (auto [from, to] : {std::pair<std::string, std::string>{"A3(", "A4("}, {"06288_15", "06288_13"}})
    for (size_t at = a3.find(from); at != std::string::npos; at = a3.find(from, at + 1))
      a3.replace(at, from.size(), to);
  EXPECT_EQ(a3, dump("面計A4(図付)7-1"));
  EXPECT_EQ(figure("面計A4(図付)7-1", 8).counts["6:2"], 5);
  EXPECT_EQ(figure("面計A3(図付)7-1", 8).counts["6:2"], 5);
  EXPECT_EQ(work_files(), 0u);
}

}  // namespace

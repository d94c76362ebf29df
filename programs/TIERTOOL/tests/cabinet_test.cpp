// Register and call of the older product's build: layer-sets as entries of
// the drawing cabinet (the FLSVC stand-in served in process). The new
// entry and its file, the name list with its paging, entries left out of
// it, and a name whose drive cannot take the file.
#include "cabinet/layset_cabinet.h"
#include "db_ctl.h"
#include "draftctl.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "flsvcli/flsvcli.h"
#include "layset.h"
#include "layset_support.h"
#include "y4nubexd/nubex.h"
#include "y4nubexd/y4nubexd.h"

using namespace layset_test;

namespace {

constexpr int16_t kForm = 5;

std::string pstr(const uint8_t* p) { return std::string(qor::pstr_view(p)); }

class Cabinet : public LaySetTest {
 protected:
  void SetUp() override {
    LaySetTest::SetUp();
    nubex::register_server("FLSVC", flsvc::make_server());
    flsvc::set_folder(0, "B:\\CAB");
    flsvc::Form form;
    form.ftap = 0;
    form.app_name = "00490_00";
    form.form_name = "層登録";
    form.parts = {"hdtLEGEND.HAN"};
    flsvc::put_form(kForm, form);
    qortest::write_suite_file("B:\\CAB\\LEGEND.HAN", "legend");
    DRAFT_CTL_INIT();
  }
  void TearDown() override {
    DRAFT_CTL_FINI();
    nubex::unregister_server("FLSVC");
    LaySetTest::TearDown();
  }

  // A cabinet entry of `kind` named `name` whose drawing file is `file`
  // (made when `with_file`).
  static void entry(int16_t kind, const std::string& name, const std::string& file, bool with_file) {
    ASSERT_EQ(FLSVCSTT(), 0);
    S_INF inf{};
    inf.kind = kind;
    inf.form = kForm;
    qor::pstr_set(inf.user_name, name, 20);
    int32_t sheet = -1;
    ASSERT_EQ(ZNEWSHET(&inf, &sheet), 0);
    std::string path = "B:\\CAB\\" + file;
    ZPUTSDRF(sheet, qor::PStr(path).raw());
    FLSVCEND();
    if (with_file) qortest::write_suite_file(path.c_str(), "x");
  }

  // The cabinet's entries: (user name, drawing file).
  static std::vector<std::pair<std::string, std::string>> entries() {
    std::vector<std::pair<std::string, std::string>> out;
    FLSVCSTT();
    int32_t count = 0;
    ZGETCBCN(&count);
    for (int32_t i = 1; i <= count; ++i) {
      int32_t sheet = 0;
      ZGETCBSN(i, &sheet);
      S_INF inf{};
      ZGETSHET(sheet, &inf);
      uint8_t path[81] = {};
      ZGETSDRF(sheet, path);
      out.push_back({pstr(inf.user_name), pstr(path)});
    }
    FLSVCEND();
    return out;
  }

  static void select_layers(std::initializer_list<int32_t> layers) {
    LAYSELDLGINIT("");
    LAY_BUFF_SETTING("********");
    mark(layers);
  }
};

}  // namespace

TEST_F(Cabinet, RegisterMakesAnEntryWhoseFileHoldsTheLayersAndCallFindsIt) {
  select_layers({3, 5});
  qor::con::use_script(u8(u8"type 計画Ａ\n"));
  tiertool::cabinet::FILE_PROC();
  LAYSELDLGFINI();

  auto e = entries();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].first, "計画Ａ");
  const std::string file = e[0].second;
  ASSERT_EQ(file.substr(file.size() - 4), ".001");
  EXPECT_EQ(file.substr(0, 9), "B:\\CAB\\QU");
  EXPECT_EQ(element_layers(file.c_str()), (std::multiset<int16_t>{3, 5, 5}));
  EXPECT_EQ(dfa_layer_name(file.c_str(), 1), "手入力データ");
  std::string legend = file.substr(0, file.size() - 4) + ".HAN";
  EXPECT_EQ(qortest::read_file(qor::host_path(legend).path), "legend");

  // The name list offers it; its row gives the name and the file.
  qor::con::reset();
  qor::con::use_script("click 1 5\n");
  char name[21] = {}, fname[81] = {};
  int32_t func = -1;
  INP_LOAD_FNAME(name, fname, &func);
  EXPECT_EQ(func, 0);
  EXPECT_EQ(std::string(name), "計画Ａ");
  EXPECT_EQ(std::string(fname), file);
}

TEST_F(Cabinet, NameListPagesTwelveEntriesAndLeavesOutOthers) {
  for (int i = 1; i <= 12; ++i) {
    char n[16];
    std::snprintf(n, sizeof n, "%02d", i);
    entry(0, std::string("SET") + n, std::string("E") + n + ".001", true);
    if (i == 4) entry(0, "GONE", "GONE.001", false);  // its file was deleted
    if (i == 8) entry(2, "OTHER", "OTHER.001", true);  // not a layer-set
  }
  qor::con::use_script(
      "snapshot first\n"
      "click 11 20\n"     // page down: entries 10 to 12, then blanks
      "snapshot paged\n"
      "click 5 3\n"       // a blank row chooses nothing
      "click 0 5\n"       // one up: from entry 9
      "click 2 3\n");     // the row of entry 10
  char name[21] = {}, fname[81] = {};
  int32_t func = -1;
  INP_LOAD_FNAME(name, fname, &func);
  EXPECT_EQ(func, 0);
  EXPECT_EQ(std::string(name), "SET10");
  EXPECT_EQ(std::string(fname), "B:\\CAB\\E10.001");
  contest::expect_golden("cabinet_name_list.txt", contest::session(qor::con::snapshots()));
}

TEST_F(Cabinet, AnEntryWhoseNameLeadsOutOfItsFolderIsNotListed) {
  entry(0, "INSIDE", "IN.001", true);
  entry(0, "OUTSIDE", "OUT.001", false);
  qortest::write_suite_file("B:\\OUT.001", "x");
  flsvc::Sheet s = flsvc::get_sheet(2);
  s.data_name = "..\\OUT.001";  // B:\CAB\..\OUT.001
  flsvc::put_sheet(2, s);
  int32_t count = 0;
  DRAFT_CTL_START();
  GET_DRAFT_CNT_MAX(&count);
  DRAFT_CTL_END();
  EXPECT_EQ(count, 1);
  char name[21] = {};
  GET_DRAFT_INF(1, name);
  EXPECT_EQ(std::string(name), "INSIDE");
}

TEST_F(Cabinet, NameTableStopsAtItsTwoHundredEntries) {
  // 203 kind-0 entries with their files, written straight into the cabinet.
  std::string cab = "\r\n[cabinet]\r\ntop=1\r\ninner=1\r\nnextsheet=204\r\n[place.1.1]\r\ncount=203\r\n";
  for (int i = 1; i <= 203; ++i) cab += "e" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  for (int i = 1; i <= 203; ++i) {
    std::string n = "S" + std::to_string(i);
    cab += "[sheet." + std::to_string(i) + "]\r\nsfca=5\r\nsuna=\"" + n + "\"\r\nsdna=\"" + n +
           ".001\"\r\nsdta=0\r\ntop=1\r\ninner=1\r\n";
    qortest::write_suite_file(("B:\\CAB\\" + n + ".001").c_str(), "x");
  }
  qortest::write_file(flsvc::cabinet_file(), qortest::read_file(flsvc::cabinet_file()) + cab);
  int32_t count = 0;
  DRAFT_CTL_START();
  GET_DRAFT_CNT_MAX(&count);
  DRAFT_CTL_END();
  EXPECT_EQ(count, tiertool::MEM_MAX);
  char name[21] = {};
  GET_DRAFT_INF(200, name);
  EXPECT_EQ(std::string(name), "S200");
  GET_DRAFT_INF(201, name);
  EXPECT_EQ(std::string(name), "");
}

TEST_F(Cabinet, AnEmptyCabinetEndsTheCallAsCancelled) {
  qor::con::use_script("key 0\n");
  char name[21] = {}, fname[81] = {};
  int32_t func = -1;
  INP_LOAD_FNAME(name, fname, &func);
  EXPECT_EQ(func, 7);
  EXPECT_TRUE(shown("図面が見つかりません"));
}

TEST_F(Cabinet, ANameWhoseDriveIsShortOfSpaceLeavesNoEntry) {
  qortest::write_file(qor::Workspace::settings_dir() / "drives.ini", "[FREE]\r\nB=0\r\n");
  select_layers({3});
  qor::con::use_script(u8(u8"type 計画Ｂ\nkey 0\nkey 7\n"));
  tiertool::cabinet::FILE_PROC();
  LAYSELDLGFINI();
  EXPECT_TRUE(shown("ディスクの残容量不足です"));
  EXPECT_TRUE(entries().empty());
  // Nothing of the entry is left in its folder but the form's legend.
  std::vector<std::string> left;
  for (auto& f : std::filesystem::directory_iterator(qor::host_path("B:\\CAB").path))
    left.push_back(f.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"LEGEND.HAN"});
}

TEST_F(Cabinet, EnterWithAnEmptyFieldMakesAnEntryWithoutAName) {
  select_layers({3});
  qor::con::use_script("key 5\n");
  tiertool::cabinet::FILE_PROC();
  LAYSELDLGFINI();
  auto e = entries();
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].first, "");
  EXPECT_EQ(element_layers(e[0].second.c_str()), (std::multiset<int16_t>{3}));
}

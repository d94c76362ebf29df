// The editor's conditions: the condition file in the work folder and the
// two condition windows over scripted consoles.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console_support.h"
#include "dspjkn.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4nubexd/nubex.h"

namespace {

namespace fb = fbdbedit;

struct List {
  bool flat = false;
  int32_t tfrom = -1, tto = -1, ifrom = -1, ito = -1, order = -1;
  std::string tpat, ipat;
};

List list() {
  List l;
  uint8_t t[81] = {}, i[81] = {};
  fb::DSP_JOUHOU_REP(&l.flat, &l.tfrom, &l.tto, t, &l.ifrom, &l.ito, i, &l.order);
  l.tpat = std::string(qor::pstr_view(t));
  l.ipat = std::string(qor::pstr_view(i));
  return l;
}

class Conditions : public contest::ConsoleTest {
 protected:
  void SetUp() override {
    contest::ConsoleTest::SetUp();
    nubex::register_server("FLSVC", flsvc::make_server());
    flsvc::set_folder(16, "B:\\WORK");
    std::filesystem::create_directories(qor::host_path("B:\\WORK").path);
  }
  void TearDown() override {
    nubex::unregister_server("FLSVC");
    contest::ConsoleTest::TearDown();
  }
  std::filesystem::path file() const { return qor::host_path("B:\\WORK\\FBDBEDIT.@JK").path; }
  std::string stored() const { return qortest::read_file(file()); }
  void store(const std::string& bytes) { qortest::write_file(file(), bytes); }
  void expect_defaults() {
    EXPECT_FALSE(fb::DSPMODE_REP());  // two input rows
    EXPECT_TRUE(fb::LISTMODE_REP());  // flat list
    int32_t mode = 0;
    fb::INPMODE_REP(&mode);
    EXPECT_EQ(mode, -1005);
    fb::InputTable t{};
    fb::INPTBL_REP(&t);
    for (size_t k = 0; k < 12; ++k) EXPECT_EQ(t[k], k != 6) << "entry " << k + 1;
    const List l = list();
    EXPECT_EQ(l.order, 2);  // instrument number order
    EXPECT_EQ(l.tfrom + l.tto + l.ifrom + l.ito, 0);
    EXPECT_EQ(l.tpat + l.ipat, "");
  }
  qortest::TempWorkspace ws_;
};

TEST_F(Conditions, NoFileGivesTheDefaultsAndTheEndWritesOneRecord) {
  fb::JKN_DSP_INT();
  expect_defaults();
  fb::JKN_DSP_FIN();
  const std::string bytes = stored();
  ASSERT_EQ(bytes.size(), 195u);
  EXPECT_EQ(bytes[179], 1);   // flat
  EXPECT_EQ(bytes[180], 2);   // order
  EXPECT_EQ(qor::ld_i16(bytes.data() + 181), -1005);
  EXPECT_EQ(bytes[183 + 6], 0);  // site attribute skipped
}

// A condition file that cannot be written (its name is taken by a folder)
// is said in the error window and answers false; the folder stays.
TEST_F(Conditions, AConditionFileThatCannotBeWrittenIsSaid) {
  fb::JKN_DSP_INT();
  std::filesystem::create_directories(file() / "kept");
  qor::con::clear_log();
  EXPECT_FALSE(fb::JKN_DSP_FIN());
  bool shown = false;
  for (const std::string& l : qor::con::call_log())
    shown = shown || l.find(qor::cp932_to_utf8("条件ファイル FBDBEDIT.@JK が書き込めません。")) != std::string::npos;
  EXPECT_TRUE(shown) << ::testing::PrintToString(qor::con::call_log());
  EXPECT_TRUE(std::filesystem::is_directory(file() / "kept"));
}

TEST_F(Conditions, StoredConditionsComeBack) {
  fb::JKN_DSP_INT();
  fb::DSPMODE_CHG();
  fb::LISTMODE_CHG();
  fb::INPMODE_DEF(-1002);
  fb::JKN_DSP_FIN();
  fb::JKN_DSP_INT();
  EXPECT_TRUE(fb::DSPMODE_REP());
  EXPECT_FALSE(fb::LISTMODE_REP());
  int32_t mode = 0;
  fb::INPMODE_REP(&mode);
  EXPECT_EQ(mode, -1002);
}

TEST_F(Conditions, FilesOfAnotherSizeOrWithUnsoundValuesGiveTheDefaults) {
  fb::JKN_DSP_INT();
  fb::DSPMODE_CHG();
  fb::JKN_DSP_FIN();
  const std::string good = stored();
  ASSERT_EQ(good.size(), 195u);
  std::string bad_order = good, bad_flag = good, bad_mode = good;
  bad_order[180] = 7;
  bad_flag[183] = 2;
  qor::st_i16(bad_mode.data() + 181, 12);
  for (const std::string& bytes :
       {good.substr(0, 194), good + '\0', bad_order, bad_flag, bad_mode}) {
    store(bytes);
    fb::JKN_DSP_INT();
    expect_defaults();
    fb::JKN_DSP_FIN();
    EXPECT_EQ(stored().size(), 195u);  // replaced by a whole record
  }
}

TEST_F(Conditions, PatternLengthIsBoundedByItsField) {
  fb::JKN_DSP_INT();
  fb::JKN_DSP_FIN();
  std::string bytes = stored();
  bytes[9] = char(0xFF);  // a length byte past the 80 bytes of the field
  std::memset(bytes.data() + 10, 'A', 80);
  bytes[98] = 3;
  std::memcpy(bytes.data() + 99, "B*C", 3);
  store(bytes);
  fb::JKN_DSP_INT();
  const List l = list();
  EXPECT_EQ(l.tpat, std::string(80, 'A'));
  EXPECT_EQ(l.ipat, "B*C");
  EXPECT_EQ(l.ifrom, 0);  // the next field is not taken into the pattern
}

TEST_F(Conditions, InputMethodWindowDropsWithKey7AndKeepsWithKey8) {
  fb::JKN_DSP_INT();
  fb::InputTable t{};
  fb::INPTBL_REP(&t);
  // Toggle "θ入力" (row 1) and "詳細入力" (row 4), then leave.
  qor::con::use_script("snapshot method\nclick 1 0\nclick 4 0\nkey 7\n");
  fb::INPTBL_EDI(&t);
  contest::expect_golden("input_method.txt", qor::con::snapshots().at(0));
  fb::InputTable stored_table{};
  fb::INPTBL_REP(&stored_table);
  EXPECT_TRUE(t[4]);
  EXPECT_EQ(t, stored_table);
  EXPECT_FALSE(fb::DSPMODE_REP());

  qor::con::use_script("click 1 0\nclick 4 0\nclick 3 0\nkey 8\n");
  fb::INPTBL_EDI(&t);
  fb::INPTBL_REP(&stored_table);
  EXPECT_FALSE(t[4]);
  EXPECT_TRUE(t[6]);
  EXPECT_EQ(t, stored_table);
  EXPECT_TRUE(fb::DSPMODE_REP());
}

TEST_F(Conditions, ListWindowFieldsSelectTheirListAndKey7Drops) {
  fb::JKN_DSP_INT();
  fb::LISTMODE_CHG();  // grouped
  // The target "from" field selects the flat list; key 5 in the "to"
  // field clears it and moves on to the pattern; key 5 there empties it.
  qor::con::use_script(
      "snapshot list\nclick 4 9\ntype 5\ntype 9\nclick 4 20\nkey 5\nkey 5\n"
      "click 9 0\nsnapshot after\nkey 8\n");
  EXPECT_TRUE(fb::DSP_JOUHOU_SET());
  contest::expect_golden("list_conditions.txt",
                         qor::con::snapshots().at(0) + qor::con::snapshots().at(1));
  List l = list();
  EXPECT_TRUE(l.flat);
  EXPECT_EQ(l.tfrom, 5);
  EXPECT_EQ(l.tto, 0);
  EXPECT_EQ(l.tpat, "");
  EXPECT_EQ(l.order, 3);

  // Confirming the instrument pattern selects the grouped list.
  qor::con::use_script("click 2 9\ntype A*\nkey 5\n");
  EXPECT_TRUE(fb::DSP_JOUHOU_SET());
  l = list();
  EXPECT_FALSE(l.flat);
  EXPECT_EQ(l.ipat.substr(0, 2), "A*");

  qor::con::use_script("click 0 0\nclick 7 0\nkey 7\n");
  EXPECT_FALSE(fb::DSP_JOUHOU_SET());
  EXPECT_FALSE(list().flat);
  EXPECT_EQ(list().order, 3);
}

}  // namespace

// The search by number of the point fields (key 18): the range window on a
// field's point, and the record list rebuilt from the range on each of the
// three point fields of the input line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "console_support.h"
#include "dspjkn.h"
#include "editor_fixture.h"
#include "enmnum.h"
#include "fbdbedit.h"

namespace fbdbedit {
namespace {

class Search : public fbdbtest::EditorJob {
 protected:
  void SetUp() override {
    EditorJob::SetUp();
    // The figure-kind name the range window shows as its label.
    flsvc::set_folder(12, "B:\\ENV");
    std::filesystem::create_directories(qor::host_path("B:\\ENV").path);
    qortest::write_file(qor::host_path("B:\\ENV\\KINDNAME.INF").path,
                        "F_KND,1,点\r\nE_KND,101,測点,0\r\n");
  }
  // The filtered list as "backsight,instrument,target" numbers.
  static std::string list() {
    std::string out;
    for (int32_t n = 1; n <= SDB_DSPMAX(); ++n) {
      uint8_t b[41] = {}, i[41] = {}, t[41] = {}, site[81] = {}, mark[2] = {};
      double h = 0, v = 0, s = 0;
      SDB_READ(n, b, i, t, &h, &v, &s, site, mark);
      int32_t nb = 0, ni = 0, nt = 0;
      GET_ENM_NUM(b, &nb);
      GET_ENM_NUM(i, &ni);
      GET_ENM_NUM(t, &nt);
      out += std::to_string(nb) + "," + std::to_string(ni) + "," + std::to_string(nt) + " ";
    }
    return out;
  }
};

TEST_F(Search, TheRangeWindowStartsFromTheFieldsPoint) {
  points();
  open_sheet();
  const std::string t3 = entity_name(3, "T3");
  const struct {
    std::string name, script;
    bool chose;
    int32_t from, to;
  } cases[] = {
      {t3, "snapshot window\ntype 5\n", true, 3, 5},
      // Back to the first field (key 1): both ends typed.
      {t3, "key 1\ntype 2\ntype 6\n", true, 2, 6},
      {t3, "key 7\n", false, 3, 0},
      {t3, "key 5\n", false, 3, 0},
      {t3, "key 8\n", false, 3, 0},
      // A field without a point gives no range.
      {"", "type 5\n", false, 0, 5},
  };
  for (const auto& c : cases) {
    qor::con::use_script(c.script);
    const qor::PStr name(c.name);
    int32_t from = -1, to = -1;
    EXPECT_EQ(ENM_FROM_NUMBER(name.raw(), &from, &to), c.chose) << c.script;
    EXPECT_EQ(from, c.from) << c.script;
    EXPECT_EQ(to, c.to) << c.script;
  }
  // The window is closed again and the sheet is as it was.
  const auto snaps = qor::con::snapshots();
  ASSERT_EQ(snaps.size(), 1u);
  const size_t at = snaps[0].find("window #2");
  ASSERT_NE(at, std::string::npos) << snaps[0];
  contest::expect_golden("search_window.txt", snaps[0].substr(at));
  EXPECT_EQ(qor::con::snapshot().find("window #2"), std::string::npos);
}

// Key 18 reaches the editor after the entity field's own range window; the
// editor then asks for its range and lists the lines of it.
TEST_F(Search, KeyEighteenRebuildsTheListFromTheRangeOfTheField) {
  points();
  start_service();
  for (auto [b, i, t] : std::vector<std::tuple<int, int, int>>{
           {1, 2, 3}, {1, 2, 4}, {1, 2, 5}, {4, 2, 7}, {2, 3, 4}, {2, 3, 5}, {3, 4, 5}, {1, 5, 6}})
    add(b, i, t);
  SDB_FINI();
  running_ = false;
  // Each field is given first, the cursor brought back to it, and key 18
  // pressed on it: the entity field's window and the editor's both get the
  // range's end.
  const struct {
    const char* field;
    std::string script, want;
  } cases[] = {
      // Instruments 3 to 4.
      {"instrument", "type 3\nkey 2\nkey 18\ntype 4\ntype 4\n", "2,3,4 2,3,5 3,4,5 "},
      // Instrument 2, backsights 1 to 2.
      {"backsight", "type 2\ntype 1\nkey 1\nkey 0\nkey 18\ntype 2\ntype 2\n",
       "1,2,3 1,2,4 1,2,5 "},
      // Instrument 2, backsight 1, targets 4 to 5.
      {"target", "type 2\ntype 1\ntype 4\nkey 1\nkey 0\nkey 18\ntype 5\ntype 5\n",
       "1,2,4 1,2,5 "},
      // The editor's window cancelled: the list stays whole.
      {"cancelled", "type 3\nkey 2\nkey 18\ntype 4\nkey 7\n",
       "1,2,3 1,2,4 1,2,5 4,2,7 2,3,4 2,3,5 3,4,5 1,5,6 "},
  };
  for (const auto& c : cases) {
    qor::con::reset();
    JKN_DSP_INT();
    INPMODE_DEF(kModeFull);
    qor::con::use_script(c.script + "snapshot list\nkey 7\n");
    COM_MAIN();
    EXPECT_EQ(list(), c.want) << c.field;
    const std::string snap = qor::con::snapshots().at(0);
    const size_t n = std::count(c.want.begin(), c.want.end(), ' ');
    EXPECT_NE(snap.find("[    1]/     " + std::to_string(n) + contest::shown("(総数     8)")),
              std::string::npos)
        << c.field << "\n" << snap;
    SDB_GAMEN_OFF();
    END_COM_MAIN();
  }
}

}  // namespace
}  // namespace fbdbedit

/*
 * Tests the data list model without a user interface, on real folders in a temporary workspace
 * that supplies drive B:. One plain test checks how file times become texts; the other tests share
 * a fixture that makes three data folders afresh for each of them. They fill a model from B:\DATA,
 * then sort, confirm or delete, and compare the model's items, selection and focus with the
 * folders, list file and profile entry left behind.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "extrdmgr/data_list.h"
#include "fixture.h"
#include "qcore/settings.h"
#include "qcore/text.h"

namespace {

namespace fs = std::filesystem;
using extrdmgr::DataListModel;
using extrdmgr_test::Description;
using extrdmgr_test::FileTime;
using extrdmgr_test::MakeDataFolder;
using qortest::read_file;

// Texts of column c in the current list order, so that one comparison checks a whole sort.
std::vector<std::string> Column(const DataListModel& m, int c) {
  std::vector<std::string> v;
  for (const auto& i : m.items()) v.push_back(i.texts[c]);
  return v;
}

TEST(FileTimeText, AsStored) {
  // File times count from 1601-01-01, so 0 shows the two-digit year 01.
  EXPECT_EQ(extrdmgr::FileTimeText(0), "01-01-01 00:00");
  EXPECT_EQ(extrdmgr::FileTimeText(FileTime(1797683640)), "26-12-19 12:34");  // 2026-12-19 12:34:00 UTC
  EXPECT_EQ(extrdmgr::FileTimeText(FileTime(946684799)), "99-12-31 23:59");
  // The largest value with a clear top bit still gives a full 14-character text; one more sets
  // that bit and gives an empty text.
  EXPECT_EQ(extrdmgr::FileTimeText(0x7FFFFFFFFFFFFFFFull).size(), 14u);
  EXPECT_EQ(extrdmgr::FileTimeText(0x8000000000000000ull), "");
}

class ListModel : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = ws_.drive('B') / "DATA";
    // 2001-05-01 and 1999-07-01: the two-digit years sort the later first.
    MakeDataFolder(root_ / "CX000000", Description("beta  ", "SIMA", 100, FileTime(988675200), FileTime(988675200)));
    MakeDataFolder(root_ / "CX000001", Description("Alpha", "sima", 99, FileTime(930787200), FileTime(930787200)));
    // This title goes in as UTF-8 bytes and the tests expect the same bytes back; they sort after
    // ASCII letters. Both times are 0, hence 01-01-01 00:00 in the sort by time.
    MakeDataFolder(root_ / "CX000002", Description("測量", "TXT", 5, 0, 0));
  }
  qortest::TempWorkspace ws_;
  fs::path root_;
};

TEST_F(ListModel, FillAndSortByHeader) {
  DataListModel m("  B:\\LIST.TXT  ");
  m.SetFolder(" B:\\DATA ");
  EXPECT_EQ(m.folder(), "B:\\DATA");
  EXPECT_EQ(m.list_file(), "B:\\LIST.TXT");
  ASSERT_EQ(m.items().size(), 3u);
  EXPECT_EQ(m.items()[0].texts[0], "beta") << "trailing blanks go";
  EXPECT_EQ(m.items()[0].path, "B:\\DATA\\CX000000");
  EXPECT_EQ(m.items()[1].texts[2], "99-07-01 00:00");
  EXPECT_TRUE(m.items()[0].selected) << "the first is selected after a fill";
  EXPECT_EQ(m.focused(), 0);
  // 100 is the key before a header is clicked. A click on column c makes it c + 1 or -(c + 1), the
  // sign giving the direction.
  EXPECT_EQ(m.sort_key(), 100);

  const struct {
    int column;
    int key;
    std::vector<std::string> order;  // of the column's texts
  } clicks[] = {
      {4, 5, {"100", "5", "99"}},  // sizes as texts
      {4, -5, {"99", "5", "100"}},  // the same header again: descending
      {0, -1, {"測量", "beta", "Alpha"}},  // another header keeps the direction
      {0, 1, {"Alpha", "beta", "測量"}},  // without regard to case
      {2, 3, {"01-01-01 00:00", "01-05-01 00:00", "99-07-01 00:00"}},  // times as texts
  };
  // The clicks build on each other in one model, so their order matters: key -5 from column 4
  // becomes -1 on clicking column 0, and a second click there turns it to 1.
  for (const auto& c : clicks) {
    m.SortByColumn(c.column);
    EXPECT_EQ(m.sort_key(), c.key) << c.column;
    EXPECT_EQ(Column(m, c.column), c.order) << c.column;
    for (int k = 0; k < extrdmgr::kColumns; ++k)
      EXPECT_EQ(m.header_marks()[k], k == c.column ? (c.key > 0 ? 1 : 2) : 0) << c.column;
  }
  EXPECT_EQ(m.items()[m.focused()].texts[0], "beta") << "the focus moved with its item";
}

TEST_F(ListModel, ConfirmWritesTheListAndStoresTheRoot) {
  DataListModel m("B:\\OUT\\LIST.TXT");
  m.SetFolder("B:\\DATA\\");
  std::string message;
  // The fill selected item 0, so clearing it leaves nothing selected.
  m.SetSelected(0, false);
  EXPECT_EQ(m.ConfirmSelection(message), DataListModel::Confirm::NoSelection);
  EXPECT_EQ(message, DataListModel::NoSelectionText());
  // Selected last item first, to show that the file follows the list order and not the order of
  // selection.
  m.SetSelected(2, true);
  m.SetSelected(0, true);
  EXPECT_EQ(m.ConfirmSelection(message), DataListModel::Confirm::WriteFailed) << "no folder B:\\OUT";
  EXPECT_EQ(message, "選択データの確定処理に失敗しました。");
  fs::create_directories(ws_.drive('B') / "OUT");
  ASSERT_EQ(m.ConfirmSelection(message), DataListModel::Confirm::Done);
  EXPECT_EQ(read_file(ws_.drive('B') / "OUT" / "LIST.TXT"), "B:\\DATA\\CX000000\r\nB:\\DATA\\CX000002\r\n");
  // The root is stored as given, with its trailing backslash, while the item paths written above
  // have a single separator.
  EXPECT_EQ(qor::ini::get_or(extrdmgr::ProfileFile(), "EXTRDMGR", "CURRENT_PATH", ""), "B:\\DATA\\");

  // An empty list file path: done, nothing written, the root stored.
  DataListModel none("  ");
  none.SetFolder("B:\\OTHER");
  EXPECT_TRUE(none.items().empty());
  // The refill selects the first item, without which the confirmation would answer NoSelection.
  none.SetFolder("B:\\DATA");
  ASSERT_EQ(none.ConfirmSelection(message), DataListModel::Confirm::Done);
  EXPECT_EQ(qor::ini::get_or(extrdmgr::ProfileFile(), "EXTRDMGR", "CURRENT_PATH", ""), "B:\\DATA");
}

TEST_F(ListModel, DeleteMarksWhatStays) {
  qortest::write_file(root_ / "CX000000" / ".hidden", "dot");
  const int fd = ::open((root_ / "CX000001" / "MAIN.DAT").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // flock conflicts between separate opens even within one process, so this lock can block the
  // model's delete.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // held open elsewhere
  DataListModel m("");
  m.SetFolder("B:\\DATA");
  m.SelectAll();
  m.SetSelected(2, false);
  m.SetFocused(2);
  std::vector<std::string> failures;
  m.DeleteSelected([&](const std::string& text) { failures.push_back(text); });
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], "データの削除に失敗しました。\nデータ内のファイルが使用中の可能性があります（32）。");
  EXPECT_FALSE(fs::exists(root_ / "CX000000")) << "removed whole, its hidden file too";
  EXPECT_TRUE(fs::exists(root_ / "CX000001" / "MAIN.DAT"));
  ASSERT_EQ(m.items().size(), 2u);
  EXPECT_TRUE(m.items()[0].delete_incomplete);
  EXPECT_EQ(m.focused(), 1) << "the noted index past the end: the last item";
  // Before the delete Alpha was selected and 測量 was not; afterwards the selection rests on the
  // focused item.
  EXPECT_FALSE(m.items()[0].selected);
  EXPECT_TRUE(m.items()[1].selected);

  std::string message;
  // Inverting selects Alpha and clears 測量, so the refusal names the marked item. It comes although
  // this model has no list file to write.
  m.InvertSelection();
  EXPECT_EQ(m.ConfirmSelection(message), DataListModel::Confirm::Incomplete);
  EXPECT_EQ(message, "［Alpha］は削除未完了データです。\nこのデータを選択することはできません。");
  ::close(fd);
}

}  // namespace

// The conversion list: types, destination names, edits, sorting, the
// pre-check, work names, result texts and log files.
#include <qcore/paths.h>
#include <qcore/settings.h>
#include <sxfbatch/data_list.h>
#include <sxfbatch/types.h>

#include <qortest/tempdir.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace sxfbatch;

namespace {

// log_made is not among the parameters; the log test sets it on the entry itself.
Entry E(const char* src, const char* st, const char* dst, const char* dt, const char* given, int32_t result,
        int32_t code) {
  Entry e;
  e.source = src;
  e.source_title = st;
  e.destination = dst;
  e.destination_title = dt;
  e.given_destination = given;
  e.result = result;
  e.error_code = code;
  return e;
}

std::vector<std::string> destinations(const DataMng& l) {
  std::vector<std::string> out;
  for (const Entry& e : l.entries()) out.push_back(e.destination);
  return out;
}

}  // namespace

TEST(SxfBatchTypes, TextsAndAcceptedFiles) {
  TypeMng t;
  EXPECT_EQ(TypeMng::menu_caption(*t.find(1)), "Tessara⇒SXF（SFC)(&S)");
  const std::string item = TypeMng::list_item(*t.find(3));
  // 50 bytes of padded name plus one digit for the id. id_of_item() relies on this split.
  EXPECT_EQ(item.size(), 51u);
  EXPECT_EQ(TypeMng::id_of_item(item), 3);
  // The refused names each miss one condition: .000 lies outside the range, .0A1 has a letter,
  // .0011 is too long, and in the last case the extension belongs to the folder, not the file.
  struct Case {
    int type;
    const char* file;
    bool ok;
  } cases[] = {{1, "B:\\A.001", true}, {1, "B:\\A.000", false}, {1, "B:\\A.0A1", false}, {2, "B:\\A.099", true},
               {1, "B:\\A.0011", false}, {3, "B:\\A.SFC", true}, {3, "B:\\a.p21", true}, {3, "B:\\A.001", false},
               {3, "B:\\A.P21\\B", false}};
  for (const Case& c : cases) {
    t.set_current(c.type);
    EXPECT_EQ(t.accepts(c.file), c.ok) << c.type << " " << c.file;
  }
}

TEST(SxfBatchList, DestinationNamesOfAddedFiles) {
  TypeMng t;
  DataMng l(t);
  // The type is set after the list is built, yet the list follows it, so it works with this
  // TypeMng and not with a snapshot of the type.
  t.set_current(3);
  EXPECT_TRUE(l.add_file("C:\\A\\x.sfc"));
  // Another source with the same base name: both would become x.001, so the second is numbered
  // x~1.001.
  EXPECT_TRUE(l.add_file("C:\\A\\x.p21"));
  // Sources are compared without regard to case, so this is the first file again.
  EXPECT_FALSE(l.add_file("C:\\A\\X.SFC")) << "already in the list";
  EXPECT_FALSE(l.add_file("C:\\A\\y.txt")) << "not taken by the type";
  // A base of more than 8 bytes with a double-byte character across byte 8
  // is cut before it; characters a drawing name cannot hold become "_".
  EXPECT_TRUE(l.add_file("C:\\A\\abcdefgあ.sfc"));
  EXPECT_TRUE(l.add_file("C:\\A\\a+b[c].sfc"));
  EXPECT_EQ(destinations(l), (std::vector<std::string>{"x.001", "x~1.001", "abcdefg.001", "a_b_c_.001"}));
  EXPECT_EQ(l.entries()[0].destination_title, "x");

  // Exports follow a different rule: the base is not squeezed into 8 bytes, and a clash is
  // numbered in brackets. The two sources named a.001 and the one named a.002 all lead to a.sfc,
  // hence a(1) and a(2).
  DataMng e(t);
  t.set_current(1);
  EXPECT_TRUE(e.add_file("C:\\A\\B.001"));
  EXPECT_FALSE(e.add_file("c:\\a\\b.001"));
  EXPECT_TRUE(e.add_file("C:\\A\\a.001"));
  EXPECT_TRUE(e.add_file("C:\\A\\a.002"));
  EXPECT_TRUE(e.add_file("C:\\X\\a.001"));
  EXPECT_EQ(destinations(e), (std::vector<std::string>{"B.sfc", "a.sfc", "a(1).sfc", "a(2).sfc"}));

  // Names that differ only in case clash too.
  DataMng c(t);
  EXPECT_TRUE(c.add_file("C:\\A\\B.001"));
  EXPECT_TRUE(c.add_file("C:\\A\\b.002"));
  EXPECT_TRUE(c.add_file("C:\\X\\b.001"));
  EXPECT_EQ(destinations(c), (std::vector<std::string>{"B.sfc", "b(1).sfc", "b(2).sfc"}));
}

TEST(SxfBatchList, EditedDestinations) {
  TypeMng t;
  DataMng l(t);
  t.set_current(3);
  l.add_file("C:\\A\\x.sfc");
  // Each case overwrites entry 0. An extension that doesn't fit the type is kept as part of the
  // name and the right one is added, so "plan.dwg" becomes "plan.dwg.001". For type 3 the base
  // stops at 8 bytes: "plan.dwg" just fits, while "longname.dwg" loses its ending. The title comes
  // from the typed text, so it keeps characters the file name can't hold.
  struct Case {
    int type;
    const char* text;
    const char* destination;
    const char* title;
  } cases[] = {
      {3, "plan.015", "plan.015", "plan"},     {3, "plan.dwg", "plan.dwg.001", "plan"},
      {3, "longname.dwg", "longname.001", "longname"}, {3, "a:b*c", "abc.001", "a:b*c"}, {3, "a=b", "a_b.001", "a=b"},
      {1, "plan.SFC", "plan.sfc", "plan"},     {1, "plan.p21", "plan.p21.sfc", "plan"},
      {2, "図面", "図面.p21", "図面"},
  };
  for (const Case& c : cases) {
    t.set_current(c.type);
    l.set_destination(0, c.text);
    EXPECT_EQ(l.entries()[0].destination, c.destination) << c.text;
    EXPECT_EQ(l.entries()[0].destination_title, c.title) << c.text;
  }
  // In mode 2 the typed text is the title, taken whole with its ".x". The destination stays as the
  // last case of the table left it.
  l.destination_mode = 2;
  l.set_destination(0, "Title.x");
  EXPECT_EQ(l.entries()[0].destination_title, "Title.x");
  EXPECT_EQ(l.entries()[0].destination, "図面.p21");
}

TEST(SxfBatchList, TypeChangeKeepsTheNamesWithTheNewExtension) {
  TypeMng t;
  DataMng l(t);
  t.set_current(1);
  l.add_file("C:\\A\\a.001");
  l.add_entry(E("C:\\b.001", "", "noext", "", "", -1, 0));
  l.add_entry(E("C:\\c.001", "", "c.txt", "", "", -1, 0));
  // Three situations: a name with the old extension has it exchanged, one without any gets the new
  // one, and one with a foreign extension keeps it and has the new one added.
  l.change_extensions(".sfc", ".p21");
  EXPECT_EQ(destinations(l), (std::vector<std::string>{"a.p21", "noext.p21", "c.txt.p21"}));
}

TEST(SxfBatchList, SortByEveryKey) {
  TypeMng t;
  t.set_current(3);
  DataMng l(t);
  l.add_entry(E("C:\\c.sfc", "", "1.001", "", "", 0, 0));
  // Two entries share result -9 so that the error code has to decide between them. Codes 12 and 3
  // also show that it is compared as a number: as text, 12 would come first.
  l.add_entry(E("C:\\B.sfc", "", "3.001", "", "", -9, 12));
  l.add_entry(E("C:\\a.sfc", "", "2.001", "", "", -9, 3));
  l.add_entry(E("C:\\d.sfc", "", "4.001", "", "", -7, 0));
  l.sort(kSortResult, false);
  EXPECT_EQ(destinations(l), (std::vector<std::string>{"2.001", "3.001", "4.001", "1.001"}));
  l.sort(kSortResult, true);
  // The exact reverse of the list above, including the two entries with equal results.
  EXPECT_EQ(destinations(l), (std::vector<std::string>{"1.001", "4.001", "3.001", "2.001"}));
  l.sort(kSortSource, false);
  // The order of the sources is a, B, c, d. A comparison by byte value would put the capital B
  // first.
  EXPECT_EQ(destinations(l), (std::vector<std::string>{"2.001", "3.001", "1.001", "4.001"}));
  l.sort(kSortDestination, true);
  EXPECT_EQ(destinations(l), (std::vector<std::string>{"4.001", "3.001", "2.001", "1.001"}));
}

TEST(SxfBatchList, PrecheckCodesAndWorkNames) {
  qortest::TempWorkspace ws;
  qortest::write_suite_file("B:\\IN\\A.SFC", "x");
  qortest::write_suite_file("B:\\IN\\B.SFC", "x");
  qortest::write_suite_file("B:\\OUT\\named.001", "old");
  qortest::write_suite_file("B:\\OUT\\user.001", "old");
  qortest::write_suite_file("B:\\OUT\\ro.001", "old");
  // Taking away write permission is what makes ro.001 read-only for the pre-check.
  fs::permissions(qor::host_path("B:\\OUT\\ro.001").path, fs::perms::owner_write, fs::perm_options::remove);
  TypeMng t;
  t.set_current(3);
  DataMng l(t);
  l.add_entry(E("B:\\IN\\A.SFC", "", "", "", "", -1, 0));              // -6
  l.add_entry(E("B:\\IN\\NONE.SFC", "", "n.001", "", "", -1, 0));      // -2
  // named.001 exists, but the caller asked for that name, so it isn't reported; the comparison
  // ignores case. The same does not excuse ro.001 below, which can't be overwritten.
  l.add_entry(E("B:\\IN\\A.SFC", "", "named.001", "", "NAMED.001", -1, 0));  // the caller's: -1
  l.add_entry(E("B:\\IN\\A.SFC", "", "user.001", "", "", -1, 0));      // -3
  l.add_entry(E("B:\\IN\\A.SFC", "", "ro.001", "", "ro.001", -1, 0));  // -4
  // This entry and the next differ in the case of the destination only, and both get the code, not
  // just the second.
  l.add_entry(E("B:\\IN\\A.SFC", "", "same.001", "", "", -1, 0));      // -7
  l.add_entry(E("B:\\IN\\B.SFC", "", "SAME.001", "", "", -1, 0));      // -7
  l.add_entry(E("B:\\IN\\NONE.SFC", "", "same.001", "", "", 0, 0));    // converted: left alone
  l.precheck("B:\\OUT");
  std::vector<int> got;
  for (const Entry& e : l.entries()) got.push_back(e.result);
  // The last entry has a missing source and a name used twice, yet keeps its 0, because converted
  // entries are not checked again.
  EXPECT_EQ(got, (std::vector<int>{-6, -2, -1, -3, -4, -7, -7, 0}));

  l.assign_work_names("B:\\OUT\\");
  // Put there between the two calls so that the second must step over a number that is in use on
  // disk. Every entry moves up by one, and the eighth ends at 9. The names handed out by the first
  // call block nothing, since no files exist for them.
  qortest::write_suite_file("B:\\OUT\\00000001.001", "taken");
  l.assign_work_names("B:\\OUT\\");
  EXPECT_EQ(l.entries()[0].destination, "00000002.001");
  EXPECT_EQ(l.entries()[1].destination, "00000003.001");
  // Converted entries get a work name too, although the pre-check leaves them alone.
  EXPECT_EQ(l.entries()[7].destination, "00000009.001");
}

TEST(SxfBatchList, ResultTextsAndLogFilesOfThisSession) {
  qortest::TempWorkspace ws;
  TypeMng t;
  t.set_current(1);
  DataMng l(t);
  l.add_entry(E("B:\\a.001", "", "a.sfc", "", "", -9, 12));
  l.add_entry(E("B:\\b.001", "", "b.sfc", "", "", 0, 0));
  l.add_entry(E("B:\\c.001", "", "c.sfc", "", "", -5, 0));
  l.add_entry(E("B:\\d.001", "", "", "", "", -6, 0));
  // Checked before any log exists; the same entry gains the log mark once a.log is written, so the
  // text depends on the folder's contents at the time of the call.
  EXPECT_EQ(l.result_text(l.entries()[0], "B:\\OUT"), "変換エラー(12)");
  qortest::write_suite_file("B:\\OUT\\a.log", "[ERROR]\r\nMESSAGE=x\r\n");
  qortest::write_suite_file("B:\\OUT\\b.log", "[FILE]\r\nSXFFILE=x\r\n[USER]\r\n");
  EXPECT_EQ(l.result_text(l.entries()[0], "B:\\OUT"), "変換エラー(12)(ログ)");
  EXPECT_EQ(l.result_text(l.entries()[1], "B:\\OUT"), "正常終了") << "an empty [USER] holds no key";
  EXPECT_EQ(l.result_text(l.entries()[2], "B:\\OUT"), "変換先不存在");
  EXPECT_EQ(l.result_text(l.entries()[3], "B:\\OUT"), "変換先未入力");
  // Without a destination there is no base for a log name, and the result is empty instead of a
  // bare ".log" in the folder.
  EXPECT_EQ(DataMng::log_file(l.entries()[3], "B:\\OUT"), "");
  EXPECT_EQ(DataMng::log_file(l.entries()[0], "B:\\OUT"), "B:\\OUT\\a.log");

  // Only a log a converter of this session wrote is deleted: b.log was
  // there before (the user's file).
  l.entries()[0].log_made = true;
  // A read-only log has to be deleted as well.
  fs::permissions(qor::host_path("B:\\OUT\\a.log").path, fs::perms::owner_write, fs::perm_options::remove);
  l.delete_logs("B:\\OUT");
  EXPECT_FALSE(fs::exists(qor::host_path("B:\\OUT\\a.log").path));
  EXPECT_TRUE(fs::exists(qor::host_path("B:\\OUT\\b.log").path));
}

TEST(SxfBatchList, ShortenedPaths) {
  const char* path = "C:\\aaaa\\b\\c\\d\\e";
  // The widths are in bytes. The full path has 15, and dropping a folder gives 14, 12, 10 and 8.
  // Width 3 shows that the shortest form is returned even when it doesn't fit.
  struct Case {
    size_t width;
    const char* shown;
  } cases[] = {{15, "C:\\aaaa\\b\\c\\d\\e"}, {14, "C:\\...\\b\\c\\d\\e"}, {13, "C:\\...\\c\\d\\e"},
               {11, "C:\\...\\d\\e"},       {9, "C:\\...\\e"},            {3, "C:\\...\\e"}};
  for (const Case& c : cases) {
    EXPECT_EQ(shorten_path(path, [&](const std::string& s) { return s.size() <= c.width; }), c.shown) << c.width;
  }
  // Nothing lies between the drive and the name, so the path stays whole although the callback
  // refuses everything.
  EXPECT_EQ(shorten_path("C:\\long", [](const std::string&) { return false; }), "C:\\long");
}

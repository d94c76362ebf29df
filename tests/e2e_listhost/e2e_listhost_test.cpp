// LISTHOST under qorhost: a list of 61 title columns in a 64-column window,
// a wide list with its side-scroll areas, unset and out-of-range values
// shown blank, a code outside the dictionary refused and the popup
// "一覧選択" filling the field, a record stored from the input row; the list
// input control paging, storing new keys, ending on key 5, deleting picked
// and ranged rows after the confirmation, and the smallest button set.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "flsvc/flsvc.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/dbf_reader.h"
#include "qortest/golden.h"
#include "qortest/host.h"
#include "qortest/tmux_session.h"

namespace {

namespace fs = std::filesystem;

// Every snapshot of a record file, in order.
std::string snapshots_in(const std::string& record) {
  std::string out;
  for (size_t at = record.find("--- snapshot"); at != std::string::npos;
       at = record.find("--- snapshot", at + 1)) {
    const size_t end = record.find("\n---\n", at);
    out += record.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
  }
  return out;
}

int count_of(const std::string& record, const std::string& call) {
  int n = 0;
  for (size_t at = record.find("\n" + call); at != std::string::npos;
       at = record.find("\n" + call, at + 1))
    ++n;
  return n;
}

// Titles of 7 + 12 + 12 + 12 + 10 + 8 = 61 columns.
const char8_t* kParcels =
    u8"title|地番一覧\n"
    u8"file|C:\\LIST\\CHIBAN.DBF\n"
    u8"item|N|5|0|0|1|99999|0|0|番号   \n"
    u8"item|C|10|0|0|0|0|0|0|名称        \n"
    u8"item|R|8|2|-1|-100000|100000|0|0|面積        \n"
    u8"item|D|8|0|0|19000101|20991231|0|0|日付        \n"
    u8"item|K|2|0|0|0|0|1|3|地目      \n"
    u8"item|N|4|0|-1|0|999|0|0|筆数    \n"
    u8"stored|C|20|0|0|0|0|0|0|備考\n"
    u8"dic|1|宅地\n"
    u8"dic|2|田\n"
    u8"dic|3|畑\n"
    u8"record|1|本町|120.5|20261218|1|3|memo\n"
    u8"# unset real and count, a date before the first one allowed\n"
    u8"record|2|旧地||18991231|2||\n"
    u8"# a real within 0.00001 of its unset value, a code outside the dictionary\n"
    u8"record|3|空地|-1.000001|20000101|7|0|\n";

// The counters "[  top/count]" of every snapshot, as "top/count".
std::vector<std::string> counters_in(const std::string& record) {
  std::vector<std::string> out;
  const std::regex counter(R"(\[ *(\d+)/ *(\d+)\])");
  for (size_t at = record.find("--- snapshot"); at != std::string::npos;
       at = record.find("--- snapshot", at + 1)) {
    const size_t row = record.find("\n|", at);
    const std::string line = record.substr(row + 1, record.find('\n', row + 1) - row - 1);
    std::smatch m;
    out.push_back(std::regex_search(line, m, counter) ? m[1].str() + "/" + m[2].str() : "?");
  }
  return out;
}

// A list of four items in a 56-column window and `count` records 1..count
// (value 10 x key, name "N<key>", count the key).
std::u8string numbered(int count, const char8_t* buttons = u8"0") {
  std::u8string d = u8"title|番号一覧\nfile|C:\\LIST\\NUMBERS.DBF\nbuttons|";
  d += buttons;
  d += u8"\nitem|N|5|0|0|1|99999|0|0|番号   \n"
       u8"item|N|5|0|-1|0|99999|0|0|数値      \n"
       u8"item|C|10|0|0|0|0|0|0|名称                          \n"
       u8"item|N|4|0|-1|0|9999|0|0|件数  \n";
  for (int k = 1; k <= count; ++k) {
    const std::string line =
        "record|" + std::to_string(k) + "|" + std::to_string(10 * k) + "|N" + std::to_string(k) +
        "|" + std::to_string(k) + "\n";
    d += std::u8string(line.begin(), line.end());
  }
  return d;
}

class ListHost : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    flsvc::set_folder(10, "B:\\SHEET");
    fs::create_directories(qor::host_path("B:\\SHEET").path);
    fs::create_directories(qor::host_path("B:\\LIST").path);
  }
  // The task on a description file: its answer, the record file.
  std::pair<std::string, std::string> run(const std::u8string& description,
                                          const std::string& script) {
    return run(description.c_str(), script);
  }
  // The records of the list's keyed table: "SEQ_NO|key|value|'name'" lines.
  std::string table_dump() {
    const auto dump = qortest::dbf_dump({qor::host_path("B:\\SHEET\\LISTNUMBERS.DBF").path},
                                        host_.dir() / "dbf.txt");
    if (!dump) return "no reader";
    return dump->substr(dump->find('\n', dump->find('\n') + 1) + 1);
  }
  std::pair<std::string, std::string> run(const char8_t* description, const std::string& script) {
    const std::string text = qor::utf8_to_cp932(u8s(description));
    qortest::write_file(qor::host_path("B:\\LIST\\FORM.TXT").path, text);
    const fs::path send = host_.write("send.txt", "text 80 B:\\LIST\\FORM.TXT\n");
    const fs::path play = host_.write("play.txt", script);
    const fs::path record = host_.dir() / "record.txt";
    fs::remove(record);
    auto r = host_.host({"run", "LISTHOST", "--send", send.string(), "--recv", "24"},
                        {{"QOR_CONSOLE_SCRIPT", play.string()},
                         {"QOR_CONSOLE_RECORD", record.string()}});
    EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
    return {answer_text(r.out), qortest::read_file(record)};
  }
  void golden(const std::string& name, const std::string& got) {
    qortest::expect_golden_file(std::string(E2E_LISTHOST_GOLDEN) + "/" + name, got);
  }
  static std::string padded(std::string s) {
    s.resize(24, ' ');
    return s;
  }
  qortest::HostWorkspace host_;
};

TEST_F(ListHost, SixtyOneColumnsAndBlankValues) {
  const auto [answer, record] = run(kParcels, "snapshot list\nkey 7\n");
  EXPECT_EQ(answer, padded("LIST 0 3"));
  golden("list_61.txt", snapshots_in(record));
  // The table in the sheet data folder under the form's name, drive and
  // folder marks taken out.
  EXPECT_TRUE(fs::exists(qor::host_path("B:\\SHEET\\LISTCHIBAN.DBF").path));
}

TEST_F(ListHost, CodesRefusedOrPickedFromTheList) {
  // Key 4 typed; 9 in the K field (not in the dictionary); the popup entry
  // and the dictionary's second line; the row stored with the end key 5.
  const auto [answer, record] =
      run(kParcels, u8s(u8"click 17 1\ntype 4\n"
                        u8"click 17 44\ntype 9\nsnapshot refused\n"
                        u8"click 17 44\npopup \"一覧選択\"\nsnapshot popup\nclick 1 2\n"
                        u8"snapshot picked\nkey 5\nsnapshot stored\nkey 7\n"));
  EXPECT_EQ(answer, padded("LIST 0 4"));
  EXPECT_EQ(count_of(record, "BUZZER"), 1);
  golden("codes.txt", snapshots_in(record));
}

TEST_F(ListHost, WideListsScrollSideways) {
  std::u8string wide = kParcels;
  for (const char8_t* title : {u8"所有者      ", u8"住所        ", u8"備考２      "}) {
    const std::u8string item = u8"item|C|10|0|0|0|0|0|0|" + std::u8string(title) + u8"\n";
    wide.insert(wide.find(u8"stored|"), item);
  }
  // The record lines gain the three values.
  for (size_t at = wide.find(u8"record|"); at != std::u8string::npos;
       at = wide.find(u8"record|", at + 1)) {
    const size_t end = wide.find(u8'\n', at);
    const size_t last_bar = wide.rfind(u8'|', end);
    wide.insert(last_bar, u8"|a|b|c");
  }
  // To the rightmost columns, back one column to the left, to the leftmost.
  const auto [answer, record] =
      run(wide.c_str(), "snapshot wide\nclick 2 72\nsnapshot right\nclick 2 2\nsnapshot "
                        "one-left\nclick 16 0\nsnapshot home\nkey 7\n");
  EXPECT_EQ(answer, padded("LIST 0 3"));
  golden("wide.txt", snapshots_in(record));
}

}  // namespace

namespace {

TEST_F(ListHost, EmptyListShowsThirteenBlankLinesAndOneOfNone) {
  const auto [answer, record] = run(numbered(0), "snapshot empty\nkey 11\nsnapshot paged\n");
  EXPECT_EQ(answer, padded("LIST 0 0"));  // the exhausted script ends the screen as key 7
  EXPECT_EQ(counters_in(record), (std::vector<std::string>{"1/0", "1/0"}));
  golden("empty.txt", snapshots_in(record));
}

TEST_F(ListHost, PagesOfTwelveLinesKeepOneInView) {
  std::string script;
  for (const char* key : {"11", "11", "11", "10", "10", "10"})
    script += "snapshot\nkey " + std::string(key) + "\n";
  // Then a position typed into the counter, and one outside the list
  // (the buzzer; the counter shows the top again).
  script += "snapshot\nclick 0 42\ntype 20\nsnapshot\nclick 0 42\ntype 31\nsnapshot\nkey 7\n";
  const auto [answer, record] = run(numbered(30), script);
  EXPECT_EQ(answer, padded("LIST 0 30"));
  EXPECT_EQ(counters_in(record),
            (std::vector<std::string>{"1/30", "13/30", "25/30", "30/30", "18/30", "6/30", "1/30",
                                      "20/30", "20/30"}));
  EXPECT_EQ(count_of(record, "BUZZER"), 1);
}

TEST_F(ListHost, ANewKeyIsStoredOnTheLastLine) {
  // Key 40 typed and its values: stored on the last field, appended as the
  // 40th entry and shown on the last line (top 28), the input showing it
  // again; key 5 on the value field of key 41 skips to the name without
  // storing the 7, key 5 on the last field stores what was entered before.
  const auto [answer, record] =
      run(numbered(39), "click 17 1\ntype 40\ntype 400\ntype NEW\ntype 4\nsnapshot stored\n"
                        "click 17 1\ntype 41\ntype \"7\" 5\ntype X\nkey 5\nsnapshot skipped\n"
                        "click 17 1\nkey 5\n");
  EXPECT_EQ(answer, padded("LIST 0 41"));
  EXPECT_EQ(counters_in(record), (std::vector<std::string>{"28/40", "29/41"}));
  golden("stored.txt", snapshots_in(record));
  const std::string dump = table_dump();
  EXPECT_NE(dump.find("40|40|400|'NEW'|4\n"), std::string::npos) << dump;
  // Key 41 had no record: the values shown before stay, the 7 ended by
  // key 5 is not taken.
  EXPECT_NE(dump.find("41|41|400|'X'|4\n"), std::string::npos) << dump;
}

TEST_F(ListHost, DeleteModePicksRangesAndConfirms) {
  // Line 3 picked; the range 9..5 after the popup entry; on the
  // confirmation screen the first three of the six left out; the other
  // three deleted. The script ends in the list, as key 7 would.
  const auto [answer, record] =
      run(numbered(10), u8s(u8"click 0 5\nclick 5 3\n"
                            u8"popup \"画面内範囲指定選択\"\nsnapshot start\nclick 11 3\n"
                            u8"snapshot end\nclick 7 3\nsnapshot picked\nkey 5\n"
                            u8"click 1 3\nclick 2 3\nclick 3 3\nsnapshot confirm\nkey 5\n"
                            u8"snapshot deleted\n"));
  EXPECT_EQ(answer, padded("LIST 0 7"));
  golden("delete.txt", snapshots_in(record));
  EXPECT_EQ(counters_in(record).back(), "1/7");
  EXPECT_EQ(table_dump(),
            "1|1|10|'N1'|1\n2|2|20|'N2'|2\n3|3|30|'N3'|3\n4|4|40|'N4'|4\n5|5|50|'N5'|5\n"
            "6|6|60|'N6'|6\n10|10|100|'N10'|10\n");
}

TEST_F(ListHost, TheSmallestButtonSet) {
  const auto [answer, record] = run(numbered(2, u8"3"), "snapshot set3\nkey 5\n");
  EXPECT_EQ(answer, padded("LIST 0 2"));
  golden("set3.txt", snapshots_in(record));
  for (const char* absent : {"一括", "項目", "自動", "検査"})
    EXPECT_EQ(snapshots_in(record).find(absent), std::string::npos) << absent;
}

}  // namespace

namespace {

TEST_F(ListHost, SortByKeysChosenOnTheSettingsScreen) {
  const std::u8string list =
      u8"title|並替\nfile|C:\\LIST\\NUMBERS.DBF\n"
      u8"item|N|5|0|0|1|99999|0|0|番号   \n"
      u8"item|N|5|0|-9999|-999|999|0|0|数値      \n"
      u8"item|C|10|0|0|0|0|0|0|名称                          \n"
      u8"item|N|4|0|-1|0|9999|0|0|件数  \n"
      u8"record|1|3|b|1\nrecord|2|-2|a|2\nrecord|3|10|c|3\nrecord|4|3|a|4\nrecord|5|-2|b|5\n";
  // Accepted with no key: nothing sorted. Then 数値 descending (10, 3,
  // -2), 名称 (a character item: passed over) and 件数 ascending as keys.
  const auto [answer, record] =
      run(list, u8s(u8"click 0 15\nsnapshot none\nkey 5\n"
                    u8"click 0 15\nclick 3 2\nclick 2 37\nclick 3 2\nclick 3 2\n"
                    u8"snapshot keys\nkey 5\nsnapshot sorted\n"));
  EXPECT_EQ(answer, padded("LIST 0 5"));
  golden("sort.txt", snapshots_in(record));
  const std::string sorted = record.substr(record.find("--- snapshot sorted"));
  std::vector<std::string> keys;
  for (size_t at = sorted.find("\n|    "); keys.size() < 5 && at != std::string::npos;
       at = sorted.find("\n|    ", at + 1))
    keys.push_back(sorted.substr(at + 2, 6));
  EXPECT_EQ(keys, (std::vector<std::string>{"     3", "     1", "     4", "     2", "     5"}));
}

}  // namespace

namespace {

TEST_F(ListHost, BulkChangeOfChosenItemsInSelectedRows) {
  // The bulk screen left with 5 and nothing flagged: no selection mode.
  // Then 件数 flagged and set to 77, rows 2 and 4 selected and confirmed.
  const auto [answer, record] =
      run(numbered(5), "click 0 10\nsnapshot nothing\nkey 5\nsnapshot edit\n"
                       "click 0 10\nclick 3 0\nclick 3 23\ntype 77\nsnapshot bulk\nkey 5\n"
                       "click 4 3\nclick 6 3\nsnapshot chosen\nkey 5\nkey 5\nsnapshot changed\n");
  EXPECT_EQ(answer, padded("LIST 0 5"));
  golden("bulk.txt", snapshots_in(record));
  EXPECT_EQ(table_dump(), "1|1|10|'N1'|1\n2|2|20|'N2'|77\n3|3|30|'N3'|3\n4|4|40|'N4'|77\n"
                          "5|5|50|'N5'|5\n");
}

}  // namespace

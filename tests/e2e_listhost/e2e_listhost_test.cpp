// LISTHOST under qorhost: a list of 61 title columns in a 64-column window,
// a wide list with its side-scroll areas, unset and out-of-range values
// shown blank, a code outside the dictionary refused and the popup
// "一覧選択" filling the field, a record stored from the input row.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flsvc/flsvc.h"
#include "qcore/paths.h"
#include "qcore/text.h"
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

// The district list and the address list under qorhost, entered through
// CKU_LST and ADR_LST by the sample task "A:CODESAMP.EXE" on the code
// tables of the session's workspace: sessions played from console scripts
// (their screens golden files), then typed in tmux through the terminal
// front end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flsvc/flsvc.h"
#include "landreg/landreg.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/golden.h"
#include "qortest/host.h"
#include "qortest/tmux_session.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

namespace fs = std::filesystem;

RDB_FIELD_DEF def(const char* name, char type, uint8_t width) {
  RDB_FIELD_DEF f{};
  qor::pstr_set(f.name, name, 10);
  f.type = type;
  f.width = width;
  return f;
}

void make(const char* name, const std::vector<RDB_FIELD_DEF>& fields) {
  int32_t st = -1;
  RDB_GEN(int32_t(fields.size()), fields.data(), qor::PStr(name).raw(), &st);
  ASSERT_EQ(st, 0) << name;
}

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

class CodeScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    flsvc::set_folder(16, "B:\\WORK");
    fs::create_directories(qor::host_path("B:\\WORK").path);
  }
  void districts() {
    make("地区.DBC", {def("地区CD", 'N', 5), def("地区名称", 'C', 20)});
    CKU_STT();
    for (auto [code, name] : {std::pair{12000, "本町"}, {12001, "一丁目"}, {12002, "二丁目"},
                              {500, "旧地区"}}) {
      CKU_REC r{};
      r.code = code;
      qor::pstr_set(r.name, name, 80);
      int32_t st = -1;
      CKU_PUT(code, &r, &st);
      ASSERT_EQ(st, 0);
    }
    CKU_END();
  }
  void addresses(uint8_t width) {
    make("住所.DBC", {def("所有者CD", 'C', 10), def("住所No", 'N', 2), def("郵便番号", 'C', 8),
                      def("住所１", 'C', width), def("住所２", 'C', width),
                      def("住所３", 'C', width)});
  }
  // The task run from a script: the host's report and the screens.
  std::pair<std::string, std::string> run(const std::string& message, const std::string& script) {
    const fs::path send = host_.write("send.txt", "text 24 " + message + "\n");
    const fs::path play = host_.write("play.txt", script);
    const fs::path record = host_.dir() / "record.txt";
    fs::remove(record);
    auto r = host_.host({"run", "CODESAMP", "--send", send.string(), "--recv", "24"},
                        {{"QOR_CONSOLE_SCRIPT", play.string()}, {"QOR_CONSOLE_RECORD", record.string()}});
    EXPECT_NE(r.out.find("task ended with code 0"), std::string::npos) << r.out;
    return {answer_text(r.out), snapshots_in(qortest::read_file(record))};
  }
  void golden(const std::string& name, const std::string& got) {
    qortest::expect_golden_file(std::string(E2E_LANDREG_GOLDEN) + "/" + name, got);
  }
  std::string district(int32_t code) {
    CKU_STT();
    CKU_REC r{};
    int32_t st = -1;
    CKU_GET(code, &r, &st);
    CKU_END();
    return st == 0 ? std::string(qor::trim_right(qor::pstr_view(r.name))) : "(none)";
  }

  qortest::HostWorkspace host_;
};

std::string padded(std::string s) {
  s.resize(24, ' ');
  return s;
}

TEST_F(CodeScreens, DistrictSession) {
  districts();
  // The first page with its ditto rows; two rows down (a sub-district on
  // top); in edit mode 13005 creating 13000 and 13005; 12002 deleted at
  // once; 5 in the name field of 500 (empty name, the screen stays); 5 in
  // the code field leaves.
  const auto [answer, screens] = run(
      "CKU 0", u8s(u8"snapshot rows\nkey 11\nkey 11\nsnapshot sub-district-on-top\n"
                   u8"key -202\ntype 13005\ntype 中町\ntype 五番\nsnapshot new-main\n"
                   u8"type 12002\nkey -203\nsnapshot deleted\n"
                   u8"type 500\nkey 5\nsnapshot empty-name\nkey 5\n"));
  EXPECT_EQ(answer, padded("CKU -1 0"));
  EXPECT_EQ(district(13000), qor::utf8_to_cp932(u8s(u8"中町")));
  EXPECT_EQ(district(13005), qor::utf8_to_cp932(u8s(u8"五番")));
  EXPECT_EQ(district(12002), "(none)");
  EXPECT_EQ(district(500), "");
  golden("districts.txt", screens);
}

TEST_F(CodeScreens, AddressSession) {
  addresses(16);
  // An owner with no address: the empty page; in edit mode two addresses
  // added, the first changed, the last deleted.
  const auto [answer, screens] = run(
      "ADR OWNER000011",
      u8s(u8"snapshot empty\nkey 82\n"
          u8"type 1\ntype 100-0001\ntype 東京都\ntype 千代田区\ntype 一丁目\n"
          u8"type 2\ntype 530-0001\ntype 大阪府\ntype 大阪市\ntype 北区\nsnapshot two\n"
          u8"type 1\ntype 100-0002\ntype 京都府\ntype \ntype \n"
          u8"type 2\nkey 84\nkey 14\nsnapshot last-deleted\nkey 7\n"));
  EXPECT_EQ(answer, padded("ADR -1 OWNER000011"));
  golden("addresses.txt", screens);
  ADR_STT();
  int32_t count = -1;
  ADR_MAX(&count);
  EXPECT_EQ(count, 1);
  ADR_REC a{};
  int32_t st = -1;
  ADR_GET(qor::PStr("OWNER000011").raw(), &a, &st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(qor::trim_right(qor::pstr_view(a.line1)), qor::utf8_to_cp932(u8s(u8"京都府")));
  ADR_END();
}

TEST_F(CodeScreens, WideAddressFieldsScrollSideways) {
  addresses(30);
  ADR_STT();
  ADR_REC a{};
  qor::pstr_set(a.key, "OWNER000011", 80);
  qor::pstr_set(a.line3, "THIRD LINE", 80);
  int32_t st = -1;
  ADR_PUT(qor::PStr("OWNER000011").raw(), &a, &st);
  ASSERT_EQ(st, 0);
  ADR_END();
  const auto [answer, screens] =
      run("ADR OWNER000011",
          "snapshot wide\nkey 20\nkey 20\nkey 20\nsnapshot scrolled\nclick 4 3\nsnapshot back\nclick 4 3\n");
  EXPECT_EQ(answer, padded("ADR 0 OWNER000011"));
  golden("addresses_wide.txt", screens);
}

TEST_F(CodeScreens, TypedInTmux) {
  districts();
  addresses(16);
  if (!have_tmux()) GTEST_SKIP() << "tmux is not installed";
  auto session = [&](const std::string& message, auto&& typing) {
    const fs::path send = host_.write("send.txt", "text 24 " + message + "\n");
    Tmux t;
    std::vector<std::string> cmd{"new-session", "-d", "-s", "s", "-x", "100", "-y", "32",
                                 "-e", "LC_ALL=C.UTF-8", "-e", "TERM=xterm"};
    for (auto& a : host_.argv({"run", "CODESAMP", "--send", send.string(), "--tty"}))
      cmd.push_back(a);
    EXPECT_EQ(t.run(cmd), 0);
    t.run({"set-option", "-t", "s", "remain-on-exit", "on"});
    typing(t);
    EXPECT_TRUE(t.shows("task ended with code 0")) << t.pane();
    return answer_text(t.pane());
  };
  EXPECT_EQ(session("CKU 0",
                    [](Tmux& t) {
                      ASSERT_TRUE(t.shows(u8s(u8"地区リスト"))) << t.pane();
                      ASSERT_TRUE(t.shows(u8s(u8"〃"))) << t.pane();
                      t.keys("12001");
                      t.key("Enter");
                    }),
            padded("CKU 0 12001"));
  EXPECT_EQ(session("ADR OWNER000011",
                    [](Tmux& t) {
                      ASSERT_TRUE(t.shows(u8s(u8"住所リスト"))) << t.pane();
                      t.keys("1");
                      t.key("Enter");
                      ASSERT_TRUE(t.shows("[1]")) << t.pane();
                      // Each field shows on the input line once typed.
                      for (const char8_t* field : {u8"100-0001", u8"東京都"}) {
                        t.keys(u8s(field));
                        t.key("Enter");
                        ASSERT_TRUE(t.shows("[" + u8s(field))) << t.pane();
                      }
                      t.key("Enter");
                      t.key("Enter");
                    }),
            padded("ADR 0 OWNER000011"));
}

}  // namespace

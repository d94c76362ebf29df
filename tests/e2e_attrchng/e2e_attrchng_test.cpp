// ATTRCHNG under qorhost on a fixture drawing: the kind menu and the kind
// kept between runs, the part-number start, the mark option kept. Further cases of the kind
// screens follow the same pattern: a script, a run, the drawing read back
// (the line kind of two picked lines).
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr const char* kDrawing = "B:\\HOST.DRW";

std::string u8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class AttrchngE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.line(0, 0, 10, 0);     // 1
    b.line(0, 20, 10, 20);   // 2
    b.mark(80, 0, 3, 2.0);   // 3
    b.close();
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    uint8_t trans[72] = {};
    DEF_LAYER(dbcb, 1, qor::PStr("L").raw(), 1, 1, trans);
    DB_CLOSE(dbcb);
  }

  // One run of ATTRCHNG with a script (UTF-8) and a part number; answers
  // the console's record (the call log and the snapshots, UTF-8).
  std::string run(const std::string& script, int part = 0) {
    ++runs_;
    auto s = host_.write("session" + std::to_string(runs_) + ".txt", script);
    const auto record = host_.dir() / ("record" + std::to_string(runs_) + ".txt");
    auto r = host_.host({"run", "ATTRCHNG", "--part", std::to_string(part), "--drawing", kDrawing,
                         "--timeout", "20000"},
                        {{"QOR_CONSOLE_SCRIPT", s.string()}, {"QOR_CONSOLE_RECORD", record.string()}});
    EXPECT_EQ(r.code, 0) << r.out;
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  qortest::HostWorkspace host_;
  int runs_ = 0;
};

TEST_F(AttrchngE2e, TheKindChosenIsOfferedAtTheNextRun) {
  // A first run: nothing saved, the kind field empty.
  std::string first = run("snapshot first\ntype 4\nkey 8\n");
  EXPECT_NE(first.find(u8(u8"|属性種別[ ] |")), std::string::npos) << first;
  EXPECT_GE(count(first, u8(u8"シンボル変更")), 1u);
  // The next run offers the symbol kind.
  std::string second = run("snapshot second\nkey 8\n");
  EXPECT_NE(second.find(u8(u8"|属性種別[4] |")), std::string::npos) << second;
}

TEST_F(AttrchngE2e, PartNumberThreeOpensTheMarkScreenAtOnce) {
  std::string log = run("key 8\n", 3);
  EXPECT_EQ(count(log, u8(u8"属性変更")), 0u) << log;  // the menu never shows
  EXPECT_GE(count(log, u8(u8"マーク変更")), 1u) << log;
  // Ended with the mark screen, the kind is kept for the menu.
  std::string next = run("snapshot\nkey 8\n");
  EXPECT_NE(next.find(u8(u8"|属性種別[3] |")), std::string::npos) << next;
}

TEST_F(AttrchngE2e, TheMarkOptionToggledSurvivesToTheNextRun) {
  // The option button of the mark screen (row 1, columns 28 to 31) shows
  // one pair of glyphs when off and another when on.
  auto button = [](const std::string& log) {
    const size_t at = log.find(u8(u8"マーク["), log.find("--- snapshot"));
    return at == std::string::npos ? std::string() : log.substr(at, log.find('\n', at) - at);
  };
  const std::string off = button(run("snapshot\nclick 1 28\nkey 8\n", 3));
  const std::string on = button(run("snapshot\nkey 8\n", 3));
  ASSERT_FALSE(off.empty());
  ASSERT_FALSE(on.empty());
  EXPECT_NE(on, off);
  // Toggled back, the next run shows it off again.
  run("click 1 28\nkey 8\n", 3);
  EXPECT_EQ(button(run("snapshot\nkey 8\n", 3)), off);
}

TEST_F(AttrchngE2e, LineKindFourGivesSixIntervalsToTwoPickedLines) {
  run("click 0 6\ntype 4\ntype 10\ntype 2\ntype 1\npick 5 0 0.5\npick 5 20 0.5\nkey 7\n", 1);
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
  for (int32_t id : {1, 2}) {
    DBCAL_ELEMENT rec{};
    ASSERT_EQ(DB_SEEK(dbcb, id), 0);
    ASSERT_EQ(DB_READ_EX2(dbcb, &rec), 0);
    const uint8_t* r = reinterpret_cast<const uint8_t*>(&rec);
    EXPECT_EQ(qor::ld_i16(r + 8), 4) << id;
    EXPECT_EQ(r[10], 6) << id;
    float segs[10];
    std::memcpy(segs, r + 11, sizeof segs);
    EXPECT_EQ(std::vector<float>(segs, segs + 10), (std::vector<float>{10, 2, 1, 2, 1, 2, 0, 0, 0, 0})) << id;
  }
  DB_CLOSE(dbcb);
}

}  // namespace

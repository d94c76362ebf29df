// The drawing writer under the host: the task DZWTASK files three line
// entities and queues 1200 ids inside one undo block; SECLNDRW receives
// them in batches and writes the entities' figures into the host's drawing,
// which takes the block back as one. And the mode items the host is given.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/host.h"
#include "y4cmnacs/y4cmnacs.h"
#include "y4dbcal/server.h"
#include "y4dbcal/y4dbcal.h"

namespace {

namespace fs = std::filesystem;
using Elements = drawfix::Elements;

const char* kDrawing = "B:\\DRAW\\HOST.DRW";

class DrawLinkE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    fs::create_directories(qor::Workspace::drive_root('B') / "DRAW");
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.line(0, 0, 5, 5);
    b.close();
    log_ = host_.dir() / "calls.log";
  }

  qortest::Env env() { return {{"QOR_LENT_DRAWING", kDrawing}, {"QOR_CALL_LOG", log_.string()}}; }

  // The lines `who` logged, without its name.
  std::vector<std::string> logged(const std::string& who) {
    std::istringstream in(qortest::read_file(log_));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
      if (l.rfind(who + " ", 0) == 0) lines.push_back(l.substr(who.size() + 1));
    return lines;
  }

  qortest::HostWorkspace host_;
  fs::path log_;
};

TEST_F(DrawLinkE2e, WriterGetsTheIdsInBatchesAndDrawsTheFigures) {
  ASSERT_TRUE(host_.serve({y4dbcal::kServerName}, env()));
  Elements before = drawfix::read_elements(kDrawing);
  std::string rec = "hex";
  for (int i = 0; i < 28; ++i) rec += " 00";
  fs::path msgs = host_.write("send.msg", "text8 CAL_AP\n" + rec + "\n" + rec + "\n");
  qortest::Run r = host_.host({"run", "A:DZWTASK.EXE", "--send", msgs.string(), "--recv", "1", "--timeout", "60000"},
                              env(), 120000);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 03"), std::string::npos) << r.out;

  // The undo start, three batches (the first led by the entity queued by
  // its negated id), the queue before the undo end, then the end.
  std::vector<std::string> task = logged("DZWTASK");
  ASSERT_EQ(task.size(), 1u) << qortest::read_file(log_);
  std::string first_id = task[0].substr(0, task[0].find(' '));
  ASSERT_NE(first_id, "0");
  std::vector<std::string> lines = logged("SECLNDRW");
  ASSERT_EQ(lines.size(), 6u) << qortest::read_file(log_);
  EXPECT_EQ(lines[0], "3");
  EXPECT_EQ(lines[1], "11 500 " + first_id + " 0");
  EXPECT_EQ(lines[2], "11 500 0 0");
  EXPECT_EQ(lines[3], "11 200 0 0");
  EXPECT_EQ(lines[4], "4");
  EXPECT_EQ(lines[5], "99");

  // The three lines are in the host's drawing.
  Elements after = drawfix::read_elements(kDrawing);
  ASSERT_EQ(after.size(), before.size() + 3);
  std::vector<std::vector<double>> drawn;
  for (auto& [id, bytes] : after) {
    if (before.count(id)) continue;
    ASSERT_EQ(bytes.size(), 40u);
    EXPECT_EQ(qor::ld_i16(bytes.data()), 2);
    EXPECT_EQ(qor::ld_i16(bytes.data() + 2), 1);  // on layer 1
    std::vector<double> xy;
    for (int i = 0; i < 4; ++i) xy.push_back(qor::ld_f64(bytes.data() + 8 + 8 * i));
    drawn.push_back(xy);
  }
  // In the order of the ids sent, each from its stored start to its end.
  EXPECT_EQ(drawn, (std::vector<std::vector<double>>{{0, 0, 10, 0}, {0, 0, 0, 10}, {10, 0, 0, 10}}));

  // The host takes the writer's block back whole.
  uint8_t dbcb[kDbcalDbcbSize] = {};
  ASSERT_EQ(DB_OPEN(dbcb, "********"), 0);
  DB_STEP_RECOVER(dbcb);
  DB_CLOSE(dbcb);
  EXPECT_EQ(drawfix::read_elements(kDrawing), before);
}

TEST_F(DrawLinkE2e, ModeItemsGivenToTheHost) {
  qortest::Run r = host_.host({"--mode", "16=2", "--mode", "128=-3"});
  ASSERT_EQ(r.code, 0) << r.out;
  struct Case { int32_t item, value; } cases[] = {{16, 2}, {128, -3}, {17, 0}};
  for (auto c : cases) {
    int32_t v = 99;
    DRFB_MODE_GET(c.item, &v);
    EXPECT_EQ(v, c.value) << c.item;
  }
}

}  // namespace

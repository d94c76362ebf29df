// The sample task SEIKASMP under qorhost: a result set laid out in the
// lent drawing, area-table items on two sheets with only the shown sheet's
// frames and captions drawn, the layout frames as named sets, and a second
// run that reads the whole set back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const char* kDrawing = "B:\\DRAW\\SEIKA.DRW";

std::string sheet_rec() {
  std::string s = "hex";
  for (int i = 0; i < 28; ++i) s += " 00";
  return s + "\n";
}

std::string text_of(const Bytes& b) { return std::string(b.begin(), b.end()); }

class SeikasetE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    fs::create_directories(qor::Workspace::drive_root('B') / "DRAW");
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.line(0, 0, 10, 10);
    b.close();
  }
  qortest::Run run_task() {
    fs::path msgs = host_.write("send.msg", "text8 CAL_AP\n" + sheet_rec() + sheet_rec());
    return host_.host({"run", "A:SEIKASMP.EXE", "--send", msgs.string(), "--recv", "1", "--timeout", "10000"},
                      {{"QOR_LENT_DRAWING", kDrawing}});
  }
  qortest::HostWorkspace host_;
};

TEST_F(SeikasetE2e, ItemsOfTheShownSheetAndTheLayoutFramesAreDrawn) {
  qortest::Run r = run_task();
  ASSERT_EQ(r.code, 0) << r.out;
  ASSERT_NE(r.out.find("recv 1: 1 byte: 01"), std::string::npos) << r.out;

  const drawfix::Elements el = drawfix::read_elements(kDrawing);
  std::map<int16_t, int> kinds;
  std::vector<std::string> sets, texts;
  for (const auto& [id, b] : el) {
    const int16_t kind = qor::ld_i16(b.data());
    ++kinds[kind];
    if (kind == 13) sets.push_back(text_of(Bytes(b.begin() + 4, b.begin() + 20)));
    if (kind == 7) texts.push_back(text_of(Bytes(b.begin() + 50, b.end())));
  }
  // The fixture's line; two layout frames with their labels in two sets;
  // the frames and captions of the two items of sheet 1.
  EXPECT_EQ(kinds[2], 1);
  EXPECT_EQ(kinds[6], 4);
  EXPECT_EQ(kinds[7], 4);
  EXPECT_EQ(kinds[13], 2);
  EXPECT_EQ(sets, (std::vector<std::string>{"図郭[01]        ", "図郭[02]        "}));
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"Z[01]", "Z[02]", "機種名／計算式", "丈(三) 12.12"}));  // in byte order
  // Each set holds its frame and label, on layer 2000.
  for (const auto& [id, b] : el) {
    if (qor::ld_i16(b.data()) != 13) continue;
    ASSERT_EQ(b.size(), 68u);
    for (int m = 0; m < 2; ++m) {
      const auto member = el.find(qor::ld_i32(b.data() + 60 + 4 * m));
      ASSERT_NE(member, el.end());
      EXPECT_EQ(qor::ld_i16(member->second.data()), m == 0 ? 6 : 7);
      EXPECT_EQ(qor::ld_i16(member->second.data() + 2), 2000);
    }
  }
  EXPECT_TRUE(fs::exists(qor::host_path("SEIKAWRK.QLY").path));
  EXPECT_TRUE(fs::exists(qor::host_path("SEIKAWRK.ZTL").path));

  // The second run reads the layout and the items back and draws nothing.
  qortest::Run again = run_task();
  ASSERT_EQ(again.code, 0) << again.out;
  EXPECT_NE(again.out.find("recv 1: 1 byte: 02"), std::string::npos) << again.out;
  EXPECT_EQ(drawfix::read_elements(kDrawing), el);
}

}  // namespace

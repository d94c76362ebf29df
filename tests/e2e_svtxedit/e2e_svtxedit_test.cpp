// SVTXEDIT under qorhost on a lot drawing: the first run without the
// condition file writes it with version 3 and leader kind 3 and puts the
// drawing's leader modes and display sense back; the kind switched in the
// run is the one saved; a part number other than 0 leaves the file alone.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/host.h"
#include "y4dbcal/y4dbcal.h"

namespace {

constexpr const char* kDrawing = "B:\\LOT.D01";

class SvtxeditE2e : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host_.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host_.open());
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.text(10, 10, "P1", 2.0);
    b.close();
    uint8_t dbcb[kDbcalDbcbSize] = {};
    ASSERT_EQ(DB_OPEN_LONG(dbcb, kDrawing), 0);
    const uint8_t kind = 2, line_end = 4;
    PUT_MODE_INF(dbcb, 928, &kind, 1);
    PUT_MODE_INF(dbcb, 770, &line_end, 1);
    uint8_t v[2];
    qor::st_i16(v, 9);
    PUT_MODE_INF(dbcb, 128, v, 2);
    DB_CLOSE(dbcb);
    // The folder of the file service's kind 2, where the editor keeps its
    // condition file (the workspace does not name it: the service's own).
    std::filesystem::create_directories(qor::host_path("B:\\FLSVC\\K2").path);
  }

  void run(const std::string& script, int part) {
    ++runs_;
    auto s = host_.write("session" + std::to_string(runs_) + ".txt", script);
    auto r = host_.host({"run", "SVTXEDIT", "--part", std::to_string(part), "--drawing", kDrawing, "--timeout",
                         "20000"},
                        {{"QOR_CONSOLE_SCRIPT", s.string()}});
    EXPECT_EQ(r.code, 0) << r.out;
  }

  int mode(int16_t at, int16_t size) {
    uint8_t dbcb[kDbcalDbcbSize] = {};
    uint8_t b[2] = {};
    if (DB_OPEN_LONG(dbcb, kDrawing) != 0) return -1;
    GET_MODE_INF(dbcb, at, b, size);
    DB_CLOSE(dbcb);
    return size == 1 ? b[0] : qor::ld_i16(b);
  }

  // The condition file wherever the file service's folder put it.
  std::string inf() {
    for (const auto& e : std::filesystem::recursive_directory_iterator(host_.root())) {
      if (!e.is_regular_file() || qor::upper_sjis(e.path().filename().string()) != "SVTXEDIT.INF") continue;
      std::ifstream in(e.path(), std::ios::binary);
      std::stringstream t;
      t << in.rdbuf();
      return t.str();
    }
    return {};
  }

  qortest::HostWorkspace host_;
  int runs_ = 0;
};

TEST_F(SvtxeditE2e, FirstRunWritesTheConditionFileAndRestoresTheDrawing) {
  run("key 8\n", 1);  // the coordinate-value editor
  EXPECT_TRUE(inf().empty());

  run("click 0 1\nkey 8\n", 0);
  const std::string rec = inf();
  ASSERT_EQ(rec.size(), 256u);
  const auto* r = reinterpret_cast<const uint8_t*>(rec.data());
  EXPECT_EQ(qor::ld_i16(r + 45), 3);
  EXPECT_EQ(qor::ld_i16(r + 25), 3);  // the default leader kind
  double length = 0;
  std::memcpy(&length, r + 8, 8);
  EXPECT_DOUBLE_EQ(length, 3.0);
  EXPECT_EQ(r[16], 0);  // the triangle editor was the last one active
  EXPECT_EQ(mode(928, 1), 2);
  EXPECT_EQ(mode(770, 1), 4);
  EXPECT_EQ(mode(128, 2), 9);

  run("key 8\n", 1);
  EXPECT_EQ(inf(), rec);
}

}  // namespace

// The task DRAWOUT started by qorhost writes primitives through the
// library's writers into the host's drawing; the saved drawing holds them
// byte for byte (read with DFACCESS), without the sets it deleted.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const char* kDrawing = "B:\\DRAW\\OUT.DRW";

std::string sheet_rec() {
  std::string s = "hex";
  for (int i = 0; i < 28; ++i) s += " 00";
  return s + "\n";
}

double r(const Bytes& b, int off) { return qor::ld_f64(b.data() + off); }
int16_t i16(const Bytes& b, int off) { return qor::ld_i16(b.data() + off); }

TEST(DrawoutE2e, TaskWritesPrimitivesIntoTheHostsDrawing) {
  qortest::HostWorkspace host;
  auto init = host.init();
  ASSERT_EQ(init.code, 0) << init.out;
  ASSERT_TRUE(host.open());
  fs::create_directories(qor::Workspace::drive_root('B') / "DRAW");
  {
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.close();
  }
  fs::path msgs = host.write("send.msg", "text8 CAL_AP\n" + sheet_rec() + sheet_rec());
  qortest::Run run = host.host({"run", "A:DRAWOUT.EXE", "--send", msgs.string(), "--recv", "1", "--timeout", "10000"},
                               {{"QOR_LENT_DRAWING", kDrawing}});
  ASSERT_EQ(run.code, 0) << run.out;
  ASSERT_NE(run.out.find("recv 1: 1 byte: 01"), std::string::npos) << run.out;

  drawfix::Elements e = drawfix::read_elements(kDrawing);
  std::vector<int32_t> ids;
  for (auto& [id, b] : e) ids.push_back(id);
  // 10 to 14 went with the outer set, 15 and 16 with the set that lists itself.
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 18, 19}));

  // The line: header and four reals, 40 bytes.
  const Bytes& line = e[1];
  ASSERT_EQ(line.size(), 40u);
  EXPECT_EQ(i16(line, 0), 2);
  EXPECT_EQ(i16(line, 2), 1);
  EXPECT_EQ((std::vector<double>{r(line, 8), r(line, 16), r(line, 24), r(line, 32)}),
            (std::vector<double>{0, 0, 10, 0}));

  // Text along a line: 2.5 x three characters = 7.5 upwards; 6 bytes.
  const Bytes& symb = e[2];
  ASSERT_EQ(symb.size(), 56u);
  EXPECT_EQ(i16(symb, 0), 7);
  EXPECT_NEAR(r(symb, 24), 0, 1e-12);
  EXPECT_EQ(r(symb, 32), 7.5);
  EXPECT_EQ(i16(symb, 48), 6);
  EXPECT_EQ(std::string(symb.begin() + 50, symb.end()), "測点名");

  // Placement 5 between points 20 apart: 6.25 in from both ends.
  const Bytes& imge = e[3];
  ASSERT_EQ(imge.size(), 56u);
  EXPECT_NEAR(r(imge, 8), 6.25, 1e-12);
  EXPECT_NEAR(r(imge, 24), 13.75, 1e-12);
  EXPECT_NEAR(r(imge, 16), 0, 1e-12);

  // Arcs from (10, 0) to (-10, 0) about the origin: through (0, -10) with
  // the side flag, (0, 10) without.
  for (auto [id, y] : {std::pair{4, -10.0}, std::pair{5, 10.0}}) {
    ASSERT_EQ(e[id].size(), 56u);
    EXPECT_EQ(i16(e[id], 0), 3);
    EXPECT_NEAR(r(e[id], 24), 0, 1e-9);
    EXPECT_NEAR(r(e[id], 32), y, 1e-9);
  }

  // The group's set, after its three members.
  const Bytes& set = e[9];
  ASSERT_EQ(set.size(), 72u);
  EXPECT_EQ(i16(set, 0), 13);
  EXPECT_EQ(std::string(set.begin() + 4, set.begin() + 20), "GROUP           ");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(qor::ld_i32(set.data() + 60 + 4 * i), 6 + i);

  // The triangle: three lines on the figure layer.
  for (int32_t id : {17, 18, 19}) {
    ASSERT_EQ(e[id].size(), 40u);
    EXPECT_EQ(i16(e[id], 0), 2);
    EXPECT_EQ(i16(e[id], 2), 1);
  }
  EXPECT_EQ(r(e[18], 8), 3);
  EXPECT_EQ(r(e[18], 32), 4);
}

}  // namespace

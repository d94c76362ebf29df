// Picking through the drawing-database interface in a task under qorhost:
// PICKTASK picks the line of the lent drawing, walks to the end of the
// pick, and follows the link of an element it wrote to its entity.
#include <gtest/gtest.h>

#include <string>

#include "drawfix/drawfix.h"
#include "qcore/paths.h"
#include "qortest/host.h"

namespace {

const char* kDrawing = "B:\\PICK.DRW";

TEST(PickE2e, TaskPicksTheLentDrawingsLine) {
  qortest::HostWorkspace host;
  auto init = host.init();
  ASSERT_EQ(init.code, 0) << init.out;
  ASSERT_TRUE(host.open());
  {
    drawfix::Builder b(kDrawing);
    ASSERT_TRUE(b.ok());
    b.line(0, 0, 10, 0);
    b.close();
  }
  qortest::Env env{{"QOR_LENT_DRAWING", kDrawing}};
  auto r = host.host({"run", "A:PICKTASK.EXE", "--recv", "1", "--timeout", "10000"}, env);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 07"), std::string::npos) << r.out;
  // the written element stays in the drawing
  EXPECT_EQ(drawfix::read_elements(kDrawing).size(), 2u);
}

}  // namespace

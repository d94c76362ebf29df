// The sample plan of the default workspace (share/sample/make_plan.py) as a
// person sees it: taken into a new drawing on a fresh copy of the
// workspace and drawn by DRWVIEW at its own size. Each layer draws in the
// colour the DXF gave it; the centre line, solid in the source, is drawn
// dash-dot once the drafting-standard check has given it the standard's
// line kind; written as TUF and read back, it draws the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "png_pixels.h"
#include "qortest/host.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kGrid = 0xFF0080C0;  // the grid's dots
constexpr double kPxPerMm = 6;          // the viewer's own size: A3 at 2520 x 1782

using drwview_test::kWhite;
using drwview_test::Png;
using drwview_test::read_png;

// The pixel at paper millimetres (x, y), y up.
uint32_t at_mm(const Png& p, double x, double y) {
  const int px_x = int(x * kPxPerMm), px_y = p.h - 1 - int(y * kPxPerMm);
  return px_x >= 0 && px_x < p.w && px_y >= 0 && px_y < p.h ? p.at(px_x, px_y) : kWhite;
}

// The colours drawn within a millimetre of (x, y), the grid's left out.
std::set<uint32_t> near(const Png& p, double x, double y) {
  std::set<uint32_t> out;
  for (double dx = -1; dx <= 1; dx += 1 / kPxPerMm)
    for (double dy = -1; dy <= 1; dy += 1 / kPxPerMm)
      if (uint32_t c = at_mm(p, x + dx, y + dy); c != kWhite && c != kGrid) out.insert(c);
  return out;
}

// The row of pixels along the centre line (y = 72 mm, the row of the most
// red within a millimetre) from x = 31 to 389 mm: how many are drawn red
// and how many gaps lie between them.
struct Stroke {
  int red = 0, other = 0, gaps = 0;
};
Stroke centre_line(const Png& p) {
  constexpr uint32_t kRed = 0xFFFF0000;
  const int x0 = int(31 * kPxPerMm), x1 = int(389 * kPxPerMm);
  int y = 0, most = -1;
  for (int row = p.h - 1 - int(73 * kPxPerMm); row <= p.h - 1 - int(71 * kPxPerMm); ++row) {
    int n = 0;
    for (int x = x0; x < x1; ++x) n += p.at(x, row) == kRed;
    if (n > most) most = n, y = row;
  }
  Stroke r;
  bool in_gap = false;
  for (int x = x0; x < x1; ++x) {
    const uint32_t c = p.at(x, y);
    if (c == kRed) {
      ++r.red;
      in_gap = false;
    } else if (c == kWhite) {
      if (!in_gap && r.red > 0) ++r.gaps;
      in_gap = true;
    } else {
      ++r.other;
    }
  }
  return r;
}

TEST(DrwViewPlan, LayersInTheirColoursAndTheCentreLineDashDotAfterTheCheck) {
  qortest::HostWorkspace ws;
  ASSERT_FALSE(ws.shipped().empty()) << "QOR_SOURCE names no sources";
  auto init = ws.init(ws.shipped());
  ASSERT_EQ(init.code, 0) << init.out;
  auto conv = ws.host({"convert", "DXF2NEWDRAFTCONVERT", "B:\\DATA\\PLAN.DXF", "B:\\DATA\\PLAN.DRW", "0", "297",
                       "420", "0", "0", "1", "0", "0"});
  ASSERT_EQ(conv.code, 0) << conv.out;
  auto draw = [&](const std::string& name, const char* drawing = "B:\\DATA\\PLAN.DRW") {
    const fs::path png = ws.dir() / name;
    auto r = ws.run({ws.bin() + "/DRWVIEW", "--workspace", ws.root().string(), "--drawing", drawing, "--png",
                     png.string()});
    EXPECT_EQ(r.code, 0) << r.out;
    return read_png(png);
  };

  const Png plan = draw("plan.png");
  ASSERT_EQ(std::make_pair(plan.w, plan.h), std::make_pair(2520, 1782));
  // The source's layer colours: D-ROAD 3 green (its north edge drawn in
  // colour 1, red), D-CL 1 red, D-BGD 8 grey, X-KIJUN 5 blue, the texts
  // and the title 7, black on the light window.
  const struct {
    const char* what;
    double x, y;
    uint32_t colour;
  } seen[] = {
      {"the road's south edge", 200, 60, 0xFF00FF00},
      {"the road's north edge", 200, 84, 0xFFFF0000},
      {"the centre line", 200, 72, 0xFFFF0000},
      {"a parcel's west side", 60, 140, 0xFF808080},
      {"the control point T1", 41.5, 40, 0xFF0000FF},
      {"the title", 150.5, 262, 0xFF000000},
  };
  std::set<uint32_t> colours;
  for (const auto& s : seen) {
    const std::set<uint32_t> there = near(plan, s.x, s.y);
    EXPECT_TRUE(there.count(s.colour)) << s.what << std::hex << ": " << (there.empty() ? 0 : *there.begin());
    colours.insert(there.begin(), there.end());
  }
  EXPECT_GE(colours.size(), 4u);
  // The source gives the centre line no line type: it is solid.
  const Stroke solid = centre_line(plan);
  EXPECT_EQ(solid.gaps, 0);
  EXPECT_GT(solid.red, int(350 * kPxPerMm));

  // The check as the command STDCHECK runs on the host's drawing: the
  // findings, the repair of the ticked ones (the line kind among them).
  const fs::path script = ws.dir() / "stdcheck.txt";
  qortest::write_file(script, "click 18 19\nkey 8\nkey 8\nkey 5\nkey 7\nkey 8\n");
  auto check = ws.host({"--drawing", "B:\\DATA\\PLAN.DRW", "run", "STDCHECK", "--timeout", "20000"},
                       {{"QOR_CONSOLE_SCRIPT", script.string()}});
  ASSERT_NE(check.out.find("task ended with code 0"), std::string::npos) << check.out;
  const Png checked = draw("checked.png");
  const Stroke dashed = centre_line(checked);
  // The standard's dash-dot line: dashes of 7 and 2 mm with gaps of 1.5 mm
  // between, over 358 mm some 29 patterns of two gaps each.
  EXPECT_GE(dashed.gaps, 40) << dashed.red << " red, " << dashed.other << " other";
  EXPECT_GT(dashed.red, int(180 * kPxPerMm));
  EXPECT_EQ(dashed.other, 0);

  // Written as TUF and read into a new drawing, it keeps its pens: the
  // same picture.
  for (const std::vector<std::string>& step :
       {std::vector<std::string>{"convert", "EXTDRAFT2TUFCONVERT", "B:\\DATA\\PLAN.DRW", "B:\\DATA\\PLAN.TUF", "0"},
        std::vector<std::string>{"convert", "TUF2NEWDRAFTCONVERT", "B:\\DATA\\PLAN.TUF", "B:\\DATA\\BACK.DRW", "0"}}) {
    auto r = ws.host(step);
    ASSERT_EQ(r.code, 0) << r.out;
  }
  const Png back = draw("back.png", "B:\\DATA\\BACK.DRW");
  size_t differ = 0;
  for (size_t i = 0; i < back.px.size() && i < checked.px.size(); ++i) differ += back.px[i] != checked.px[i];
  EXPECT_EQ(back.px.size(), checked.px.size());
  EXPECT_EQ(differ, 0u);
}

}  // namespace

// The converter's command line and the output name it derives.
#include <gtest/gtest.h>

#include "cmdline.h"

namespace {

using drw2meta::Options;
using drw2meta::parse_args;

TEST(Drw2MetaArgs, OptionsTable) {
  // A row holds the arguments, then the expected metafile kind, coordinate mode, output and
  // settings. Of /E and /W the later one wins. A bare /O or /S takes the next argument whatever it
  // looks like, so "/W" becomes an output name and leaves wmf false; a bare /O at the end keeps
  // the earlier name. Small coordinates need exactly "/L:0" in either case.
  struct Case {
    std::vector<std::string> args;
    bool wmf, small;
    std::string out, settings;
  } cases[] = {
      {{"PLAN.DRF"}, false, false, "", ""},
      {{"PLAN.DRF", "/E", "/W"}, true, false, "", ""},
      {{"PLAN.DRF", "/W", "/E"}, false, false, "", ""},
      {{"PLAN.DRF", "/w"}, true, false, "", ""},
      {{"PLAN.DRF", "/Oout.emf", "/sC.INI"}, false, false, "out.emf", "C.INI"},
      {{"PLAN.DRF", "/O", "/W", "/S", "c.ini"}, false, false, "/W", "c.ini"},
      {{"PLAN.DRF", "/Oa.emf", "/O"}, false, false, "a.emf", ""},
      {{"PLAN.DRF", "/Oa.emf", "/ob.emf"}, false, false, "b.emf", ""},
      {{"PLAN.DRF", "/L:0"}, false, true, "", ""},
      {{"PLAN.DRF", "/l:0"}, false, true, "", ""},
      {{"PLAN.DRF", "/L:00"}, false, false, "", ""},
      {{"PLAN.DRF", "/L0"}, false, false, "", ""},
      {{"PLAN.DRF", "/L:1"}, false, false, "", ""},
      {{"PLAN.DRF", "W", "/X", "/"}, false, false, "", ""},
  };
  for (const auto& c : cases) {
    Options o = parse_args(c.args);
    // The drawing is the same in all rows, so the first option names the failing one.
    std::string where = c.args.size() > 1 ? c.args[1] : c.args[0];
    EXPECT_TRUE(o.has_drawing) << where;
    EXPECT_EQ(o.drawing, "PLAN.DRF") << where;
    EXPECT_EQ(o.wmf, c.wmf) << where;
    EXPECT_EQ(o.small_coords, c.small) << where;
    EXPECT_EQ(o.output, c.out) << where;
    EXPECT_EQ(o.settings, c.settings) << where;
  }
  EXPECT_FALSE(parse_args({}).has_drawing);
  // A path with a blank is one argument.
  EXPECT_EQ(parse_args({"B:\\MY PLANS\\PLAN.DRF", "/W"}).drawing, "B:\\MY PLANS\\PLAN.DRF");
}

TEST(Drw2MetaArgs, DerivedOutputReplacesTheExtension) {
  EXPECT_EQ(drw2meta::derived_output("C:\\W\\PLAN.DRF", false), "C:\\W\\PLAN.EMF");
  EXPECT_EQ(drw2meta::derived_output("C:\\W\\PLAN.DRF", true), "C:\\W\\PLAN.WMF");
  EXPECT_EQ(drw2meta::derived_output("C:\\W\\PLAN.DRAWING", false), "C:\\W\\PLAN.EMF");
  // A dot in a folder name does not start an extension: the new one is added after PLAN, and "W.D"
  // stays whole. The other cases show that the old extension may have any length.
  EXPECT_EQ(drw2meta::derived_output("C:\\W.D\\PLAN", false), "C:\\W.D\\PLAN.EMF");
  EXPECT_EQ(drw2meta::derived_output("B:\\MY PLANS\\P.DR", true), "B:\\MY PLANS\\P.WMF");
}

}  // namespace

// Host paths kept in a workspace's state files: kept relative inside the
// workspace, and an older copy's absolute ones taken as this workspace's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qcore/kept_places.h"
#include "qortest/tempdir.h"

namespace fs = std::filesystem;

// The workspace W, the workspace O it was copied from (still there), a
// folder outside any workspace, and the place of a workspace moved away.
TEST(KeptPlaces, EachKeptPathWhereItLies) {
  qortest::TempDir t;
  const fs::path w = t.path() / "W", o = t.path() / "O", out = t.path() / "bin", gone = t.path() / "GONE";
  for (const fs::path& ws : {w, o}) {
    fs::create_directories(ws / "drives" / "B");
    fs::create_directories(ws / "settings");
  }
  fs::create_directories(out / "drives" / "B");  // a folder, but no workspace
  struct Case {
    fs::path kept;
    qor::KeptPlace place;
    fs::path path;
  } cases[] = {
      {"drives/B/ROAD/R1", qor::KeptPlace::Own, w / "drives/B/ROAD/R1"},
      {"./run/sessions/1-2", qor::KeptPlace::Own, w / "run/sessions/1-2"},
      {w / "drives/B/ROAD/R1", qor::KeptPlace::Own, w / "drives/B/ROAD/R1"},
      {w / "drives/B/../C/X", qor::KeptPlace::Own, w / "drives/C/X"},
      {o / "drives/B/ROAD/R1", qor::KeptPlace::Moved, w / "drives/B/ROAD/R1"},
      {o / "run/sessions/1-2", qor::KeptPlace::Moved, w / "run/sessions/1-2"},
      {o / "drives/B/NEW/DEEP/F.TMP", qor::KeptPlace::Moved, w / "drives/B/NEW/DEEP/F.TMP"},
      {gone / "drives/B/ROAD/R1", qor::KeptPlace::Moved, w / "drives/B/ROAD/R1"},
      {gone / "run/sessions/1-2", qor::KeptPlace::Outside, gone / "run/sessions/1-2"},
      {out, qor::KeptPlace::Outside, out},
      {out / "drives/B/X", qor::KeptPlace::Outside, out / "drives/B/X"},
      {"/", qor::KeptPlace::Outside, "/"},
  };
  for (const Case& c : cases) {
    const qor::Kept k = qor::kept_place(w, c.kept);
    EXPECT_EQ(k.place, c.place) << c.kept;
    EXPECT_EQ(k.path, c.path.lexically_normal()) << c.kept;
  }
  EXPECT_EQ(qor::place_to_keep(w, w / "drives/B/ROAD/R1"), fs::path("drives/B/ROAD/R1"));
  EXPECT_EQ(qor::place_to_keep(w / "", w / "run/owners/1-2"), fs::path("run/owners/1-2"));
  EXPECT_EQ(qor::place_to_keep(w, out / "QORHOST"), out / "QORHOST");
  // A folder whose name starts as the workspace's is not inside it.
  EXPECT_EQ(qor::place_to_keep(w, t.path() / "W2" / "X"), t.path() / "W2" / "X");
}

// The printed offset-point book on a recording sheet server: a two-face
// book long enough for a page break, with its checks, the 定数差 line, the
// mean values and the distance computation book, against a golden list;
// a result that is not 0 leaves the list empty.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "fieldbook/offstbk.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "sheet_recorder.h"
#include "y4nubexd/nubex.h"

namespace {

using namespace offstbk;

// Fills the global book by hand with observations and their finished results, has MEISAI_DATA_MAKE
// print it, and reads the printed lines back from a recorder that stands in for the sheet server.
// No reduction of the angles is run, so the entered results must agree with the entered readings.
// One test compares the whole list with a stored text, the other checks that a nonzero result
// prints nothing.
constexpr double kPi = 3.1415926535897936;

double dms(int d, int m, double s) { return (d + m / 60.0 + s / 3600.0) * kPi / 180.0; }

// Writes a length byte and then the text, without a terminator. Number 21 with part P21 gives
// 1+5+1+3 = 10 bytes. snprintf stops at 40 characters, so the 41-byte field cannot overflow.
void set_name(uint8_t* name41, int n, const char* part) {
  char t[41];
  std::snprintf(t, sizeof t, " %5d#%s", n, part);
  name41[0] = uint8_t(std::strlen(t));
  std::memcpy(name41 + 1, t, name41[0]);
}
// Nothing limits the length here: the field must hold the text and its length byte.
void set_text(uint8_t* field, const char* t) {
  field[0] = uint8_t(std::strlen(t));
  std::memcpy(field + 1, t, field[0]);
}

class OffsetPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    rec_ = sheettest::serve(&link_);
    std::memcpy(sheet_.part, sheettest::server_part().data(), 24);
  }
  // Server and link are global to the process, so they are undone after each test and the next one
  // starts with an empty recorder.
  void TearDown() override {
    SDBM_UNLNK(&link_);
    nubex::unregister_server(shtdbmgr::kServerName);
    nubex::reset_process_state();
  }
  // Every record of list item 2, as UTF-8 lines.
  std::string listed() {
    // Records count from 1 and the first missing one ends the list.
    std::string out;
    for (int r = 1;; ++r) {
      const std::string t = rec_->line(2, r);
      if (t == "<none>") break;
      out += qor::cp932_to_utf8(t) + "\n";
    }
    return out;
  }
  qortest::TempWorkspace ws_;
  TCB link_{};
  SHEET_REC sheet_{};
  std::shared_ptr<sheettest::Recorder> rec_;
};

// A backsight and 27 targets in two faces, one target with a face-left
// sighting 4" off and two distances, the computed results filled in.
void two_face_book() {
  Book& b = book();
  b = Book{};
  b.cond.d_digits = 3;
  OffsetHeader& h = b.header;
  set_name(h.instrument, 10, "器械点");
  set_name(h.backsight, 11, "後視点");
  h.elevation = 100.0;
  h.instrument_height = 1.452;
  h.scale = 0.9999;
  set_text(h.monument_no, "M-1");
  set_text(h.instrument_no, "T-2000");
  set_text(h.observer, "測量太郎");
  set_text(h.weather, "晴");
  set_text(h.conditions, "良好");
  h.date[0] = 26, h.date[1] = 4, h.date[2] = 1;
  h.start[0] = 9, h.start[1] = 5, h.start[2] = 0;
  std::memset(h.end, 99, 3);
  h.temperature = 18.5;
  h.pressure = 760;
  // Counts the backsight, which is t = 0 and number 11; the targets are numbers 21 to 47.
  const int targets = 28;
  b.obs.resize(2 * targets);
  for (int t = 0; t < targets; ++t) {
    OffsetRecord& r = b.obs[size_t(t)];
    // Face left is stored in reverse target order: t = 0 is at index 55 and t = 27 at index 28.
    OffsetRecord& l = b.obs[size_t(2 * targets - 1 - t)];
    r.column = 0;
    l.column = 1;
    const int number = t == 0 ? 11 : 20 + t;
    char part[16];
    std::snprintf(part, sizeof part, "P%d", number);
    set_name(r.target, number, t == 0 ? "後視点" : part);
    std::memcpy(l.target, r.target, 41);
    r.horizontal = dms(10 * t, 0, 0);
    // The remainder keeps the reading below a full circle: t = 18 gives 0° and t = 27 gives 90°.
    l.horizontal = dms((180 + 10 * t) % 360, 0, t == 1 ? 4 : 0);
    r.vertical = dms(90, 0, 0);
    l.vertical = dms(270, 0, t == 1 ? 8 : 0);
    r.target_height = 1.5;
    if (t == 1) {
      r.distance1 = 123.456, r.distance2 = 123.459;
      l.distance1 = 123.450, l.distance2 = 123.452;
    }
    SightResult& e = b.results[t + 1];
    std::memcpy(e.name, r.target, 41);
    // For t = 1 the faces read 10°00'00" and 190°00'04", which makes a mean of 10°00'02".
    e.horizontal = dms(10 * t, 0, t == 1 ? 2 : 0);
    e.vertical = dms(90, 0, 0);
    // The four distances average 123.45425, which is 123.454 to the millimetre.
    e.distance = t == 1 ? 123.454 : 0.0;
  }
  b.n = 2 * targets;
  // These positions count from 1: face right starts at record 1 and face left at 29.
  b.first[0] = 1;
  b.first[1] = targets + 1;
  b.distance_count = 1;
  DistanceRow row = reduce_distance(b.cond, 123.454, dms(90, 0, 0), 100.0, 0.9999);
  DistanceRecord& d = b.distances[0];
  // Results count from 1 too, so entry 2 is the target t = 1, the only one with distances.
  std::memcpy(d.name, b.results[2].name, 41);
  d.slope = row.slope;
  d.vertical = row.vertical;
  d.slope_correction = row.slope_correction;
  d.projection_correction = row.projection_correction;
  d.scale_correction = row.scale_correction;
  d.plane = row.plane;
}

TEST_F(OffsetPrint, TwoFaceBookAgainstItsGolden) {
  two_face_book();
  int32_t result = 0;
  MEISAI_DATA_MAKE(&sheet_, &result);
  const std::string got = listed();
  const std::string path = std::string(FIELDBOOK_GOLDEN) + "/offstbk1.txt";
  std::ifstream in(path, std::ios::binary);
  std::stringstream want;
  want << in.rdbuf();
  if (want.str() != got) {
    // On a difference the list obtained is saved for comparison. A golden file that cannot be
    // opened reads as empty and ends here too.
    std::ofstream(std::string(::testing::TempDir()) + "/offstbk1.txt", std::ios::binary) << got;
  }
  EXPECT_EQ(want.str(), got) << "written to " << ::testing::TempDir() << "/offstbk1.txt";
}

TEST_F(OffsetPrint, ARejectedSheetLeavesTheListEmpty) {
  two_face_book();
  // The result is an input here: it is set before the call to tell the print that the sheet was
  // rejected.
  int32_t result = 1;
  MEISAI_DATA_MAKE(&sheet_, &result);
  EXPECT_EQ(rec_->line(2, 1), "<none>");
}

}  // namespace

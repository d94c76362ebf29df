// Mode items, their fixed addresses, the program's current layer and the
// road layer table, on a drawing file of this process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/framework.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "roadcmn/cad_modes.h"
#include "roadcmn/console.h"
#include "y4conlib/console.h"
#include "y4dbcal/call_log.h"
#include "y4dbcal/y4dbcal.h"

namespace {

class CadModes : public ::testing::Test {
 protected:
  // Only layers 3 and 120 are defined, and 3 is current. The tests below rely on this when they
  // use 5, 66 or 77 as layers the drawing lacks.
  void SetUp() override {
    qor::con::reset();
    qor::con::use_script("");
    ASSERT_EQ(DB_OPEN_LONG(DBCB, "B:\\MODES.DRW"), 0);
    put(512, 3);  // current layer
    define_layer(3, 500.0, 250.0);
    define_layer(120, 1000.0, 100.0);
  }
  void TearDown() override {
    DB_CLOSE(DBCB);
    qor::con::reset();
  }
  // Mode items are passed as raw bytes with their length, here one 16-bit value.
  static void put(int16_t item, int16_t value) { PUT_MODE_INF(DBCB, item, &value, 2); }
  // The two scales are doubles at bytes 16 and 24 of the block; the rest stays zero.
  static void define_layer(int16_t layer, double sx, double sy) {
    uint8_t block[72] = {};
    qor::st_f64(block + 16, sx);
    qor::st_f64(block + 24, sy);
    DEF_LAYER(DBCB, layer, qor::PStr("L").raw(), 0, 0, block);
  }
  // As a member, the workspace exists before SetUp opens the drawing and outlives TearDown, which
  // closes it.
  qortest::TempWorkspace ws_;
};

}  // namespace

TEST_F(CadModes, PitchesOfLineKinds) {
  // Pitches are stored in tenths, so 15 and 20 come back as 1.5 and 2.0, while the 0 in first
  // place is answered with 7.0 for this kind.
  const int16_t w[3] = {0, 15, 20};
  PUT_MODE_INF(DBCB, 592, w, 6);
  double a = 0, b = 0, c = 0;
  road::MR_LINE_DISTANCE(5, a, b, c);
  EXPECT_EQ(a, 7.0);
  EXPECT_EQ(b, 1.5);
  EXPECT_EQ(c, 2.0);
  // Kind 3 has its three pitches in items of their own, two apart, again in tenths: 30, 10 and 5
  // give 3.0, 1.0 and 0.5.
  put(580, 30), put(582, 10), put(584, 5);
  road::MR_LINE_DISTANCE(3, a, b, c);
  EXPECT_EQ(a, 3.0);
  EXPECT_EQ(b, 1.0);
  EXPECT_EQ(c, 0.5);
  // Item 560 is the current line kind; GET_NOW_LKIND returns it with the pitches that
  // MR_LINE_DISTANCE gives for it.
  put(560, 5);
  int32_t kind = 0;
  road::GET_NOW_LKIND(kind, a, b, c);
  EXPECT_EQ(kind, 5);
  EXPECT_EQ(a, 7.0);
  put(560, 3);
  road::GET_NOW_LKIND(kind, a, b, c);
  EXPECT_EQ(b, 1.0);
  // Read by address, the pitch arrives as an 8-byte double already converted from tenths: the 10
  // put in item 582 reads as 1.0.
  uint8_t eight[8];
  road::COM_AREA_GET(0xF458, eight, 8);  // second pitch of kind 3
  EXPECT_EQ(qor::ld_f64(eight), 1.0);
}

TEST_F(CadModes, UnknownAddressShowsTheMessage) {
  // The 9 is a marker: it must survive, since an unknown address leaves the buffer untouched and
  // only shows a message.
  uint8_t buffer[8] = {9, 9};
  road::COM_AREA_GET(0xF436, buffer, 2);
  EXPECT_EQ(buffer[0], 9);
  std::string log;
  for (const auto& l : qor::con::call_log()) log += l + "\n";
  EXPECT_NE(log.find("common area get error C"), std::string::npos) << log;
}

TEST_F(CadModes, CurrentLayerAndItsScales) {
  // The log is on only for this call, to prove that layer 0 is taken without asking the drawing
  // for a layer record.
  y4dbcal::call_log_on();
  road::SET_LAYNO(0);
  EXPECT_EQ(road::NOW_LAYNO(), 0);
  EXPECT_EQ(y4dbcal::call_count("REP_LAYER"), 0);
  y4dbcal::call_log_off();
  road::SET_LAYNO(120);
  EXPECT_EQ(road::NOW_LAYNO(), 120);
  // The expected rates are 1000 divided by the layer's scales: 1000 and 100 give 1.0 and 10.0
  // here, and the 500 of layer 3 gives 2.0 further down.
  EXPECT_EQ(road::OSCRTCMN().layer_rate[0], 1.0);
  EXPECT_EQ(road::OSCRTCMN().layer_rate[1], 10.0);
  // A layer the drawing does not have: the current layer, sign kept.
  int32_t missing = -5;
  road::CHECK_LAY_STATUS(missing);
  EXPECT_EQ(missing, -3);
  road::SET_LAYNO(77);  // missing: the record of the current layer
  EXPECT_EQ(road::OSCRTCMN().layer_rate[0], 2.0);
  EXPECT_EQ(road::LAYNO_GET_SP(120, true), 3);
}

TEST_F(CadModes, RoadLayerTable) {
  // Before any table is loaded the answer is layer 1, not the current layer 3, and the request is
  // logged. The whole log is compared, so a second entry would fail the test.
  EXPECT_EQ(road::GR_LAYGET(54), 1);
  EXPECT_EQ(qortest::read_file(qor::host_path("LAYERSRV.LOG").path),
            "Gr_LayGet_Stt 無し Kind =     54\r\n");
  // After the name, the columns are the number passed to GR_LAYGET_STT, the kind, the layer and a
  // flag. Kind 54 alone has both a layer in the drawing and flag 1, so only it gets its own layer.
  qortest::write_file(qor::Workspace::settings_dir() / "drafting-standard.tbl",
                      "roadlayer | 10 | 54 | 120 | 1\n"
                      "roadlayer | 10 | 55 | 66 | 1\n"
                      "roadlayer | 10 | 56 | 120 | 0\n");
  road::GR_LAYGET_STT(DBCB, 10);
  EXPECT_EQ(road::GR_LAYGET(54), 120);
  EXPECT_EQ(road::GR_LAYGET(55), 3);   // no such layer: the current one
  EXPECT_EQ(road::GR_LAYGET(56), 3);   // flag 0: the current layer
  EXPECT_EQ(road::GR_LAYGET(150), 3);  // beyond the table: the current layer
}

// The DXF output conditions: the file of exact size against the defaults,
// the checks of a loaded file, the layer record rebuilt from the drawing,
// the colour mode, and the file builder read back by the loader.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cond_fixture.h"
#include "cnvrtr/dxf_cond.h"
#include "cnvrtr/dxfcond_put.h"
#include "dxf/dxfout_cond.h"
#include "y4strcal/y4strcal.h"

namespace {

using namespace cnvrtr;
using namespace cnvtest;

// The tests write a DXFOUT.XXX file, or let the builder write it, load it with
// DXFOUTCONVERTDATAINIT and compare the records the loader then hands out. sample() gives a valid
// file that a test spoils in one place, and loaded() collects the records into one block. The
// loader mixes the file with the open drawing, so layers and mode values must be set before it
// runs. What it loaded is shared state outside the fixture and is released in TearDown.
class DxfOutCond : public CondDrawing {
 protected:
  // The release comes before the drawing is closed. It also runs after tests that never called
  // DXFOUTCONVERTDATAINIT, so it has to cope with that.
  void TearDown() override {
    DXFOUTCONVERTDATAFINISH();
    CondDrawing::TearDown();
  }
  // A file the condition program could have written: version 14, 3
  // decimals, font table of one entry, kind 11 and 12 switches given.
  std::unique_ptr<dxfout::Block> sample(uint8_t k11, uint8_t k12) {
    // The values differ from the defaults on purpose: version 14 against 12, 3 decimals against 6,
    // one line kind against five. A test can thus tell whether the file or the defaults were used.
    auto b = std::make_unique<dxfout::Block>();
    b->header[0] = 0x7A;
    b->base = dxfout::Base{14, 3};
    b->lknd.TblMax = 1;
    b->lknd.tbl[0].Lkind = 2;
    qor::pstr_set(b->lknd.tbl[0].Lstyl, "DASHED", 32);
    b->pclr.Pcnt = 1;
    b->prim.OutPrm[10] = k11;
    b->prim.OutPrm[11] = k12;
    b->font.TblMax = 1;
    b->font.tbl[0].font = 7;
    qor::pstr_set(b->font.tbl[0].Styl, "ROMAN", 32);
    return b;
  }
  // Valid only after DXFOUTCONVERTDATAINIT. The header has no getter here and stays zero, so it
  // cannot be compared.
  dxfout::Block loaded() {
    dxfout::Block b{};
    GETDXFOUTCONVBASEREC(&b.base);
    GETDXFOUTCONVLKNDREC(&b.lknd);
    GETDXFOUTCONVPCLRREC(&b.pclr);
    GETDXFOUTCONVLAYRREC(&b.layr);
    GETDXFOUTCONVPRIMREC(&b.prim);
    GETDXFOUTCONVFONTREC(&b.font);
    return b;
  }
};

// Only the count is wanted, hence no table to fill. The default and the built font records must
// have one entry for each of these fonts.
int16_t system_font_count() {
  int16_t n = 0;
  GETQORFONTTABLE(2, &n, nullptr);
  return n;
}

TEST_F(DxfOutCond, FileOfExactSizeLoadedOtherSizesGiveTheDefaults) {
  auto file = sample(1, 0);
  std::string bytes(reinterpret_cast<const char*>(file.get()), dxfout::kFileSize);
  // The exact size comes first, and nothing is released between rounds, so the defaults of the
  // second round must overwrite what the file left behind.
  for (long delta : {0L, -1L, 1L}) {
    std::string b = bytes;
    if (delta < 0) b.pop_back();
    if (delta > 0) b.push_back('\0');
    write_cond("DXFOUT.XXX", b.data(), b.size());
    DXFOUTCONVERTDATAINIT(dbcb);
    dxfout::Block got = loaded();
    if (delta == 0) {
      EXPECT_EQ(got.base.Version, 14);
      EXPECT_EQ(got.base.Keta, 3);
      EXPECT_EQ(got.lknd.TblMax, 1);
      EXPECT_EQ(pstr_of(got.font.tbl[0].Styl), "ROMAN");
      EXPECT_EQ(got.pclr.Pcnt, 1);
    } else {
      SCOPED_TRACE(delta);
      EXPECT_EQ(got.base.Version, 12);
      EXPECT_EQ(got.base.Keta, 6);
      ASSERT_EQ(got.lknd.TblMax, 5);
      for (int i = 0; i < 5; ++i) {
        // The default line kinds are simply 0 to 4, each with an empty style name.
        EXPECT_EQ(got.lknd.tbl[i].Lkind, i);
        EXPECT_EQ(got.lknd.tbl[i].Lstyl[0], 0);
      }
      EXPECT_EQ(got.pclr.Pcnt, 0);
      // The last entry stands for the identity table: index 255 holds pen and point 256.
      EXPECT_EQ(got.pclr.tbl[255].Pen, 256);
      EXPECT_EQ(got.pclr.tbl[255].Pnt, 256);
      const uint8_t prim[20] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 1, 0, 0, 2, 1, 1, 0, 1};
      EXPECT_EQ(0, std::memcmp(got.prim.OutPrm, prim, 20));
      ASSERT_EQ(got.font.TblMax, system_font_count());
      // Entry 0 is read below, so an empty font table has to stop the test here.
      ASSERT_GT(got.font.TblMax, 0);
      EXPECT_EQ(pstr_of(got.font.tbl[0].Styl), "STANDARD");
      EXPECT_EQ(pstr_of(got.font.tbl[0].Han), "TXT");
      EXPECT_EQ(pstr_of(got.font.tbl[0].Zen), "BIGFONT");
      EXPECT_EQ(got.font.tbl[0].Kinto, 5);
      EXPECT_EQ(got.font.tbl[0].Ritu, 1.0);
    }
  }
}

TEST_F(DxfOutCond, DimensionSwitchesAndCountsAreChecked) {
  // Switch 12 always ends up equal to switch 11, whatever the file says: {0, 1} gives 0 and {1, 9}
  // gives 1. A value of 7 in switch 11 counts as 0.
  struct Case { uint8_t k11, k12, want; } cases[] = {{7, 0, 0}, {1, 0, 1}, {0, 1, 0}, {1, 9, 1}};
  for (auto& c : cases) {
    auto file = sample(c.k11, c.k12);
    // A count beyond the table would send a loop over its entries past the end, so 30000 is cut to
    // kLkndMax and -4 below becomes 0.
    file->lknd.TblMax = 30000;  // never trusted
    file->font.TblMax = -4;
    write_cond("DXFOUT.XXX", file.get(), dxfout::kFileSize);
    DXFOUTCONVERTDATAINIT(dbcb);
    dxfout::Block got = loaded();
    EXPECT_EQ(got.prim.OutPrm[10], c.want) << int(c.k11);
    EXPECT_EQ(got.prim.OutPrm[11], c.want) << int(c.k11);
    EXPECT_EQ(got.lknd.TblMax, dxfout::kLkndMax);
    EXPECT_EQ(got.font.TblMax, 0);
  }
}

TEST_F(DxfOutCond, LayerRecordRebuiltFromTheDrawing) {
  layer(3, "KUKAKU");
  // A layer with an empty name gets one made from its number in three digits, here LAYER012.
  layer(12, "");
  auto file = sample(0, 0);
  file->layr.TblMax = 2;  // the file's layers have no effect
  file->layr.tbl[0].Lay = 99;
  write_cond("DXFOUT.XXX", file.get(), dxfout::kFileSize);
  DXFOUTCONVERTDATAINIT(dbcb);
  dxfout::Block got = loaded();
  // Layer 0 is listed although the test never made it, followed by 3 and 12 in rising order. Layer
  // 99 from the file does not appear.
  ASSERT_EQ(got.layr.TblMax, 3);
  EXPECT_EQ(got.layr.tbl[0].Lay, 0);
  EXPECT_EQ(got.layr.tbl[1].Lay, 3);
  EXPECT_EQ(got.layr.tbl[2].Lay, 12);
  EXPECT_EQ(pstr_of(got.layr.tbl[1].Gasou), "KUKAKU");
  EXPECT_EQ(pstr_of(got.layr.tbl[2].Gasou), "LAYER012");
  // The name of layer 0 is not fixed here, only that it has one.
  const std::string zero = pstr_of(got.layr.tbl[0].Gasou);
  EXPECT_FALSE(zero.empty());
}

TEST_F(DxfOutCond, ColourModeFromTheDrawingWhenNegative) {
  struct Case { int16_t mode, want; } cases[] = {{10, 0}, {16, 1}, {32, 2}, {64, 3}, {256, 3}};
  for (auto& c : cases) {
    auto file = sample(0, 0);
    // A negative value asks for the mode from the drawing; the 1 that sample() sets is kept as it
    // is.
    file->pclr.Pcnt = -1;
    write_cond("DXFOUT.XXX", file.get(), dxfout::kFileSize);
    // Must be set before the load, which is when the mode is turned into Pcnt: 16 gives 1, 32
    // gives 2, and both 64 and 256 give 3.
    mode_i16(0x600, c.mode);
    DXFOUTCONVERTDATAINIT(dbcb);
    EXPECT_EQ(loaded().pclr.Pcnt, c.want) << c.mode;
  }
}

TEST_F(DxfOutCond, BuiltFileLoadsBackAndNamesLayersAsAsked) {
  layer(5, "DOURO");
  // The 2 and the 4 come back below as Haiti and Kinto of the first font. The number of decimals
  // is not among these values; the builder writes 6.
  dxfout::Param p{13, 0, 2, 4, 3, 1};  // made layer names; font 3 + big font 1
  PUTDXFOUTCONVJOKEN(&p);
  ASSERT_EQ(read_cond("DXFOUT.XXX").size(), dxfout::kFileSize);
  // The builder leaves Pcnt at -1, so the 2 expected below comes from this 32 and not from the
  // file.
  mode_i16(0x600, 32);
  DXFOUTCONVERTDATAINIT(dbcb);
  dxfout::Block got = loaded();
  EXPECT_EQ(got.base.Version, 13);
  EXPECT_EQ(got.base.Keta, 6);
  EXPECT_EQ(got.pclr.Pcnt, 2);
  EXPECT_EQ(got.lknd.TblMax, 5);
  ASSERT_EQ(got.font.TblMax, system_font_count());
  EXPECT_EQ(pstr_of(got.font.tbl[0].Styl), "MSP明朝");
  EXPECT_EQ(got.font.tbl[0].Han[0], 0);
  EXPECT_EQ(got.font.tbl[0].Haiti, 2);
  EXPECT_EQ(got.font.tbl[0].Kinto, 4);
  ASSERT_EQ(got.layr.TblMax, 2);
  EXPECT_EQ(pstr_of(got.layr.tbl[0].Gasou), "HOJOSO");
  // The drawing calls this layer DOURO, but with LayKind 0 the name is made from the number.
  EXPECT_EQ(pstr_of(got.layr.tbl[1].Gasou), "LAYER005");
  DXFOUTCONVERTDATAFINISH();

  // Drawing names again once a build asks for them.
  p.LayKind = 1;
  DXFOUTCONVERTDATASAVE(&p);
  DXFOUTCONVERTDATAINIT(dbcb);
  EXPECT_EQ(pstr_of(loaded().layr.tbl[1].Gasou), "DOURO");
}

TEST_F(DxfOutCond, StyleChosenFromFontAndBigFont) {
  // The big font matters only for fonts 0 and 1, where 0 adds BIGFONT and 1 adds EXTFONT. Fonts 2
  // to 5 keep their style even with big font 7 or 3, and font 6 is taken as font 0.
  struct Case { int16_t font, bfont; const char* style; } cases[] = {
      {3, 1, "MSP明朝"},         {1, 1, "MONOTXT_EXTFONT"}, {0, 0, "TXT_BIGFONT"},
      {0, 1, "TXT_EXTFONT"},     {1, 0, "MONOTXT_BIGFONT"}, {2, 7, "MS明朝"},
      {4, 0, "MSｺﾞｼｯｸ"},         {5, 3, "MSPｺﾞｼｯｸ"},        {6, 0, "TXT_BIGFONT"},
  };
  for (auto& c : cases) {
    dxfout::Param p{12, 1, 0, 0, c.font, c.bfont};
    DXFOUTCONVERTDATASAVE(&p);
    std::string bytes = read_cond("DXFOUT.XXX");
    ASSERT_EQ(bytes.size(), dxfout::kFileSize);
    dxfout::Block b{};
    // The bytes are parsed directly because DXFOUTCONVERTDATAINIT would replace the -1 in Pcnt and
    // fill in the layers, hiding what the builder really wrote.
    ASSERT_TRUE(dxfout::parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), b));
    EXPECT_EQ(pstr_of(b.font.tbl[0].Styl), c.style) << c.font << "," << c.bfont;
    EXPECT_EQ(b.pclr.Pcnt, -1);
    EXPECT_EQ(b.layr.TblMax, 0);
  }
}

}  // namespace

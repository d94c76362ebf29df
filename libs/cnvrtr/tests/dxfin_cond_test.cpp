// The DXF input conditions: the file of exact size against the defaults,
// counts held to their tables, the layer look-up through the search file
// and its removal, the fresh file of the condition writer, and the font
// written into the target drawing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "cnvrtr/cnvrtr.h"
#include "cond_fixture.h"
#include "qcore/process.h"
#include "cnvrtr/dxf_cond.h"
#include "cnvrtr/dxfcond_put.h"
#include "dxf/dxfin_cond.h"
#include "y4cad_de/dimmode.h"

namespace {

using namespace cnvrtr;
using namespace cnvtest;

// Each test gets a drawing from CondDrawing and a TEMP folder in which the layer search file is
// made. The tests write a condition file, or leave it out, load it with DXFINCONVERTDATAINIT and
// then look at the records, the layer look-up and the mode words of the drawing.
class DxfInCond : public CondDrawing {
 protected:
  void SetUp() override {
    CondDrawing::SetUp();
    ::setenv("TEMP", "C:\\JKNWORK", 1);
  }
  void TearDown() override {
    // Both calls are needed: finishing the condition data leaves the search file in place, and
    // look-ups go on answering from it. One left behind would carry this test's layers into the
    // next.
    DXFINCONVERTDATAFINISH();
    DXFINLAYERSEARCHFILEDELETE();
    ::unsetenv("TEMP");
    CondDrawing::TearDown();
  }
  static void entry(dxfin::LayrTbl& e, const std::string& gasou, int16_t layno, const std::string& laynam) {
    qor::pstr_set(e.Gasou, gasou, 32);
    e.layno = layno;
    qor::pstr_set(e.laynam, laynam, 16);
  }
  // A file with the given layer entries, line kind "HIDDEN" and font 9.
  std::unique_ptr<dxfin::File> sample(std::initializer_list<dxfin::LayrTbl> layers) {
    auto f = std::make_unique<dxfin::File>();
    // A mark that the later tests look for to prove that the header was carried over. The
    // dimension, hatch and group values below likewise differ from the defaults (pattern 4 against
    // 1, _DIMEN 0 against 1), so a check can tell which source a record came from.
    f->header[3] = 0x55;
    f->lknd.TblMax = 1;
    qor::pstr_set(f->lknd.tbl[0].Lstyl, "HIDDEN", 16);
    f->lknd.tbl[0].Lkind = 2;
    f->layr.TblMax = 0;
    // The count serves as the running index, so it ends as the number of entries; the list must
    // fit the table.
    for (const auto& l : layers) f->layr.tbl[f->layr.TblMax++] = l;
    f->dim.dim_mode1_rec.dim_arrow_rec.arw_size = 2.5;
    f->hat.Pattern = 4;
    f->prm.grp[dxfin::_DIMEN] = 0;
    f->font.TblMax = 1;
    f->font.tbl[0].font = 9;
    return f;
  }
  // Answers the layer number and name of a look-up; a miss is -1 with an empty name. The outputs
  // start as -7 and 0xEE bytes, so a look-up that writes nothing cannot pass for a miss.
  std::pair<int32_t, std::string> find(const std::string& name) {
    qor::PStr n(name);
    int32_t no = -7;
    uint8_t nam[17];
    std::memset(nam, 0xEE, sizeof nam);
    SRCDXFINCONVLAYRREC(&n.len, &no, nam);
    return {no, pstr_of(nam)};
  }
};

dxfin::LayrTbl layer_entry(const std::string& gasou, int16_t layno, const std::string& laynam) {
  dxfin::LayrTbl e{};
  qor::pstr_set(e.Gasou, gasou, 32);
  e.layno = layno;
  qor::pstr_set(e.laynam, laynam, 16);
  return e;
}

TEST_F(DxfInCond, FileOfExactSizeLoadedOtherSizesGiveTheDefaults) {
  // Spacings of line kinds 2 and 3 for the defaults: 3.0, 1.5 and 6.0, 1.0, 0.5.
  for (auto [at, v] : {std::pair<int16_t, int16_t>{576, 30}, {578, 15}, {580, 60}, {582, 10}, {584, 5}})
    mode_i16(at, v);
  // With 688 at 0 the default font comes from word 640, so font 2 is expected below.
  mode_i16(640, 2);
  mode_i16(688, 0);
  auto file = sample({layer_entry("ROAD", 4, "DOURO")});
  // The structure's bytes are the file's bytes, so its layout has to agree with kFileSize.
  std::string bytes(reinterpret_cast<const char*>(file.get()), dxfin::kFileSize);
  for (long delta : {0L, -1L, 1L}) {
    SCOPED_TRACE(delta);
    std::string b = bytes;
    if (delta < 0) b.pop_back();
    if (delta > 0) b.push_back('\0');
    write_cond("DXFIN.XXX", b.data(), b.size());
    DXFINCONVERTDATAINIT(dbcb);
    dxfin::Lknd lk{};
    dxfin::Font ft{};
    dxfin::HatDat hat{};
    dxfin::ChgPrm prm{};
    // Preset to the opposite of what is expected, so false and 1.0 must come from the getter.
    dxfin::PrmDat2 sub{true, 0};
    GETDXFINCONVLKNDREC(&lk);
    GETDXFINCONVFONTREC(&ft);
    GETDXFINCONVHATCHREC(&hat);
    GETDXFINCONVPRIMREC(&prm);
    GETDXFINCONVPRIMSUBREC(&sub);
    EXPECT_FALSE(sub.skip);
    EXPECT_EQ(sub.size, 1.0);
    // At the exact size the file's own values count, and its layer table replaces the default one:
    // "road" finds ROAD, while "0" is unknown.
    if (delta == 0) {
      EXPECT_EQ(lk.TblMax, 1);
      EXPECT_EQ(ft.tbl[0].font, 9);
      EXPECT_EQ(hat.Pattern, 4);
      EXPECT_EQ(find("road"), std::make_pair(4, std::string("DOURO")));
      EXPECT_EQ(find("0").first, -1);
      continue;
    }
    // One byte too few or too many and nothing of the file is used: five line kinds instead of its
    // one, and ROAD is not found.
    ASSERT_EQ(lk.TblMax, 5);
    const char* names[] = {"CONTINUOUS", "DOT2", "DASHED2", "CENTER2", "PHANTOM2"};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(pstr_of(lk.tbl[i].Lstyl), names[i]);
      EXPECT_EQ(lk.tbl[i].Lkind, i);
    }
    EXPECT_EQ(lk.tbl[2].l1, 3.0);
    EXPECT_EQ(lk.tbl[2].l2, 1.5);
    EXPECT_EQ(lk.tbl[2].l3, 0.0);
    EXPECT_EQ(lk.tbl[3].l1, 6.0);
    EXPECT_EQ(lk.tbl[3].l3, 0.5);
    EXPECT_EQ(lk.tbl[1].l1, 0.0);
    EXPECT_EQ(hat.Pattern, 1);
    // The ten values not written out are zero, so only groups 3, 5, 7 and 8 are on.
    const uint8_t groups[19] = {0, 0, 0, 1, 0, 1, 0, 1, 1};
    EXPECT_EQ(0, std::memcmp(prm.grp, groups, 19));
    ASSERT_EQ(ft.TblMax, 1);
    EXPECT_EQ(pstr_of(ft.tbl[0].Styl), "STANDARD");
    EXPECT_EQ(pstr_of(ft.tbl[0].Han), "TXT");
    EXPECT_EQ(ft.tbl[0].Zen[0], 0);
    EXPECT_EQ(ft.tbl[0].font, 2);
    // The one default layer: "0" is layer 1 without a name.
    EXPECT_EQ(find("0"), std::make_pair(1, std::string()));
    EXPECT_EQ(find("ROAD").first, -1);
    dimmode dm{};
    GETDXFINCONVDIMREC(&dm);
    EXPECT_TRUE(dm.dim_mode1_rec.dim_arrow_rec.str_flg);
  }
}

// With 688 at 1 the font is taken from word 690, giving 205 and not the 1 in word 640.
TEST_F(DxfInCond, DefaultFontIsTheExtendedFontWhenSwitchedOn) {
  mode_i16(640, 1);
  mode_i16(688, 1);
  mode_i16(690, 205);
  DXFINCONVERTDATAINIT(dbcb);
  dxfin::Font ft{};
  GETDXFINCONVFONTREC(&ft);
  EXPECT_EQ(ft.tbl[0].font, 205);
}

TEST_F(DxfInCond, LookUpsFoldAsciiLettersOnly) {
  auto file = sample({layer_entry("Road", 4, "DOURO"), layer_entry("ROAD", 5, "SECOND"),
                      layer_entry("道路ａ", 6, "ZEN"), layer_entry("ｶｸ", 7, "KANA"),
                      layer_entry("kui", 8, "杭")});
  write_cond("DXFIN.XXX", file.get(), dxfin::kFileSize);
  DXFINCONVERTDATAINIT(dbcb);
  DXFINCONVERTDATAFINISH();  // the look-ups work from the search file alone
  struct Case { const char* name; int32_t no; const char* nam; } cases[] = {
      {"road", 4, "DOURO"},  // first of two equal names
      {"rOAD", 4, "DOURO"},
      {"道路ａ", 6, "ZEN"},
      {"道路Ａ", -1, ""},     // full-width letters match byte for byte
      {"ｶｸ", 7, "KANA"},
      {"KUI", 8, "杭"},
      {"ROA", -1, ""},
      {"", -1, ""},
  };
  for (auto& c : cases) EXPECT_EQ(find(c.name), std::make_pair(c.no, std::string(c.nam))) << c.name;
}

// 32000 layers and 101 line kinds are cut to their table sizes, and a count of -1 becomes 0.
TEST_F(DxfInCond, CountsBeyondTheTablesAreHeld) {
  auto file = sample({layer_entry("A", 2, "")});
  file->layr.TblMax = 32000;
  file->lknd.TblMax = 101;
  file->font.TblMax = -1;
  write_cond("DXFIN.XXX", file.get(), dxfin::kFileSize);
  DXFINCONVERTDATAINIT(dbcb);
  dxfin::Lknd lk{};
  dxfin::Font ft{};
  GETDXFINCONVLKNDREC(&lk);
  GETDXFINCONVFONTREC(&ft);
  EXPECT_EQ(lk.TblMax, dxfin::kLkndMax);
  EXPECT_EQ(ft.TblMax, 0);
  EXPECT_EQ(find("A").first, 2);
  // The layer count has no getter here; the size of the search file shows it, with one record for
  // each counted entry.
  EXPECT_EQ(std::filesystem::file_size(qor::host_path(dxfin_layer_search_file()).path),
            dxfin::kLayrMax * sizeof(dxfin::LayrTbl));
}

TEST_F(DxfInCond, SearchFileReplacedByEachLoadAndRemovedAtTheEndOfTheRun) {
  DXFINCONVERTDATAINIT(dbcb);
  const std::string first = dxfin_layer_search_file();
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, "C:\\JKNWORK\\00000000.WF");
  EXPECT_TRUE(std::filesystem::exists(qor::host_path(first).path));
  DXFINCONVERTDATAINIT(dbcb);
  EXPECT_EQ(dxfin_layer_search_file(), first);  // the old one went first
  DRAFTCONVERTFINISH();
  EXPECT_FALSE(std::filesystem::exists(qor::host_path(first).path));
  EXPECT_TRUE(dxfin_layer_search_file().empty());
  // Without the search file even the default layer "0", which the load had made layer 1, is no
  // longer found.
  EXPECT_EQ(find("0").first, -1);
}

// The module's state lasts for the process: these cases run in a process
// of their own, the test binary started again on one of them.
constexpr const char kFreshEnv[] = "CNVRTR_FRESH_PROCESS";

class DxfInFresh : public DxfInCond {
 protected:
  void SetUp() override {
    // The skip leaves before the base set-up, but gtest still calls TearDown, which therefore has
    // to cope with a set-up that never ran.
    if (!std::getenv(kFreshEnv)) GTEST_SKIP() << "runs in a process of its own";
    DxfInCond::SetUp();
  }
};

// Starts this binary again with the variable set and only the named test selected; exit code 0
// means it passed. The name must match a DxfInFresh test exactly, since by default a filter that
// selects nothing also exits with 0.
void run_fresh(const char* test) {
  if (std::getenv(kFreshEnv)) return;
  qor::proc::SpawnOptions opt;
  opt.env.push_back({kFreshEnv, "1"});
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(qor::proc::run({self, std::string("--gtest_filter=DxfInFresh.") + test}, opt), 0) << test;
}

// As long as no font was chosen in the process, a load leaves the three font words as they are. A
// test that ran earlier in the same process could have chosen one.
TEST_F(DxfInFresh, NoFontWrittenBeforeAnyWasChosen) {
  mode_i16(640, 2);
  mode_i16(688, 1);
  mode_i16(690, 203);
  DXFINCONVERTDATAINIT(dbcb);
  EXPECT_EQ(mode_i16(640), 2);
  EXPECT_EQ(mode_i16(688), 1);
  EXPECT_EQ(mode_i16(690), 203);
}

TEST_F(DxfInFresh, FreshFileKeepsTheDrawingsDimensions) {
  const int16_t font = 0;
  // Nothing was loaded before, so there are no dimension settings to carry into the file. After an
  // earlier load the reset would write that load's settings, and the drawing's 3.0 and 2.5 would
  // not show.
  DXFINCONVERTDATARESET(&font);  // dimension settings of zero bytes in the file
  mode_i16(774, 30);             // arrow size 3.0 and text size 2.5 in tenths
  mode_i16(776, 25);
  DXFINCONVERTDATAINIT(dbcb);
  dimmode dm{};
  GETDXFINCONVDIMREC(&dm);
  EXPECT_EQ(dm.dim_mode1_rec.dim_arrow_rec.arw_size, 3.0);
  EXPECT_EQ(dm.dim_mode1_rec.dim_arrow_rec.str_size, 2.5);
  EXPECT_TRUE(dm.dim_mode1_rec.dim_arrow_rec.str_flg);
  EXPECT_EQ(mode_i16(688), 0);  // font 0 as chosen
  EXPECT_EQ(mode_i16(640), 0);
}

// Each case gets its own child, because the load in the first would already spoil the state the
// second starts from.
TEST(DxfInProcess, ProcessThatLoadedNothingLeavesFontAndDimensionsAlone) {
  run_fresh("NoFontWrittenBeforeAnyWasChosen");
  run_fresh("FreshFileKeepsTheDrawingsDimensions");
}

TEST_F(DxfInCond, WriterMakesEmptyTablesAndTheFontGoesIntoTheDrawing) {
  // Font 5 switches 688 to 1 and goes into 690, leaving 640 at its 77; fonts 2 and 0 set 688 to 0
  // and go into 640, leaving 690 alone.
  struct Case { int16_t font; int16_t sw, at640, at690; } cases[] = {{5, 1, 77, 5}, {2, 0, 2, 77}, {0, 0, 0, 77}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.font);
    DxfInJoken rec{c.font};
    PUTDXFINCONVJOKEN(&rec);
    ASSERT_EQ(read_cond("DXFIN.XXX").size(), dxfin::kFileSize);
    mode_i16(640, 77);
    mode_i16(688, 9);
    mode_i16(690, 77);
    DXFINCONVERTDATAINIT(dbcb);
    dxfin::Lknd lk{};
    dxfin::Font ft{};
    dxfin::Pclr pc{};
    GETDXFINCONVLKNDREC(&lk);
    GETDXFINCONVFONTREC(&ft);
    GETDXFINCONVPCLRREC(&pc);
    EXPECT_EQ(lk.TblMax, 0);
    EXPECT_EQ(ft.TblMax, 0);
    EXPECT_EQ(pc.tbl[9].Pen, 10);
    // The defaults would find "0" as layer 1, so the miss shows that the written file itself was
    // loaded, with its empty layer table.
    EXPECT_EQ(find("0").first, -1);
    EXPECT_EQ(mode_i16(688), c.sw);
    EXPECT_EQ(mode_i16(640), c.at640);
    EXPECT_EQ(mode_i16(690), c.at690);
  }
}

// A reset after a load keeps the header and the dimension settings of that load, but empties the
// layers and puts hatch pattern and groups back to their defaults: pattern 4 becomes 1, and _DIMEN
// goes from 0 to 1.
TEST_F(DxfInCond, HeaderAndLoadedRecordsCarriedIntoTheFreshFile) {
  auto file = sample({layer_entry("A", 2, "")});
  write_cond("DXFIN.XXX", file.get(), dxfin::kFileSize);
  DXFINCONVERTDATAINIT(dbcb);
  const int16_t font = 3;
  DXFINCONVERTDATARESET(&font);
  std::string bytes = read_cond("DXFIN.XXX");
  ASSERT_EQ(bytes.size(), dxfin::kFileSize);
  auto back = std::make_unique<dxfin::File>();
  ASSERT_TRUE(dxfin::parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *back));
  EXPECT_EQ(back->header[3], 0x55);
  EXPECT_EQ(back->dim.dim_mode1_rec.dim_arrow_rec.arw_size, 2.5);
  EXPECT_EQ(back->layr.TblMax, 0);
  EXPECT_EQ(back->hat.Pattern, 1);
  EXPECT_EQ(back->prm.grp[dxfin::_DIMEN], 1);
}

}  // namespace

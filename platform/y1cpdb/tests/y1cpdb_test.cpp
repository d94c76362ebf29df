#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/file_limit.h"
#include "qortest/tempdir.h"
#include "y1cpdb/layout.h"
#include "y1cpdb/y1cpdb.h"

namespace {

std::string host(const char* p) { return qor::host_path(p).path.string(); }

void write_bytes(const char* suite, const std::vector<uint8_t>& b) {
  FILE* f = std::fopen(host(suite).c_str(), "wb");
  ASSERT_NE(f, nullptr);
  if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
  std::fclose(f);
}

// The bytes of an extension file just started (its head alone).
std::vector<uint8_t> read_bytes_of_new_extension() {
  EXPECT_EQ(PDB_Put_HeadInfo("B:\\H.F01", 1), 0);
  std::vector<uint8_t> b;
  if (FILE* f = std::fopen(host("B:\\H.F01").c_str(), "rb")) {
    for (int c; (c = std::fgetc(f)) != EOF;) b.push_back(uint8_t(c));
    std::fclose(f);
  }
  return b;
}

size_t size_of(const char* suite) {
  FILE* f = std::fopen(host(suite).c_str(), "rb");
  std::fseek(f, 0, SEEK_END);
  long n = std::ftell(f);
  std::fclose(f);
  return static_cast<size_t>(n);
}

TEST(Extension, RecordsJoinAndReadBack) {
  qortest::TempWorkspace ws;
  const char* ext = "B:\\P.F01";
  const char* db = "B:\\P.PDB";
  ASSERT_EQ(PDB_Put_HeadInfo(ext, 1), 0);
  EXPECT_EQ(PDB_DEF_LAYER_Plus(ext, 1, "基準", 255, 0, 0, 0.25), 0);
  EXPECT_EQ(PDB_ATT_SYMB_Plus(ext, 4, 0.5, 1, 15.0, 0.0), 0);
  const double dash[4] = {2, 1, 0.5, 1};
  EXPECT_EQ(PDB_ATT_LINE_Plus(ext, 7, 4, dash), 0);
  EXPECT_EQ(PDB_ATT_LINE_Plus(ext, 7, 11, dash), -1);
  PDB_HOLE_PRM h{2, {0, 0, 1, 0, 0, 0}};
  EXPECT_EQ(PDB_Put_hole_prm(ext, 9, 1, &h), 0);
  EXPECT_EQ(PDB_Put_hole_prmEnd(ext, 9, 1), 0);
  EXPECT_EQ(PDB_Put_PenInfo_CL(ext, 3, 0, 0, 255, 0.13, 3, 1), 0);
  EXPECT_EQ(PDB_Put_TrueTypeFontName(ext, 100, "ＭＳ ゴシック"), 0);

  // A torn last record is cut off before the join.
  size_t whole = size_of(ext);
  FILE* f = std::fopen(host(ext).c_str(), "ab");
  std::fputs("\x05\x00\x00\x00\x14", f);
  std::fclose(f);
  EXPECT_EQ(PDB_TqdExData_resize(ext), 0);
  EXPECT_EQ(size_of(ext), whole);

  write_bytes(db, std::vector<uint8_t>(40960, 0xAB));
  EXPECT_EQ(PDB_Query_TqdDataBase(db), 0);
  ASSERT_EQ(PDB_Union_DraftNTqdDataBase(db, ext), 0);
  EXPECT_EQ(PDB_Query_TqdDataBase(db), 1);
  EXPECT_EQ(size_of(db) % 2048, 0u);
  // Joined again: the old extension is replaced, not stacked.
  size_t joined = size_of(db);
  ASSERT_EQ(PDB_Union_DraftNTqdDataBase(db, ext), 0);
  EXPECT_EQ(size_of(db), joined);
  {
    // Its end alone tells a joined database: a byte more (no longer whole
    // pages) or a trailer naming bytes past it is none.
    std::vector<uint8_t> bytes(joined);
    FILE* r = std::fopen(host(db).c_str(), "rb");
    ASSERT_EQ(std::fread(bytes.data(), 1, joined, r), joined);
    std::fclose(r);
    std::vector<uint8_t> longer = bytes;
    longer.push_back(0);
    std::vector<uint8_t> past = bytes;
    qor::st_i32(past.data() + joined - 32 + 16, int32_t(joined));  // the extension's length
    for (const auto* b : {&longer, &past}) {
      write_bytes("B:\\Q.PDB", *b);
      EXPECT_EQ(PDB_Query_TqdDataBase("B:\\Q.PDB"), 0);
    }
    write_bytes("B:\\Q.PDB", bytes);
    EXPECT_EQ(PDB_Query_TqdDataBase("B:\\Q.PDB"), 1);
  }

  y1cpdb::Extension e;
  ASSERT_TRUE(y1cpdb::read_extension(db, true, &e));
  EXPECT_EQ(y1cpdb::dump(e),
            "head kind 1\n"
            "layer 1 [基準] rgb 255 0 0 width 0.250\n"
            "symbol 4 ratio 0.500 slanted 1 slant 15.000 spacing 0.000\n"
            "pattern 7 count 4 2.000 1.000 0.500 1.000\n"
            "hole 9/1 type 2 0.000 0.000 1.000 0.000 0.000 0.000\n"
            "hole-end 9/1 type 0 0.000 0.000 0.000 0.000 0.000 0.000\n"
            "pen 3 rgb 0 0 255 width 0.130 colour 3 width_no 1\n"
            "font 100 [ＭＳ ゴシック]\n");
}

// A restart that cannot be written whole (the file-size limit stops it
// short of a head) answers -1 and leaves the file as it was.
TEST(Extension, ARestartThatCannotBeWrittenLeavesTheFile) {
  qortest::TempWorkspace ws;
  const char* ext = "B:\\R.F01";
  ASSERT_EQ(PDB_Put_HeadInfo(ext, 1), 0);
  ASSERT_EQ(PDB_Put_PenInfo_CL(ext, 3, 0, 0, 255, 0.13, 3, 1), 0);
  const size_t before = size_of(ext);
  EXPECT_EQ(qortest::with_file_size_limit(sizeof(y1cpdb::ExtHead) - 1, [&] { return PDB_Put_HeadInfo(ext, 2) == 0 ? 0 : 1; }), 1);
  EXPECT_EQ(size_of(ext), before);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ws.drive('B')), {}), 1);
  ASSERT_EQ(PDB_Put_HeadInfo(ext, 2), 0);
  EXPECT_EQ(size_of(ext), sizeof(y1cpdb::ExtHead));
}

TEST(Extension, RefusesWhatIsNotOne) {
  qortest::TempWorkspace ws;
  write_bytes("B:\\X.F01", {1, 2, 3});
  write_bytes("B:\\X.PDB", std::vector<uint8_t>(4096, 0));
  EXPECT_EQ(PDB_TqdExData_resize("B:\\X.F01"), -2);
  EXPECT_EQ(PDB_Union_DraftNTqdDataBase("B:\\X.PDB", "B:\\X.F01"), -2);
  EXPECT_EQ(PDB_Union_DraftNTqdDataBase("B:\\X.PDB", "B:\\NONE.F01"), -1);
  EXPECT_EQ(PDB_DEF_LAYER_Plus("B:\\NONE.F02", 1, "", 0, 0, 0, 0), -1);
  y1cpdb::Extension e;
  EXPECT_FALSE(y1cpdb::read_extension("B:\\X.PDB", true, &e));
  EXPECT_EQ(PDB_Query_TqdDataBase("B:\\NONE"), 0);
  // An empty or headless extension file is none (it was read past its end),
  // and so is one with a record of an unknown tag (it was dumped as a hole).
  std::vector<uint8_t> unknown = read_bytes_of_new_extension();
  unknown.insert(unknown.end(), {99, 0, 0, 0, 0, 0, 0, 0});
  for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, std::vector<uint8_t>{1, 2, 3}, unknown}) {
    write_bytes("B:\\E.F01", bytes);
    EXPECT_FALSE(y1cpdb::read_extension("B:\\E.F01", false, &e)) << bytes.size();
  }
}

// The join in the work file itself writes the same bytes as the join that
// replaces the file, whatever the drawing part's length and whether the
// database was joined before (with a longer extension, so that the file
// must also get shorter), and answers the same refusals.
TEST(Extension, TheWorkFileJoinWritesTheSameBytes) {
  qortest::TempWorkspace ws;
  const auto bytes_of = [](const char* suite) {
    std::vector<uint8_t> b(size_of(suite));
    FILE* f = std::fopen(host(suite).c_str(), "rb");
    if (f != nullptr) {
      EXPECT_EQ(std::fread(b.data(), 1, b.size(), f), b.size());
      std::fclose(f);
    }
    return b;
  };
  ASSERT_EQ(PDB_Put_HeadInfo("B:\\LONG.F01", 1), 0);
  for (int16_t l = 1; l <= 40; ++l) ASSERT_EQ(PDB_DEF_LAYER_Plus("B:\\LONG.F01", l, "L", 1, 2, 3, 0.5), 0);
  ASSERT_EQ(PDB_Put_HeadInfo("B:\\S.F01", 2), 0);
  ASSERT_EQ(PDB_Put_PenInfo_CL("B:\\S.F01", 3, 0, 0, 255, 0.13, 3, 1), 0);
  write_bytes("B:\\J.PDB", std::vector<uint8_t>(6144, 0x11));
  ASSERT_EQ(PDB_Union_DraftNTqdDataBase("B:\\J.PDB", "B:\\LONG.F01"), 0);
  const std::vector<uint8_t> joined_long = bytes_of("B:\\J.PDB");
  for (const std::vector<uint8_t>& drawing :
       {std::vector<uint8_t>(40960, 0xAB), std::vector<uint8_t>(40961, 0xCD), std::vector<uint8_t>{}, joined_long}) {
    write_bytes("B:\\W.PDB", drawing);
    write_bytes("B:\\R.PDB", drawing);
    ASSERT_EQ(PDB_Union_DraftNTqdDataBase("B:\\R.PDB", "B:\\S.F01"), 0);
    ASSERT_EQ(y1cpdb::join_work_file("B:\\W.PDB", "B:\\S.F01"), 0);
    EXPECT_EQ(bytes_of("B:\\W.PDB"), bytes_of("B:\\R.PDB")) << drawing.size();
  }
  EXPECT_LT(size_of("B:\\W.PDB"), joined_long.size());
  write_bytes("B:\\X.F01", {1, 2, 3});
  EXPECT_EQ(y1cpdb::join_work_file("B:\\W.PDB", "B:\\X.F01"), -2);
  EXPECT_EQ(y1cpdb::join_work_file("B:\\W.PDB", "B:\\NONE.F01"), -1);
  EXPECT_EQ(y1cpdb::join_work_file("B:\\NONE.PDB", "B:\\S.F01"), -1);
  EXPECT_EQ(bytes_of("B:\\W.PDB"), bytes_of("B:\\R.PDB"));
}

}  // namespace

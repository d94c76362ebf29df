// Creating, opening and closing drawing files.
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "common.h"
#include "drawfile/format.h"
#include "drawfile/store.h"
#include "qcore/process.h"

using namespace dfatest;
namespace df = drawfile;

TEST(DfaFile, NewDrawingsHaveTheirPageCountsAndPageZero) {
  qortest::TempWorkspace ws;
  struct Case { int16_t cls; size_t pages; uint16_t cap; };
  for (Case c : {Case{0, 18, 4000}, Case{1, 26, 8000}, Case{2, 73, 32000}}) {
    std::string path = "B:\\N" + std::to_string(c.cls) + ".DRW";
    dfa_dbcb cb{};
    ASSERT_EQ(db_open_ex(&cb, path.c_str(), c.cls, 0), 0);
    // Right after creation: an empty drawing at the append position.
    int32_t n = 0;
    EXPECT_EQ(db_rtn(&cb, &n), 1);
    EXPECT_EQ(n, 1);
    db_not_update();
    db_close(&cb);
    std::string b = bytes_of(path.c_str());
    ASSERT_EQ(b.size(), c.pages * 2048) << c.cls;
    auto img = df::new_file_image(c.cls);
    EXPECT_TRUE(std::memcmp(b.data(), img.data(), img.size()) == 0);
    EXPECT_EQ(qor::ld_u16(b.data() + 512), c.cap);
    uint32_t m = df::map_pages_for(c.cap);
    // Page map: entries 0..M+9 {0, 4, 15}, then {0, 5, 0}.
    EXPECT_EQ(std::string(b.data() + 2048, 4), std::string("\x00\x04\x0f\x00", 4));
    EXPECT_EQ(std::string(b.data() + 2048 + 4 * (m + 9), 4), std::string("\x00\x04\x0f\x00", 4));
    EXPECT_EQ(std::string(b.data() + 2048 + 4 * (m + 10), 4), std::string("\x00\x05\x00\x00", 4));
    // Element directory descriptor {M+4, 5, 0, 1, 1}; header names are blanks.
    EXPECT_EQ(qor::ld_u16(b.data() + 550), m + 4);
    EXPECT_EQ(qor::ld_u16(b.data() + 552), 5);
    EXPECT_EQ(b[2], ' ');
    EXPECT_EQ(b[0], 0);
  }
}

TEST(DfaFile, FirstCloseConvertsThenOpenCloseIsByteIdentical) {
  qortest::TempWorkspace ws;
  {
    drawfix::Builder b(kPath, 1);
    ASSERT_TRUE(b.ok());
    EXPECT_EQ(db_converted(&b.cb()), 1);  // a new file has no stamp yet
    b.line(0, 0, 10, 10);
    b.polyline({{0, 0}, {1, 1}, {2, 0}});
    // Every table gets something.
    uint8_t nm[8] = {2, 'L', '1'};
    double blk[9] = {0, 0, 1, 1, 0, 1, 1, 0, 0};
    def_layer(&b.cb(), 3, nm, 1, 2, blk);
    def_vfield(&b.cb(), 2, nm, blk);
    set_gname_ex(&b.cb(), 1, "図面");
    db_putqorfontinfomation(&b.cb(), "F", "FACE");
    db_put_prim_exdata(&b.cb(), 1, -1, "\x10\x00\x00\x00", 4);
    db_put_exlayer(&b.cb(), 1000, "a", 1, 2, blk, "b", 3, 4, 1);
    uint8_t pr[4] = {1, 2, 3, 4};
    prtjkn_infdef(&b.cb(), 1, 0, pr, 4);
    db_backimg_put(&b.cb(), "IMG.BMP", 1, 2, pr);
    db_add_lwidthinfo(&b.cb(), 0.3f, 2);
    uint8_t pn[8] = {3, 'P', 'R', 'T'};
    db_put_parts_prm_start(&b.cb(), pn);
    auto l = drawfix::line_rec(1, 1, 2, 2);
    db_put_parts_prm(&b.cb(), &l);
    db_put_parts_prm_end(&b.cb());
  }
  std::string first = bytes_of();
  EXPECT_EQ(std::string(first.data() + 387, 4), "STEP");
  EXPECT_EQ(qor::ld_i32(first.data() + 382), 20011101);
  EXPECT_EQ(qor::ld_i32(first.data() + 574), -601001);
  for (int round = 0; round < 2; ++round) {
    dfa_dbcb cb{};
    ASSERT_EQ(db_open_ex(&cb, kPath, 0, 0), 0);
    EXPECT_EQ(db_converted(&cb), 0);
    // Reading does not change anything either.
    db_element_ex r;
    db_head(&cb);
    db_read_ex2(&cb, &r);
    db_close(&cb);
    EXPECT_EQ(bytes_of(), first) << round;
  }
}

TEST(DfaFile, MissingFileWithFlagIsRefusedAndNotCreated) {
  qortest::TempWorkspace ws;
  dfa_dbcb cb{};
  EXPECT_EQ(db_open_ex(&cb, "B:\\NONE.DRW", 0, 1), -100);
  EXPECT_FALSE(std::filesystem::exists(host("B:\\NONE.DRW")));
  // A path that cannot be created reports -1.
  EXPECT_EQ(db_open_ex(&cb, "B:\\NO\\SUCH\\DIR\\X.DRW", 0, 0), -1);
}

TEST(DfaFile, NotUpdateAndProtectedModeLeaveTheFileAlone) {
  qortest::TempWorkspace ws;
  make_current();
  std::string before = bytes_of();
  {
    dfa_dbcb cb{};
    ASSERT_EQ(db_open_ex(&cb, kPath, 0, 0), 0);
    db_not_update();
    db_eof(&cb);
    auto rec = drawfix::line_rec(1, 2, 3, 4);
    db_write_ex2(&cb, &rec);
    cut_skp(&cb);
    set_version(&cb, 7);
    db_close(&cb);
  }
  EXPECT_EQ(bytes_of(), before);

  // Protected: writes succeed while open, the work file is made only by a
  // close with changed pages and is gone afterwards.
  auto workdir = qor::host_path("C:\\TEMP\\").path / "xDBw";
  auto work_files = [&] {
    int files = 0;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(workdir, ec)) files += e.path().extension() == ".001";
    return files;
  };
  {
    dfa_dbcb cb{};
    ASSERT_EQ(db_open_ex(&cb, kPath, 0, 1), 0);
    EXPECT_EQ(work_files(), 0);
    db_eof(&cb);
    auto rec = drawfix::line_rec(1, 2, 3, 4);
    db_write_ex2(&cb, &rec);
    cut_skp(&cb);
    db_seek(&cb, 1);
    db_element_ex back;
    db_read_ex2(&cb, &back);
    EXPECT_EQ(back.kind, 2);
    EXPECT_EQ(qor::ld_f64(raw(back) + 331), 4.0);
    EXPECT_EQ(work_files(), 0);
    EXPECT_EQ(db_close(&cb), 0);
  }
  EXPECT_EQ(bytes_of(), before);
  EXPECT_EQ(work_files(), 0);
  EXPECT_TRUE(std::filesystem::is_directory(workdir)) << "the close made its work file";
}

TEST(DfaFile, WorkFilesNeverTakeAnExistingName) {
  qortest::TempWorkspace ws;
  make_current();
  {
    // The first work file since the shared counter was set up clears the
    // folder; take it before planting the other process's files.
    dfa_dbcb cb{};
    ASSERT_EQ(db_open_ex(&cb, kPath, 0, 1), 0);
    set_version(&cb, 7);  // a change, so that the close makes its work file
    db_close(&cb);
  }
  auto workdir = qor::host_path("C:\\TEMP\\").path / "xDBw";
  std::filesystem::create_directories(workdir);
  // Another process's work files (numbers this one may draw next) stay untouched.
  for (int i = 1; i <= 40; ++i) qortest::write_file(workdir / ("Dbx" + std::to_string(i) + ".001"), "theirs");
  for (int round = 0; round < 3; ++round) {
    dfa_dbcb cb{};
    ASSERT_EQ(db_open_ex(&cb, kPath, 0, 1), 0);
    set_version(&cb, 7);
    EXPECT_EQ(db_close(&cb), 0);
  }
  int theirs = 0;
  for (auto& e : std::filesystem::directory_iterator(workdir)) theirs += qortest::read_file(e.path()) == "theirs";
  EXPECT_EQ(theirs, 40);
}

TEST(DfaFile, PartialLastPageIsIgnoredAndCapacityNeverShrinks) {
  qortest::TempWorkspace ws;
  make_current();
  std::string b = bytes_of();
  qortest::write_file(host(), b + std::string(1000, 'x'));
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_ex(&cb, kPath, 0, 0), 0);
  db_close(&cb);
  std::string after = bytes_of();
  EXPECT_EQ(after.substr(0, b.size()), b);
  EXPECT_EQ(qor::ld_u16(after.data() + 512), 4000);
}

TEST(DfaFile, CadcamCnvStopsTheDrawingNumberCopy) {
  qortest::TempWorkspace ws;
  make_current();
  int16_t v = 42, z = 0;
  {
    Open o;
    put_mode_inf(&o.cb, 512, &v, 2);
    db_zuban_get(&o.cb, &z);
    EXPECT_NE(z, 42);  // copied at close
  }
  qortest::write_file(qor::host_path("cadcam.cnv").path, "");
  {
    Open o;
    db_zuban_get(&o.cb, &z);
    EXPECT_EQ(z, 42);
    v = 50;
    put_mode_inf(&o.cb, 512, &v, 2);
  }
  Open o;
  db_zuban_get(&o.cb, &z);
  EXPECT_EQ(z, 42);
}

namespace {

// Edit a closed drawing through the format module, as an older release or
// the engine would have left it.
struct Edit {
  drawfile::PageStore st;
  drawfile::PageMap map;
  drawfile::AreaTable at{};
  std::string path;
  explicit Edit(const std::string& p) : path(p) {
    std::string b = qortest::read_file(p);
    st.load(reinterpret_cast<const uint8_t*>(b.data()), b.size());
    st.read(0, 512, 82, &at);
    map.open(&st, st.capacity());
  }
  void save() {
    map.store();
    st.write(0, 512, 82, &at);
    std::string out;
    for (uint32_t p = 0; p < st.page_count(); ++p) {
      uint8_t page[2048] = {};
      st.read(p, 0, 2048, page);
      out.append(reinterpret_cast<char*>(page), 2048);
    }
    qortest::write_file(path, out);
  }
};

}  // namespace

TEST(DfaFile, OpenConvertsOlderReleases) {
  qortest::TempWorkspace ws;
  struct Case { int32_t stamp; uint8_t len; bool converted; };
  for (Case c : {Case{df::kStampPrevious, 4, false}, Case{0, 0, true}}) {
    {
      drawfix::Builder b(kPath);
      b.line(0, 0, 10, 0);
    }
    int32_t face_no;
    {
      Edit e(host().string());
      // An attribute record of the older 4-byte face layout.
      drawfile::Directory dir;
      dir.open(&e.st, &e.map, e.at.attr, df::kAttrDir);
      face_no = dir.new_id();
      drawfile::AreaPos pos{dir.desc().end_page, dir.desc().end_off};
      df::AttrDirEntry ent{uint16_t(face_no), df::kAttFace, 4, pos.page, pos.off};
      int16_t old[2] = {3, 9};
      e.map.write(df::kAreaAttr, pos, old, 4, &dir.desc());
      dir.write(face_no, &ent);
      e.at.attr = dir.desc();
      // A dimension record of an older release: kind 99, "prmN", element 1, 17 bytes.
      drawfile::AreaDesc xd;
      e.st.read(0, df::kExDescOff, 12, &xd);
      drawfile::Directory ex;
      ex.open(&e.st, &e.map, xd, df::kExDataDir);
      int32_t xid = ex.new_id();
      uint8_t rec[25] = {'p', 'r', 'm', 'N'};
      qor::st_i32(rec + 4, 1);
      rec[8] = 0;
      qor::st_f64(rec + 9, 4.5);
      drawfile::AreaPos xp{ex.desc().end_page, ex.desc().end_off};
      df::ExdEntry xe{xid, xp.page, xp.off, 25, 0, df::kExAny, 1};
      e.map.write(df::kAreaExData, xp, rec, 25, &ex.desc());
      ex.write(xid, &xe);
      xd = ex.desc();
      e.st.write(0, df::kExDescOff, 12, &xd);
      df::VersionStamp vs{c.stamp, c.len, {'S', 'T', 'E', 'P'}};
      e.st.write(0, df::kStampOff, 9, &vs);
      e.save();
    }
    {
      Open o;
      ASSERT_EQ(o.rc, 0);
      EXPECT_EQ(db_converted(&o.cb), c.converted ? 1 : 0);
      int16_t v1, v2;
      get_att_face(&o.cb, int16_t(face_no), &v1, &v2);
      EXPECT_EQ(v1, 3);
      EXPECT_EQ(v2, 9);
      uint8_t dim[17];
      if (c.len == 4) {
        ASSERT_EQ(db_get_dim_exdata(&o.cb, 1, dim), 0);
        EXPECT_EQ(qor::ld_f64(dim + 1), 4.5);
      }
    }
    std::string b = bytes_of();
    EXPECT_EQ(qor::ld_i32(b.data() + 382), df::kStampCurrent);
    Edit e(host().string());
    drawfile::Directory dir;
    dir.open(&e.st, &e.map, e.at.attr, df::kAttrDir);
    df::AttrDirEntry ent{};
    dir.read(face_no, &ent);
    EXPECT_EQ(ent.len, 12);  // rewritten in the current layout
    std::filesystem::remove(host());
  }
}

// Two processes hold protected opens of one drawing (no work file yet, as
// nothing changed) and then close with changes at once, each with a work
// file of its own.
TEST(DfaFile, TwoProcessesTakeTwoWorkFiles) {
  qortest::TempWorkspace ws;
  make_current();
  const std::string before = bytes_of();
  // The helper lies in the build's program folder (QOR_BIN under ctest).
  const char* bin = std::getenv("QOR_BIN");
  std::filesystem::path bindir =
      bin ? std::filesystem::path(bin) : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
  const std::string probe = (bindir / "dfaccess_probe").string();
  auto dir = ws.root().parent_path();
  pid_t pids[2];
  for (int i = 0; i < 2; ++i) {
    pids[i] = qor::proc::spawn({probe, ws.root().string(), kPath, (dir / ("ready" + std::to_string(i))).string(),
                                (dir / "release").string()});
    ASSERT_GT(pids[i], 0);
  }
  for (int t = 0; t < 1000 && !(std::filesystem::exists(dir / "ready0") && std::filesystem::exists(dir / "ready1"));
       ++t)
    ::usleep(10000);
  auto workdir = qor::host_path("C:\\TEMP\\").path / "xDBw";
  std::set<std::string> names;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(workdir, ec)) names.insert(e.path().filename().string());
  EXPECT_TRUE(names.empty());
  qortest::write_file(dir / "release", "");
  for (pid_t p : pids) EXPECT_EQ(qor::proc::wait(p, 20000), 0);
  EXPECT_TRUE(std::filesystem::is_empty(workdir));
  EXPECT_EQ(bytes_of(), before);
}

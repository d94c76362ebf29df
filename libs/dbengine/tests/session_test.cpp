// Command sessions through the slot exports, checked against the drawing
// file as the shared format module reads it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "caller.h"
#include "dbengine/dbengine.h"
#include "drawfile/store.h"
#include "fixture.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"

using namespace dbeng::testing;
namespace fs = std::filesystem;

namespace {

drawfile::VersionStamp file_stamp(const fs::path& p) {
  auto bytes = read_file(p);
  return qor::ld_rec<drawfile::VersionStamp>(bytes.data() + drawfile::kStampOff);
}

struct Session : ::testing::Test {
  qortest::TempWorkspace ws;
  fs::path plan() { return ws.drive('B') / "PLAN.DWG"; }
  // A fixture drawing with `n` elements of growing size.
  std::map<int32_t, std::vector<uint8_t>> make_fixture(const fs::path& p, int n) {
    write_file(p, new_drawing());
    Caller c = slot3();
    std::string name = "B:\\" + p.filename().string();
    c.open(name.c_str());
    std::map<int32_t, std::vector<uint8_t>> want;
    for (int i = 1; i <= n; ++i) {
      want[i] = element(int16_t(1 + i % 9), int16_t(i), size_t(10 * i), uint8_t(i));
      c.append(want[i]);
    }
    c.cmd(12);  // fixes the last element's length
    ZUMEN_CLOSE_X3(c.blk.dbcb());
    return want;
  }
};

}  // namespace

TEST_F(Session, ScriptedSessionIsReadBackExactly) {
  auto want = make_fixture(plan(), 6);
  Caller c = slot1();
  c.open("B:\\PLAN.DWG");
  EXPECT_EQ(c.walk(), want);
  // Change element 2 in place, grow element 3, delete element 1, add two.
  c.seek(2);
  qor::st_u16(c.blk.at(286), 8);
  c.cmd(17);
  std::vector<uint8_t> patch(6, 0xEE);
  c.write(patch);
  std::memcpy(want[2].data() + 8, patch.data(), 6);
  c.seek(3);
  c.read_rest();
  std::vector<uint8_t> more(500, 0x33);
  c.write(more);
  want[3].insert(want[3].end(), more.begin(), more.end());
  qor::st_i32(c.blk.at(286), 1);
  c.cmd(21);
  want.erase(1);
  c.append(element(7, 40, 900, 0x40));
  want[7] = element(7, 40, 900, 0x40);
  c.append(element(3, 41, 2, 0x41));
  want[8] = element(3, 41, 2, 0x41);
  c.cmd(12);
  c.cmd(110);
  EXPECT_EQ(c.blk.at(286)[0], 1);
  c.cmd(-107);
  EXPECT_EQ(c.blk.at(286)[0], 1);
  EXPECT_EQ(file_elements(plan()), want);
  // The session goes on after the save and sees the same elements.
  EXPECT_EQ(c.walk(), want);
  c.cmd(10);
  ZUMEN_CLOSE_X1(c.blk.dbcb());
  EXPECT_EQ(file_elements(plan()), want);
  EXPECT_EQ(fs::file_size(plan()) % 2048, 0u);
}

TEST_F(Session, TwoSlotsKeepTheirOwnDrawings) {
  write_file(ws.drive('B') / "ONE.DWG", new_drawing());
  write_file(ws.drive('B') / "TWO.DWG", new_drawing());
  Caller a = slot1(), b = slot3();
  a.open("B:\\ONE.DWG");
  b.open("B:\\TWO.DWG");
  std::map<int32_t, std::vector<uint8_t>> wa, wb;
  for (int i = 1; i <= 40; ++i) {
    wa[i] = element(1, 1, size_t(i), 0x10);
    wb[i] = element(2, 2, size_t(3 * i), 0x20);
    a.append(wa[i]);
    b.append(wb[i]);
  }
  a.cmd(12);
  b.cmd(12);
  EXPECT_EQ(a.walk(), wa);
  EXPECT_EQ(b.walk(), wb);
  ZUMEN_CLOSE_X1(a.blk.dbcb());
  ZUMEN_CLOSE_X3(b.blk.dbcb());
  EXPECT_EQ(file_elements(ws.drive('B') / "ONE.DWG"), wa);
  EXPECT_EQ(file_elements(ws.drive('B') / "TWO.DWG"), wb);
}

// A program appending element after element asks for the end before each
// element, also right after the skip that closed the one before (the
// cursor then stands on the empty slot at the end already). That end
// changes nothing: the control blocks after every element and the drawing
// saved are those of the same appends without it, whether the first
// element is live (the end is found without the walk) or deleted (the walk
// goes past it), and a slot on the last entry of a directory page too.
TEST_F(Session, EndOnTheAppendSlotChangesNothing) {
  for (const bool first_deleted : {false, true}) {
    SCOPED_TRACE(first_deleted);
    write_file(ws.drive('B') / "ONE.DWG", new_drawing());
    write_file(ws.drive('B') / "TWO.DWG", new_drawing());
    Caller plain = slot1(), again = slot3();
    plain.open("B:\\ONE.DWG");
    again.open("B:\\TWO.DWG");
    for (int i = 1; i <= 300; ++i) {
      SCOPED_TRACE(i);
      const std::vector<uint8_t> e = element(int16_t(1 + i % 9), int16_t(i % 5), size_t(8 + i % 40), uint8_t(i));
      plain.cmd(13);
      again.cmd(13);
      if (i > 1) again.cmd(13);
      EXPECT_EQ(std::vector<uint8_t>(again.blk.dbcb(), again.blk.dbcb() + 284),
                std::vector<uint8_t>(plain.blk.dbcb(), plain.blk.dbcb() + 284));
      plain.write(e);
      again.write(e);
      plain.cmd(14);
      again.cmd(14);
      if (i == 1 && first_deleted) {
        for (Caller* c : {&plain, &again}) {
          qor::st_i32(c->blk.at(286), 1);
          c->cmd(21);
        }
      }
    }
    plain.cmd(12);
    again.cmd(12);
    ZUMEN_CLOSE_X1(plain.blk.dbcb());
    ZUMEN_CLOSE_X3(again.blk.dbcb());
    EXPECT_EQ(read_file(ws.drive('B') / "TWO.DWG"), read_file(ws.drive('B') / "ONE.DWG"));
  }
}

TEST_F(Session, VersionStampIsConvertedAndWritten) {
  struct {
    int32_t date;
    const char* text;
  } cases[] = {{20010501, "STEP"}, {0, ""}, {20011101, "STEP"}};
  for (auto cs : cases) {
    auto img = new_drawing();
    set_stamp(img, cs.date, cs.text);
    write_file(plan(), img);
    Caller c = slot3();
    c.open("B:\\PLAN.DWG");
    c.append(element(1, 1, 4, 0));
    c.cmd(12);
    c.cmd(-107);
    auto s = file_stamp(plan());
    EXPECT_EQ(s.value, 20011101) << cs.date;
    EXPECT_EQ(std::string(s.text, s.len), "STEP") << cs.date;
    ZUMEN_CLOSE_X3(c.blk.dbcb());
  }
}

TEST_F(Session, ConvertedCopyForTheOlderFormat) {
  write_file(plan(), new_drawing());
  Caller c = slot3();
  c.open("B:\\PLAN.DWG");
  c.append(element(1, 1, 4, 0));
  c.append(element(26, 1, 4, 0));  // a kind the older format lacks
  c.cmd(12);
  c.cmd(1418);
  EXPECT_EQ(qor::pstr_view(c.blk.at(286)), "B:\\PLAN.DWG");
  fs::path tmp = ws.drive('C') / "TEMP.001";
  ASSERT_TRUE(fs::exists(tmp));
  auto s = file_stamp(tmp);
  EXPECT_EQ(std::string(s.text, s.len), "step");
  EXPECT_EQ(file_elements(tmp).size(), 1u);
  EXPECT_EQ(c.walk().size(), 2u);  // the drawing itself keeps both
  ZUMEN_CLOSE_X3(c.blk.dbcb());
}

TEST_F(Session, SavesWithTheTemporaryCopy) {
  fs::create_directories(ws.drive('B') / "WORK");
  write_file(ws.drive('B') / "WORK" / "PLAN.DWG", new_drawing());
  Caller c = slot3();
  c.open("B:\\WORK\\PLAN.DWG");
  c.append(element(5, 5, 30, 1));
  c.cmd(12);
  uint8_t name[81] = {};
  DB_SAVE_LONG_X3(name, c.blk.dbcb());
  EXPECT_EQ(qor::pstr_view(name), "B:\\WORK\\PLAN.DWG");
  // No temporary copy is left on the work drive.
  EXPECT_FALSE(fs::exists(ws.drive('C') / "TEMP.001"));
  // The drawing stays open with the same control block, still on its
  // element.
  EXPECT_EQ(c.blk.rtn1(), 0);
  EXPECT_EQ(c.read_rest().size(), 38u);
  auto got = c.walk();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[1].size(), 38u);
  c.cmd(6);
  EXPECT_EQ(qor::pstr_view(c.blk.at(286)), "B:PLAN.DWG");
  EXPECT_FALSE(fs::exists(ws.drive('C') / "TEMP.001"));
  ZUMEN_CLOSE_X3(c.blk.dbcb());
}

TEST_F(Session, FailedSaveLeavesTheFileAndTheDrawing) {
  auto want = make_fixture(plan(), 3);
  auto before = read_file(plan());
  Caller c = slot3();
  c.open("B:\\PLAN.DWG");
  c.append(element(9, 9, 9, 9));
  c.cmd(12);
  // The drawing's folder is away: no temporary file can be made beside it.
  fs::path away = ws.drive('B').string() + ".away";
  fs::rename(ws.drive('B'), away);
  c.cmd(-107);
  EXPECT_EQ(c.blk.at(286)[0], 0);
  uint8_t name[81] = {1, 'X'};
  DB_SAVE_LONG_X3(name, c.blk.dbcb());
  EXPECT_EQ(name[0], 0);
  fs::rename(away, ws.drive('B'));
  EXPECT_EQ(read_file(plan()), before);
  EXPECT_EQ(c.walk().size(), 4u);  // nothing was lost in memory
  c.cmd(-107);
  EXPECT_EQ(c.blk.at(286)[0], 1);
  want[4] = element(9, 9, 9, 9);
  EXPECT_EQ(file_elements(plan()), want);
  ZUMEN_CLOSE_X3(c.blk.dbcb());
}

// A drawing reached through a symbolic link is saved into the link's
// target, which keeps its mode; a temporary left by a crashed save is gone
// after the next open.
TEST_F(Session, SaveThroughALinkKeepsTheLinkAndTheMode) {
  auto want = make_fixture(ws.drive('B') / "REAL.DWG", 3);
  fs::path real = ws.drive('B') / "SUB" / "REAL.DWG";
  fs::create_directories(real.parent_path());
  fs::rename(ws.drive('B') / "REAL.DWG", real);
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  fs::create_symlink("SUB/REAL.DWG", plan());
  fs::path stale = real;
  stale += ".~sv.99999.1";
  write_file(stale, std::vector<uint8_t>{'x'});  // left by a crash

  Caller c = slot3();
  c.open("B:\\PLAN.DWG");
  EXPECT_FALSE(fs::exists(stale)) << "the stale temporary is removed at open";
  c.append(element(9, 9, 9, 9));
  c.cmd(12);
  c.cmd(-107);
  EXPECT_EQ(c.blk.at(286)[0], 1);
  ZUMEN_CLOSE_X3(c.blk.dbcb());

  EXPECT_TRUE(fs::is_symlink(plan()));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  want[4] = element(9, 9, 9, 9);
  EXPECT_EQ(file_elements(real), want);
  EXPECT_FALSE(fs::exists(stale));
  for (auto& e : fs::directory_iterator(real.parent_path()))
    EXPECT_EQ(e.path().filename(), "REAL.DWG") << "no temporary stays";
}

TEST_F(Session, MissingDrawingOpensEmptyAndWritesNothing) {
  Caller c = slot3();
  c.open("B:\\NONE.DWG");
  EXPECT_EQ(c.blk.rtn1(), 1);
  c.append(element(1, 1, 8, 0));
  c.cmd(12);
  c.cmd(-107);
  EXPECT_EQ(c.blk.at(286)[0], 0);
  ZUMEN_CLOSE_X3(c.blk.dbcb());
  EXPECT_FALSE(fs::exists(ws.drive('B') / "NONE.DWG"));
}

TEST_F(Session, ClosingABlockDropsItsUnfinishedElement) {
  make_fixture(plan(), 2);
  Caller c = slot3();
  c.open("B:\\PLAN.DWG");
  c.append(element(1, 1, 8, 0));
  c.cmd(10);  // the block closes while appending
  Caller d = slot3();
  d.blk = c.blk;
  d.cmd(9);
  EXPECT_EQ(d.walk().size(), 2u);
  d.append(element(1, 1, 8, 0));
  d.cmd(14);  // fixes the element
  d.cmd(10);
  d.cmd(9);
  EXPECT_EQ(d.walk().size(), 3u);
  ZUMEN_CLOSE_X3(d.blk.dbcb());
}

TEST(SlotLibraries, ExportsDifferBySlot) {
  struct {
    const char* lib;
    const char* name;
    bool present;
  } cases[] = {
      {"liby4dbeng1.so", "SYSTEM64M", true},          {"liby4dbeng3.so", "SYSTEM64M", false},
      {"liby4dbeng6.so", "SET_ZUMEN_UPDATE_FLG_X6", false}, {"liby4dbeng5.so", "SET_ZUMEN_UPDATE_FLG_X5", true},
      {"liby4dbeng7.so", "GET_PSIZE_X7", false},      {"liby4dbeng8.so", "DBX_CONTROL_X8", true},
      {"liby4dbeng2.so", "ZUMEN_OPEN_LONG_X2", true}, {"liby4dbeng4.so", "DB_SAVE_LONG_X4", true},
      {"liby4dbeng6.so", "PALET_GET_X6", true},       {"liby4dbeng2.so", "DSP_COLOR_X2", true},
      {"liby4dbeng7.so", "PALET_GET_X7", false},      {"liby4dbeng8.so", "DSP_COLOR_X8", false},
  };
  // The slot libraries lie beside slot 1, which this test links.
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<void*>(&DBX_CONTROL_X1), &info), 0);
  fs::path dir = fs::path(info.dli_fname).parent_path();
  for (auto c : cases) {
    void* h = dlopen((dir / c.lib).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(h, nullptr) << c.lib << ": " << dlerror();
    void* sym = dlsym(h, c.name);
    EXPECT_EQ(sym != nullptr, c.present) << c.lib << " " << c.name;
    if (sym && std::strcmp(c.name, "SYSTEM64M") == 0) reinterpret_cast<void (*)()>(sym)();
    dlclose(h);
  }
}

// A drawing of the 20010501 release with attribute records in their older
// layouts: opening it brings every record to the current layout, and the
// save writes the current stamp.
TEST_F(Session, ReleaseOf20010501HasItsAttributesConverted) {
  auto img = new_drawing();
  set_stamp(img, 20010501, "STEP");
  auto at = qor::ld_rec<drawfile::AreaTable>(img.data() + drawfile::kAreaTableOff);
  uint32_t data_page = uint32_t(img.size() / 2048);  // the first free page
  img.resize(img.size() + 2048);
  qor::st_rec(img.data() + 2048 * (1 + data_page / 512) + (data_page % 512) * 4,
              drawfile::MapEntry{0xFF, drawfile::kAreaAttr, 1});
  uint8_t* dir = img.data() + 2048 * at.attr.first;
  uint8_t* data = img.data() + 2048 * data_page;
  // 1: point, pen 7 (2 bytes); 2: line kind 3 with three dash values (28
  // bytes); 3: symbol, pen 2, font 27, size 3.5 (12 bytes).
  qor::st_rec(dir + 0, drawfile::AttrDirEntry{1, drawfile::kAttPoint, 2, 1, 1});
  qor::st_i16(data, 7);
  qor::st_rec(dir + 8, drawfile::AttrDirEntry{2, drawfile::kAttLine, 28, 1, 3});
  qor::st_i16(data + 2, 4);
  qor::st_i16(data + 4, 3);
  qor::st_f64(data + 6, 7.0);
  qor::st_f64(data + 14, 1.5);
  qor::st_f64(data + 22, 2.0);
  qor::st_rec(dir + 16, drawfile::AttrDirEntry{3, drawfile::kAttSymb, 12, 1, 31});
  qor::st_i16(data + 30, 2);
  qor::st_i16(data + 32, 27);
  qor::st_f64(data + 34, 3.5);
  at.attr.count = 3;
  at.attr.end_page = 1;
  at.attr.end_off = 43;
  qor::st_rec(img.data() + drawfile::kAreaTableOff, at);
  write_file(plan(), img);

  Caller c = slot3();
  c.open("B:\\PLAN.DWG");
  c.cmd(-107);
  ASSERT_EQ(c.blk.at(286)[0], 1);
  ZUMEN_CLOSE_X3(c.blk.dbcb());

  auto bytes = read_file(plan());
  auto s = qor::ld_rec<drawfile::VersionStamp>(bytes.data() + drawfile::kStampOff);
  EXPECT_EQ(s.value, 20011101);
  EXPECT_EQ(std::string(s.text, s.len), "STEP");
  drawfile::PageStore st;
  st.load(bytes.data(), bytes.size());
  auto sat = qor::ld_rec<drawfile::AreaTable>(st.peek(0) + drawfile::kAreaTableOff);
  drawfile::PageMap m;
  m.open(&st, sat.capacity);
  drawfile::Directory d;
  d.open(&st, &m, sat.attr, drawfile::kAttrDir);
  auto record = [&](int32_t id, drawfile::AttrDirEntry& e) {
    d.read(id, &e);
    std::vector<uint8_t> r(e.len);
    drawfile::AreaPos p{e.page, e.off};
    m.read(drawfile::kAreaAttr, p, r.data(), r.size());
    return r;
  };
  drawfile::AttrDirEntry e{};
  auto pt = qor::ld_rec<drawfile::AttPoint>(record(1, e).data());
  EXPECT_EQ(e.len, 8);
  EXPECT_EQ(pt.pen, 7);
  EXPECT_EQ(pt.stamp, 20011101);
  auto ln = qor::ld_rec<drawfile::AttLine>(record(2, e).data());
  EXPECT_EQ(e.len, 59);
  EXPECT_EQ(ln.pen, 4);
  EXPECT_EQ(ln.kind, 3);
  ASSERT_EQ(ln.nseg, 4);
  uint16_t segs[4];
  std::memcpy(segs, reinterpret_cast<const uint8_t*>(&ln) + 37, 8);
  EXPECT_EQ(segs[0], 700);
  EXPECT_EQ(segs[1], 150);
  EXPECT_EQ(segs[2], 200);
  EXPECT_EQ(segs[3], 150);
  auto sy = qor::ld_rec<drawfile::AttSymb>(record(3, e).data());
  EXPECT_EQ(e.len, 35);
  EXPECT_EQ(sy.font, 27);
  EXPECT_EQ(sy.old_font, 10);
  EXPECT_EQ(sy.ratio, 100);
  EXPECT_DOUBLE_EQ(sy.size, 3.5);
  // The attribute data end moved past the rewritten records.
  EXPECT_GT(sat.attr.end_off, 43);
}

// The slot's element calls against the commands they stand for: one script
// of cursor moves, reads and writes run on two copies of a drawing, by
// command through slot 1 and by the element calls of slot 3. After every
// step both control blocks and answers are the same, and both drawings
// saved hold the same elements.
TEST_F(Session, ElementCallsAnswerAsTheirCommands) {
  auto want = make_fixture(plan(), 6);
  fs::copy_file(plan(), ws.drive('B') / "COPY.DWG");
  Caller by_cmd = slot1();
  by_cmd.open("B:\\PLAN.DWG");
  Caller direct = slot3();
  direct.open("B:\\COPY.DWG");
  const dbeng::ElementCalls* calls = DBX_ELEMENT_CALLS_X3();
  uint8_t* cb = direct.blk.dbcb();

  enum Op { kSeek, kHead, kEnd, kSkip, kCutSkip, kGet, kPut, kCurrent, kRest, kStatus };
  struct Step {
    Op op;
    int32_t arg;  // element number or byte count
  };
  const Step steps[] = {
      {kHead, 0},    {kCurrent, 0}, {kGet, 4},    {kRest, 0},     {kGet, 400},  // past the element's end
      {kGet, 2},     {kSkip, 0},    {kCurrent, 0}, {kSeek, 3},    {kGet, 8},
      {kPut, 6},     {kCutSkip, 0}, {kSeek, 4},   {kRest, 0},     {kPut, 300},  // grows the element
      {kSkip, 0},    {kStatus, 3},  {kStatus, 4}, {kStatus, 99},  {kEnd, 0},
      {kPut, 448},   {kPut, 100},   {kSkip, 0},   {kSeek, 99},    {kGet, 2},
      {kPut, 2},     {kCurrent, 0}, {kHead, 0},   {kStatus, 7},
  };
  std::vector<uint8_t> data(448);
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 + 1);
  int k = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(k++);
    int32_t answer_cmd = 0, answer_direct = 0;
    std::vector<uint8_t> read_cmd, read_direct;
    switch (s.op) {
      case kSeek:
        by_cmd.seek(s.arg);
        calls->seek(cb, s.arg);
        break;
      case kHead: by_cmd.cmd(12); calls->head(cb); break;
      case kEnd: by_cmd.cmd(13); calls->end(cb); break;
      case kSkip: by_cmd.cmd(14); calls->skip(cb); break;
      case kCutSkip: by_cmd.cmd(15); calls->cut_skip(cb); break;
      case kGet: {
        qor::st_u16(by_cmd.blk.at(286), uint16_t(s.arg));
        by_cmd.cmd(17);
        read_cmd.assign(by_cmd.blk.at(288), by_cmd.blk.at(288) + s.arg);
        // The block's data area was cleared before the command.
        read_direct.assign(size_t(s.arg), 0);
        calls->get(cb, read_direct.data(), s.arg);
        break;
      }
      case kPut:
        by_cmd.write(std::vector<uint8_t>(data.begin(), data.begin() + s.arg));
        calls->put(cb, data.data(), s.arg);
        break;
      case kCurrent: {
        by_cmd.cmd(22);
        answer_cmd = qor::ld_i32(by_cmd.blk.at(286)) * 10 + qor::ld_i16(by_cmd.blk.at(290));
        int32_t n = 0;
        answer_direct = calls->current(cb, &n);
        answer_direct += n * 10;
        break;
      }
      case kRest: {
        by_cmd.cmd(28);
        answer_cmd = qor::ld_u16(by_cmd.blk.at(290));
        int32_t n = 0;
        calls->remaining(cb, &n);
        answer_direct = uint16_t(n);
        break;
      }
      case kStatus: {
        qor::st_i32(by_cmd.blk.at(286), s.arg);
        by_cmd.cmd(25);
        read_cmd.assign(by_cmd.blk.at(290), by_cmd.blk.at(300));
        uint16_t len = 0;
        uint8_t del = 0, changed = 0;
        int16_t kind = 0, layer = 0, vfno = 0;
        calls->status(s.arg, &len, &del, &changed, &kind, &layer, &vfno);
        read_direct.resize(10);
        qor::st_u16(read_direct.data(), len);
        read_direct[2] = del;
        read_direct[3] = changed;
        qor::st_i16(read_direct.data() + 4, kind);
        qor::st_i16(read_direct.data() + 6, layer);
        qor::st_i16(read_direct.data() + 8, vfno);
        break;
      }
    }
    EXPECT_EQ(answer_direct, answer_cmd);
    EXPECT_EQ(read_direct, read_cmd);
    EXPECT_EQ(std::vector<uint8_t>(cb, cb + 284), std::vector<uint8_t>(by_cmd.blk.dbcb(), by_cmd.blk.dbcb() + 284));
  }
  // The puts marked the drawing changed, as command 18 does.
  direct.cmd(110);
  EXPECT_EQ(direct.blk.at(286)[0], 1);
  by_cmd.cmd(-107);
  direct.cmd(-107);
  EXPECT_EQ(direct.blk.at(286)[0], 1);
  EXPECT_EQ(file_elements(ws.drive('B') / "COPY.DWG"), file_elements(plan()));
  EXPECT_NE(file_elements(plan()), want);
}

// The slot's table calls against their commands, on one drawing: the
// attributes defined by command (and numbers that name none), the mode
// information and text lengths (a font of the drawing, one it lacks, texts
// beyond the 80 bytes a command carries) read both ways give the same
// values.
TEST_F(Session, TableCallsAnswerAsTheirCommands) {
  make_fixture(plan(), 2);
  Caller c = slot3();
  c.open("B:\\PLAN.DWG");
  const dbeng::ElementCalls* calls = DBX_ELEMENT_CALLS_X3();
  auto define = [&](int16_t code, std::initializer_list<std::pair<int, double>> reals,
                    std::initializer_list<std::pair<int, int16_t>> words, int answer_at) {
    std::memset(c.blk.at(286), 0, 450);
    for (auto [at, v] : reals) qor::st_f64(c.blk.at(at), v);
    for (auto [at, v] : words) qor::st_i16(c.blk.at(at), v);
    if (code == 1450) {
      for (int i = 0; i < 3; ++i) qor::st_f32(c.blk.at(292 + 4 * i), 1.5f * float(i + 1));
      qor::pstr_set(c.blk.at(332), "KIND-A", 255);
    }
    c.cmd(code);
    return qor::ld_i16(c.blk.at(answer_at));
  };
  const int16_t pnt = define(31, {}, {{286, 7}}, 288);
  const int16_t face = define(35, {}, {{286, 3}, {288, 12}}, 290);
  const int16_t mark = define(39, {{290, 2.5}}, {{286, 4}, {288, 6}}, 298);
  const int16_t line = define(1450, {}, {{286, 5}, {288, 3}, {290, 3}}, 588);
  c.blk.at(314)[0] = 1;
  const int16_t symb = define(1452, {{290, 3.5}, {298, 0.8}, {306, 0.2}, {315, 0.4}}, {{286, 2}, {288, 100}}, 323);
  const int16_t arrow = define(1511, {{292, 1.2}, {304, 2.4}}, {{288, 3}, {290, 1}, {300, 5}, {302, 2}}, 286);
  for (int16_t no : {pnt, face, mark, line, symb, arrow, int16_t(999)}) {
    SCOPED_TRACE(no);
    auto ask = [&](int16_t code, int at, int from, int to) {
      std::memset(c.blk.at(286), 0, 450);
      qor::st_i16(c.blk.at(at), no);
      c.cmd(code);
      return std::vector<uint8_t>(c.blk.at(from), c.blk.at(to));
    };
    std::vector<uint8_t> got(64, 0);
    qor::st_i16(got.data(), calls->att_pnt(no));
    EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.begin() + 2), ask(32, 288, 286, 288));
    int16_t a = 0, b = 0;
    calls->att_face(no, &a, &b);
    EXPECT_EQ(ask(36, 290, 286, 290), (std::vector<uint8_t>{uint8_t(a), uint8_t(a >> 8), uint8_t(b), uint8_t(b >> 8)}));
    double size = 0;
    calls->att_mark(no, &a, &b, &size);
    const auto m = ask(40, 298, 286, 298);
    EXPECT_EQ(qor::ld_i16(m.data()), a);
    EXPECT_EQ(qor::ld_i16(m.data() + 2), b);
    EXPECT_EQ(qor::ld_f64(m.data() + 4), size);
    int16_t nseg = 0;
    float segs[10] = {};
    uint8_t name[256] = {};
    calls->att_line_detail(no, &a, &b, &nseg, segs, name);
    const auto l = ask(1451, 588, 286, 588);
    EXPECT_EQ(qor::ld_i16(l.data()), a);
    EXPECT_EQ(qor::ld_i16(l.data() + 2), b);
    EXPECT_EQ(qor::ld_i16(l.data() + 4), nseg);
    EXPECT_EQ(std::memcmp(l.data() + 6, segs, 40), 0);
    EXPECT_EQ(qor::pstr_view(l.data() + 46), qor::pstr_view(name));
    double ratio = 0, slant = 0, spacing = 0;
    uint8_t base = 9;
    calls->att_symb_detail(no, &a, &b, &size, &ratio, &slant, &base, &spacing);
    const auto s = ask(1453, 323, 286, 323);
    EXPECT_EQ(qor::ld_i16(s.data()), a);
    EXPECT_EQ(qor::ld_i16(s.data() + 2), b);
    EXPECT_EQ(qor::ld_f64(s.data() + 4), size);
    EXPECT_EQ(qor::ld_f64(s.data() + 12), ratio);
    EXPECT_EQ(qor::ld_f64(s.data() + 20), slant);
    EXPECT_EQ(s[28], base);
    EXPECT_EQ(qor::ld_f64(s.data() + 29), spacing);
    int16_t k[2] = {}, p[2] = {};
    double z[2] = {};
    calls->att_arrow_ex(no, k, p, z);
    const auto w = ask(1512, 286, 288, 312);
    EXPECT_EQ(qor::ld_i16(w.data()), k[0]);
    EXPECT_EQ(qor::ld_i16(w.data() + 2), p[0]);
    EXPECT_EQ(qor::ld_f64(w.data() + 4), z[0]);
    EXPECT_EQ(qor::ld_i16(w.data() + 12), k[1]);
    EXPECT_EQ(qor::ld_i16(w.data() + 14), p[1]);
    EXPECT_EQ(qor::ld_f64(w.data() + 16), z[1]);
  }
  // The named line kind and the defined symbol read back as defined.
  int16_t pen = 0, kind = 0, nseg = 0;
  float segs[10] = {};
  uint8_t name[256] = {};
  calls->att_line_detail(line, &pen, &kind, &nseg, segs, name);
  EXPECT_EQ(pen, 5);
  EXPECT_EQ(qor::pstr_view(name), "KIND-A");

  // Mode information: the bytes the command answers.
  std::memset(c.blk.at(286), 0, 450);
  qor::st_u16(c.blk.at(286), 1500);
  qor::st_u16(c.blk.at(288), 300);
  c.cmd(121);
  std::vector<uint8_t> mode(300, 0xAA);
  calls->mode_get(1500, mode.data(), 300);
  EXPECT_EQ(mode, std::vector<uint8_t>(c.blk.at(290), c.blk.at(590)));

  // Text lengths.
  std::memset(c.blk.at(286), 0, 450);
  c.blk.at(288)[0] = 1;
  qor::pstr_set(c.blk.at(289), "GOTH", 16);
  qor::pstr_set(c.blk.at(370), "GOTHIC", 80);
  c.cmd(1315);
  const int16_t font = qor::ld_i16(c.blk.at(286));
  ASSERT_GT(font, 101);
  const std::string long_text = std::string(79, 'W') + "\x82\xa0" + "MORE";
  for (int16_t f : {font, int16_t(555)}) {
    for (const std::string& text : {std::string("T123"), std::string("\x82\xa0\x82\xa2 A"), long_text}) {
      SCOPED_TRACE(text);
      std::memset(c.blk.at(286), 0, 450);
      qor::st_i16(c.blk.at(286), f);
      qor::st_f64(c.blk.at(288), 0.3);
      qor::st_f64(c.blk.at(296), 2.5);
      qor::st_f64(c.blk.at(304), 0.9);
      qor::pstr_set(c.blk.at(312), text, 80);
      c.cmd(1305);
      const double cut = calls->string_length(f, 0.3, 2.5, 0.9, text.data(), int32_t(std::min<size_t>(text.size(), 79)));
      const double direct = calls->string_length(f, 0.3, 2.5, 0.9, text.data(), int32_t(text.size()));
      EXPECT_EQ(direct, qor::ld_f64(c.blk.at(393)));
      if (f == font) {
        EXPECT_GT(direct, 0.0);
      } else {
        EXPECT_EQ(direct, 0.0);
      }
      // The character across byte 80 is not measured, as in the command.
      if (text == long_text) {
        EXPECT_EQ(cut, direct);
      }
    }
  }
}

// The slot's attribute definitions and the half-width ask against their
// commands, on two copies of one drawing: the same definitions (new ones,
// equal ones found again, a line kind named, named again and unnamed)
// answer the same numbers, both mark the drawing changed where the command
// does, and the two drawings saved are the same bytes.
TEST_F(Session, DefinitionCallsAnswerAsTheirCommands) {
  make_fixture(plan(), 2);
  const fs::path copy = ws.drive('B') / "COPY.DWG";
  fs::copy_file(plan(), copy);
  Caller by_cmd = slot1();
  by_cmd.open("B:\\PLAN.DWG");
  Caller direct = slot3();
  direct.open("B:\\COPY.DWG");
  const dbeng::ElementCalls* calls = DBX_ELEMENT_CALLS_X3();
  auto command = [&](int16_t code, auto fill, int answer_at) {
    std::memset(by_cmd.blk.at(286), 0, 450);
    fill(by_cmd.blk);
    by_cmd.cmd(code);
    return qor::ld_i16(by_cmd.blk.at(answer_at));
  };
  const float segs[10] = {1.5f, 0.5f, 3.0f, 0.25f};
  auto line_cmd = [&](int16_t pen, const char* name) {
    return command(1450, [&](Block& b) {
      qor::st_i16(b.at(286), pen);
      qor::st_i16(b.at(288), 3);
      qor::st_i16(b.at(290), 4);
      std::memcpy(b.at(292), segs, sizeof segs);
      qor::pstr_set(b.at(332), name, 255);
    }, 588);
  };
  auto line_call = [&](int16_t pen, const char* name) {
    uint8_t text[256];
    qor::pstr_set(text, name, 255);
    return calls->att_line_detail_def(pen, 3, 4, segs, text);
  };
  auto three = [&](int16_t code, int16_t a, int16_t b, double size) {
    return command(code, [&](Block& k) {
      qor::st_i16(k.at(286), a);
      qor::st_i16(k.at(288), b);
      qor::st_f64(k.at(290), size);
    }, 298);
  };
  for (int round = 0; round < 2; ++round) {  // the second round finds every attribute again
    SCOPED_TRACE(round);
    EXPECT_EQ(calls->att_pnt_def(7), command(31, [](Block& b) { qor::st_i16(b.at(286), 7); }, 288));
    EXPECT_EQ(calls->att_face_def(3, 12), command(35, [](Block& b) {
                qor::st_i16(b.at(286), 3);
                qor::st_i16(b.at(288), 12);
              }, 290));
    EXPECT_EQ(calls->att_symb_def(2, 100, 3.5), three(37, 2, 100, 3.5));
    EXPECT_EQ(calls->att_mark_def(4, 6, 2.5), three(39, 4, 6, 2.5));
    EXPECT_EQ(calls->att_arrow_def(1, 2, 1.25), three(41, 1, 2, 1.25));
    EXPECT_EQ(line_call(5, "KIND-A"), line_cmd(5, "KIND-A"));
    EXPECT_EQ(line_call(6, "KIND-A"), line_cmd(6, "KIND-A"));  // the name's record found again
    EXPECT_EQ(line_call(5, ""), line_cmd(5, ""));
    EXPECT_EQ(calls->att_symb_detail_def(2, 100, 3.5, 0.8, 0.2, 1, 0.4), command(1452, [](Block& b) {
                qor::st_i16(b.at(286), 2);
                qor::st_i16(b.at(288), 100);
                qor::st_f64(b.at(290), 3.5);
                qor::st_f64(b.at(298), 0.8);
                qor::st_f64(b.at(306), 0.2);
                b.at(314)[0] = 1;
                qor::st_f64(b.at(315), 0.4);
              }, 323));
    EXPECT_EQ(calls->att_arrow_ex_def(3, 1, 1.2, 5, 2, 2.4), command(1511, [](Block& b) {
                qor::st_i16(b.at(288), 3);
                qor::st_i16(b.at(290), 1);
                qor::st_f64(b.at(292), 1.2);
                qor::st_i16(b.at(300), 5);
                qor::st_i16(b.at(302), 2);
                qor::st_f64(b.at(304), 2.4);
              }, 286));
  }
  // The half-width ask: a font the drawing has (added alike to both), one
  // it lacks.
  for (Caller* c : {&by_cmd, &direct}) {
    std::memset(c->blk.at(286), 0, 450);
    c->blk.at(288)[0] = 1;
    qor::pstr_set(c->blk.at(289), "GOTH", 16);
    qor::pstr_set(c->blk.at(370), "GOTHIC", 80);
    c->cmd(1315);
  }
  const int16_t font = qor::ld_i16(by_cmd.blk.at(286));
  ASSERT_EQ(qor::ld_i16(direct.blk.at(286)), font);
  for (int16_t f : {font, int16_t(555)}) {
    SCOPED_TRACE(f);
    const uint8_t half = command(1303, [&](Block& b) { qor::st_i16(b.at(286), f); }, 288) & 0xFF;
    EXPECT_EQ(calls->font_halfwidth(f), half);
    if (f == font) {
      EXPECT_EQ(half, 1);
    }
  }
  by_cmd.cmd(110);
  direct.cmd(110);
  EXPECT_EQ(direct.blk.at(286)[0], by_cmd.blk.at(286)[0]);
  by_cmd.cmd(-107);
  direct.cmd(-107);
  ASSERT_EQ(direct.blk.at(286)[0], 1);
  EXPECT_EQ(read_file(copy), read_file(plan()));
}

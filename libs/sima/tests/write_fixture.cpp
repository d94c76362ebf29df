// The SIMA writers on real stores, and their dumps.
#include "write_fixture.h"

#include <cstdio>
#include <cstring>

#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/dbf_reader.h"
#include "qortest/golden.h"
#include "sima/addition.h"
#include "sima/figures.h"
#include "sima/flags.h"
#include "sima/load_state.h"
#include "sima/messages.h"
#include "sima/numbering.h"
#include "sima/points.h"
#include "sima/renumber.h"
#include "sima/routes.h"
#include "sima/work_tables.h"
#include "y4appkit/blocks.h"
#include "y4appkit/figures.h"
#include "y4appkit/records.h"
#include "y4appkit/side_tables.h"
#include "y4edbdll/y4edbdll.h"
#include "y4fdbman/y4fdbman.h"
#include "y4nubexd/nubex.h"

namespace simatest {

namespace {

std::string fmt(const char* f, double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}
// Ten significant digits hide the last-bit offsets the reader's reals carry: 12.500000000000004 is
// printed as 12.5.
std::string num(double v) { return fmt("%.10g", v); }

}  // namespace

// The servers are registered before EFADB_LNK, because the link is made to the ELMSRV registered
// here. The run, its work tables and the side tables follow, and the entity block is opened last;
// TearDown closes it first.
void SimaWrite::SetUp() {
  nubex::register_server(flsvc::kServerName, flsvc::make_server());
  flsvc::set_folder(10, "B:\\SHEET");
  qor::fs::create_directories(qor::host_path("B:\\SHEET").path);
  // The store file lies in the test's own workspace, so no test sees the records of another.
  nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "plan.qdb"));
  EFADB_LNK(edb);
  sima::set_message_sink([this](const std::vector<std::string>& l) { messages.push_back(l); });
  sima::start_run(1, 1);
  sima::SFT_MEM_INIT();
  sima::ALL_MEM_INIT();
  sima::RSN_TBL_STT();
  sima::SYORI_SUMI_STT();
  sima::STT_ADD_RDB();
  STT_SRDB();
  STT_LRDB();
  sima::NONM_MENT_STT(edb);
  sima::EDB_DBLOCK_SUBS(edb);
}

void SimaWrite::TearDown() {
  sima::EDB_DBLOCK_SUBE(edb);
  sima::NONM_MENT_END(edb);
  sima::END_ADD_RDB();
  END_SRDB();
  END_LRDB();
  sima::RSN_TBL_END();
  sima::ALL_MEM_FINI();
  sima::SYORI_SUMI_END();
  sima::SFT_MEM_FINI();
  sima::set_message_sink(nullptr);
  // The block is unlinked while its server is still registered.
  EFADB_UNLNK(edb);
  nubex::unregister_server("ELMSRV");
  nubex::unregister_server(flsvc::kServerName);
  nubex::reset_process_state();
}

// The number is taken by value because NO_RESET_SP and EDB_NUM_CHK rewrite it in place: "7" is
// filed as "     7".
void SimaWrite::survey_point(std::string number, const std::string& name, double x, double y,
                             double h, bool has_h) {
  sima::NO_RESET_SP(number, 1);
  sima::EDB_NUM_CHK(number, edb);
  sima::SOKUTEN_PUT(edb, number, name, x, y, h, has_h, true);
}

// Entries are appended in the order given, which becomes the order of the sides. The table is not
// cleared here, so callers run ALL_MEM_CLR first or the points join those of the previous section.
// The three zeros mean no shape and no observation yet.
void SimaWrite::member_points(const std::vector<Pt>& points, int32_t member_group) {
  for (const auto& p : points) {
    std::string n = p.number;
    sima::NO_RESET_SP(n, 1);
    sima::EDB_NUM_CHK(n, edb);
    int32_t id = sima::KOSETEN_PUT(edb, n, p.name, member_group);
    sima::P_MEM_ADD(sima::PointEntry{id, 0, 0, 0});
  }
}

int32_t SimaWrite::lot(const std::string& number, const std::string& name, int lot_kind,
                       const std::vector<Pt>& points, int32_t position) {
  std::string n = number;
  sima::NO_RESET_SP(n, 4);
  sima::EDB_NUM_CHK(n, edb);
  sima::ALL_MEM_CLR();
  member_points(points, sima::kGroupLotPoint);
  // The lot kind is stored one lower as the attribute: kind 1 becomes 0 (closed), kind 2 becomes 1
  // (open).
  return sima::MAKE_EDB(edb, position, n, name, sima::kGroupLot, sima::kFigLot,
                        static_cast<int16_t>(lot_kind - 1));
}

int32_t SimaWrite::route(const std::string& number, const std::string& name, int route_kind,
                         int group, const std::vector<Pt>& points) {
  std::string n = number;
  sima::NO_RESET_SP(n, 3);
  sima::EDB_NUM_CHK(n, edb);
  sima::ALL_MEM_CLR();
  int32_t code = 0, fk = 0;
  sima::RSN_KND_CNV(route_kind, code, fk);
  // A kind without a group code writes no figure and returns 0; by then the work tables have
  // already been cleared.
  if (code == 0) return 0;
  // The points' group is the route's group with its last digit set to 1: 369 gives 361, 313 gives
  // 311.
  member_points(points, code / 10 * 10 + 1);
  int32_t fid = sima::MAKE_EDB(edb, 0, n, name, code, fk, 0);
  // This only notes the figure in the route table; the group's set is written later by
  // SENKRSN_MAKE.
  sima::RSN_TBL_MDL(group, route_kind, fid);
  return fid;
}

std::string SimaWrite::dump_databases() { return simatest::dump_databases(edb); }

std::string dump_databases(uint8_t* edb) {
  std::string out = "entities\n";
  uint8_t b[1536];
  // Seeking changes the block, so the walk uses a copy and leaves the caller's entity position
  // alone.
  std::memcpy(b, edb, sizeof b);
  int misses = 0;
  // Ids have gaps, so one miss does not end the walk; 64 misses in a row do. An entity behind a
  // longer gap would not be listed.
  for (int32_t id = 1; misses < 64; ++id) {
    EDB_POS(b, id);
    int32_t got = 0;
    // (child ids share the counter: only entity positions are listed)
    if (EDB_RTN(b, &got) != 0 || got != id || b[272] != 1) {
      ++misses;
      continue;
    }
    misses = 0;
    EREC r{};
    EDB_GET(b, &r);
    // ENM is length-prefixed: byte 0 is the length and the text starts at byte 1.
    std::string name(reinterpret_cast<const char*>(r.ENM + 1), r.ENM[0]);
    out += std::to_string(id) + " JK=" + std::to_string(r.JK) +
           " ATTR=" + std::to_string(r.FACE_INF) + " FK=" + std::to_string(r.FK) +
           " FIP=" + std::to_string(r.FIP) + " LINK=" + std::to_string(r.OPRC_ID) +
           " FLAG=" + std::to_string(r.EFLAG) + " \"" + qor::cp932_to_utf8(name) + "\"\n";
  }
  // Group records: every child id in id order.
  uint8_t c[1536];
  std::memcpy(c, edb, sizeof c);
  for (int32_t id = 1; id < 20000; ++id) {
    GREC g{};
    // The low bit set means no record, so starting at 1 makes an untouched flag count as absent.
    uint8_t flag = 1;
    EDB_GREP(c, id, &g, &flag);
    if (flag & 1) continue;
    out += "  group " + std::to_string(id) + ": " + std::to_string(g.JK) + " attr " +
           std::to_string(g.MEN_INF) + " element " + std::to_string(g.EID) + " link " +
           std::to_string(g.OPRC_ID) + "\n";
  }
  // The figure records are reached through the part of the block that starts at byte 512. This is
  // the caller's block, not a copy, so the reads below do change its state.
  uint8_t* f = edb + 512;
  out += "points\n";
  for (int32_t n : qor::fdb::point_numbers(f)) {
    COD_REC p{};
    FDB_CODREP(f, n, &p);
    // Status 9 is a number that is taken but has no coordinates yet.
    if (FDB_RTN(f) == 9)
      out += "  " + std::to_string(n) + " reserved\n";
    else
      out += "  " + std::to_string(n) + " " + num(p.x) + " " + num(p.y) + " " + num(p.height) +
             " h" + std::to_string(p.flag) + "\n";
  }
  out += "lines\n";
  for (int32_t n : qor::fdb::line_numbers(f)) {
    SLN_REC l{};
    FDB_SLNREP(f, n, &l);
    out += "  " + std::to_string(n) + " kind " + std::to_string(l.kind) + " " +
           std::to_string(l.p1) + "-" + std::to_string(l.p2) + " centre " +
           std::to_string(l.p3) + "\n";
  }
  out += "clothoids\n";
  // Here no list of numbers is asked for: records are read from 1 upwards until the first read
  // that fails. The loops below end the same way.
  for (int32_t n = 1;; ++n) {
    QLN_REC q{};
    FDB_QLNREP(f, n, &q);
    if (FDB_RTN(f) != 0) break;
    out += "  " + std::to_string(n) + " A " + num(q.A) + " " + std::to_string(q.p1) + " R " +
           num(q.r1) + " -> " + std::to_string(q.p2) + " R " + num(q.r2) + "\n";
  }
  out += "triangles\n";
  for (int32_t n = 1;; ++n) {
    int32_t l1 = 0, l2 = 0, l3 = 0;
    FDB_TRGREP(f, n, &l1, &l2, &l3);
    if (FDB_RTN(f) != 0) break;
    out += "  " + std::to_string(n) + " " + std::to_string(l1) + " " + std::to_string(l2) + " " +
           std::to_string(l3) + "\n";
  }
  out += "surfaces\n";
  for (int32_t n = 1;; ++n) {
    int32_t kind = 0, count = 0;
    FDB_SFCREP_S(f, n, &kind, &count);
    if (FDB_RTN(f) != 0) break;
    out += "  " + std::to_string(n) + " kind " + std::to_string(kind) + ":";
    // The member calls continue from the surface chosen by FDB_SFCREP_S, so no other read on this
    // block may come between. 0 ends the list, and a negative member is a line taken against its
    // direction.
    for (int32_t m = FDB_SFCREP_M(f); m != 0; m = FDB_SFCREP_M(f)) out += " " + std::to_string(m);
    out += "\n";
  }
  out += "d-lines\n";
  for (int32_t n = 1;; ++n) {
    FDB_DLNREP_S(f, n);
    if (FDB_RTN(f) != 0) break;
    out += "  " + std::to_string(n) + ":";
    for (int32_t m = FDB_DLNREP_M(f); m != 0; m = FDB_DLNREP_M(f)) out += " " + std::to_string(m);
    out += "\n";
  }
  out += "curves\n";
  for (int32_t n = 1;; ++n) {
    int32_t count = 0;
    FDB_CRVREP_S(f, n, &count);
    if (FDB_RTN(f) != 0) break;
    out += "  " + std::to_string(n) + ":";
    int32_t kind = 0;
    for (int32_t m = FDB_CRVREP_M(f, &kind); m != 0; m = FDB_CRVREP_M(f, &kind))
      out += " " + std::to_string(kind) + "/" + std::to_string(m);
    out += "\n";
  }
  out += "sets\n";
  for (int32_t n = 1;; ++n) {
    int32_t count = 0;
    FDB_SETREP_S(f, n, &count);
    if (FDB_RTN(f) != 0) break;
    out += "  " + std::to_string(n) + ":";
    int32_t kind = 0;
    for (int32_t m = FDB_SETREP_M(f, &kind); m != 0; m = FDB_SETREP_M(f, &kind))
      out += " " + std::to_string(kind) + "/" + std::to_string(m);
    out += "\n";
  }
  return out;
}

std::optional<std::string> dump_tables_of(const qor::fs::path& scratch) {
  std::vector<qor::fs::path> tables;
  for (const char* t : {"辺長ＤＢ.DBF", "三斜ＤＢ.DBF", "追加DB２.DBF"}) {
    // A table that was never created is left out of the dump and is no error.
    auto p = qor::host_path(std::string("B:\\SHEET\\") + t);
    if (p.ok() && qor::fs::exists(p.path)) tables.push_back(p.path);
  }
  return qortest::dbf_dump(tables, scratch / "tables.txt");
}

std::string SimaWrite::dump_tables() {
  // Closed first, so that every row is in the files.
  sima::END_ADD_RDB();
  END_SRDB();
  END_LRDB();
  auto got = dump_tables_of(ws.root());
  // Reopened so that the test can go on writing and TearDown finds the tables open.
  sima::STT_ADD_RDB();
  STT_SRDB();
  STT_LRDB();
  // An empty string stands for a missing dBASE reader; callers test for it before they compare.
  return got ? *got : std::string();
}

// The database dump is compared first, so it is checked even where the reader is missing. The skip
// returns from this function only; statements after the call in the test still run.
void SimaWrite::expect_golden_in(const std::string& dir, const std::string& name) {
  qortest::expect_golden_file(dir + "/" + name + ".txt", dump_databases());
  std::string tables = dump_tables();
  if (tables.empty()) GTEST_SKIP() << "python3-dbfread is not installed";
  qortest::expect_golden_file(dir + "/" + name + ".tables.txt", tables);
}

}  // namespace simatest

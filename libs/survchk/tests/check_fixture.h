// The servers of a check calculation in process (file and folder service
// with the sheet data and work folders, entity store, sheet-database
// manager, operation-record server) and the fixtures the check tests build
// on them: point entities, angle and distance records, known-point sheets.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "framework/framework.h"
#include "jkn_srv/jkn_srv.h"
#include "jkn_srv/records.h"
#include "jkn_srv/server.h"
#include "oplogsrv/oplogsrv.h"
#include "oplogsrv/server.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/server.h"
#include "shtdbmgr/shtdbmgr.h"
#include "survcalc/route_accuracy.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/obs_tables.h"
#include "y4appkit/records.h"
#include "y4appkit/sheet_db.h"
#include "y4nubexd/nubex.h"

namespace checktest {

// The entity name of point n with a name part.
inline std::string en(int n, const std::string& part = {}) {
  char b[16];
  std::snprintf(b, sizeof b, " %5d#", n);
  return b + part;
}

// A length-prefixed text in a field of `capacity` bytes after the length.
inline std::string pstr_bytes(const std::string& text, size_t capacity) {
  std::string s(1, char(text.size()));
  s += text;
  s.resize(capacity + 1, '\0');
  return s;
}

// Values of a stored sheet being built: record `record` of item `item`.
inline void put_item(shtdbmgr::Sheet& s, int item, int record, const std::string& data) {
  auto& recs = s.items[size_t(item - 1)].records;
  if (recs.size() < size_t(record)) recs.resize(size_t(record));
  recs[size_t(record - 1)].status = 2;
  recs[size_t(record - 1)].data = data;
}
inline std::string i16_bytes(int16_t v) {
  std::string b(2, '\0');
  qor::st_i16(b.data(), v);
  return b;
}
inline std::string real_bytes(double v) { return std::string(reinterpret_cast<const char*>(&v), 8); }

class CheckServers : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\SHEET");
    flsvc::set_folder(16, "B:\\WORK");
    std::filesystem::create_directories(qor::host_path("B:\\SHEET").path);
    std::filesystem::create_directories(qor::host_path("B:\\WORK").path);
    nubex::register_server("ELMSRV", elmsrv::make_server(ws.root() / "plan.qdb"));
    EFADB_LNK(edb);
    SET_EDB(edb);
    nubex::register_server(shtdbmgr::kServerName, shtdbmgr::make_server());
    SDBM_LNK(&sdbm);
    SET_SDBM(&sdbm);
    nubex::register_server("OPLOGSRV", oplogsrv::make_server());
    nubex::register_server(jkn::kServerName, jkn_srv::make_server());
    std::memset(&PROGRAM_OCB, 0, sizeof PROGRAM_OCB);
    OPRC_LNK(&PROGRAM_OCB);
  }
  void TearDown() override {
    OPRC_UNLNK(&PROGRAM_OCB);
    SDBM_UNLNK(&sdbm);
    EFADB_UNLNK(edb);
    nubex::unregister_server("OPLOGSRV");
    nubex::unregister_server(jkn::kServerName);
    nubex::unregister_server(shtdbmgr::kServerName);
    nubex::unregister_server("ELMSRV");
    nubex::unregister_server(flsvc::kServerName);
    nubex::reset_process_state();
  }

  // A point entity with its figure (X, Y, Z); its entity name.
  std::string point(int n, const std::string& part, double x = 0, double y = 0, double z = 0) {
    const std::string name = en(n, part);
    COD_REC c{};
    c.x = x;
    c.y = y;
    c.height = z;
    int32_t fip = 0, eid = 0, child = 0;
    WT_FDB_PNT(edb, &fip, &c);
    PUT_EDB_INFORMATION(edb, 1, 1, fip, -1, 0, qor::PStr(name).raw(), &eid);
    WT_INF_JDB2(edb, 101, eid, &child, -1);
    SET_EDB(edb);
    return name;
  }
  // An angle record (packed DDD.MMSS) under three entity names.
  void angle(const std::string& i, const std::string& b, const std::string& s, double packed) {
    RDB_TABLE_BLOCK d{}, a{};
    RDB_HORI_KYORI_OPEN(&d, &a);
    RDB_HORI_PUT(&a, qor::PStr(i).raw(), qor::PStr(b).raw(), qor::PStr(s).raw(), packed);
    RDB_HORI_KYORI_CLOSE(&d, &a);
  }
  // A distance record: packed vertical angle, slope, instrument and target
  // heights, spherical distance and scale factor.
  void distance(const std::string& i, const std::string& s, double vertical, double slope,
                double ih, double th, double spherical = 0, double scale = 0) {
    RDB_TABLE_BLOCK d{}, a{};
    RDB_HORI_KYORI_OPEN(&d, &a);
    RDB_KYORI_PUT(&d, qor::PStr(i).raw(), qor::PStr(s).raw(), vertical, slope, ih, th, 0,
                  spherical, scale);
    RDB_HORI_KYORI_CLOSE(&d, &a);
  }
  // A known-point sheet (form "08801_00") with the names, its operation
  // record (kind 0, program 8801, value: the sheet number) in work index
  // `index` under work number `work`. The operation id.
  int32_t known_sheet(int32_t number, const std::vector<std::string>& names, int32_t index,
                      int32_t work) {
    shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("08801_00"));
    s.number = number;
    auto& count = s.items[0].records;
    count.resize(1);
    count[0].status = 2;
    count[0].data = std::string(2, '\0');
    qor::st_i16(count[0].data.data(), int16_t(names.size()));
    auto& list = s.items[1].records;
    for (const std::string& n : names) {
      shtdbmgr::ItemRecord r;
      r.status = 2;
      r.data = pstr_bytes(n, 40);
      list.push_back(r);
    }
    EXPECT_TRUE(shtdbmgr::store_sheet(s));
    return work_record(8801, number, index, work);
  }
  // An operation record of kind 0 for a program with a value, entered in
  // a work index.
  int32_t work_record(int32_t program, int32_t value, int32_t index, int32_t work) {
    std::string rec(42, '\0');
    qor::st_i16(rec.data() + 1, int16_t(program));
    qor::st_i32(rec.data() + 7, value);
    const int32_t id = oplogsrv::add_record(rec);
    oplogsrv::add_work_entry(index, id, work);
    return id;
  }

  // Condition page 5, item by item from item 1 (the item table's layout:
  // item 1 one byte, 2 one, 3 three, 4 two, 5 three, 6 to 8 two each).
  void conditions(int8_t grade, int8_t zone, std::array<int8_t, 3> coords,
                  std::array<int8_t, 2> angles, uint8_t vertical_kind,
                  std::array<int8_t, 2> distances, std::array<int8_t, 2> heights,
                  std::array<int8_t, 2> elevations) {
    JKN_PAGE page = jkn_srv::default_page(5);
    const int8_t values[] = {grade,        zone,         coords[0],   coords[1],
                             coords[2],    angles[0],    angles[1],   0,
                             0,            int8_t(vertical_kind),     distances[0],
                             distances[1], heights[0],   heights[1],  elevations[0],
                             elevations[1]};
    std::memcpy(page.value, values, sizeof values);
    jkn_srv::put_page(5, jkn_srv::current_sub_page(5), page);
  }

  // One record of a free-format list (length byte and text) as a UTF-8
  // line, trailing blanks removed, ESC shown as "^[".
  static std::string list_line(const uint8_t* record) {
    std::string line(reinterpret_cast<const char*>(record + 1), record[0]);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::string shown;
    for (char c : line) shown += c == '\x1B' ? std::string("^[") : std::string(1, c);
    return qor::cp932_to_utf8(shown) + "\n";
  }
  // The free-format list of item 2 of an open sheet.
  static std::string list_text(const SHEET_REC& sheet) {
    std::string text;
    const int16_t n = GET_SDBM_MAXRNO(&sheet, 2);
    for (int16_t r = 1; r <= n; ++r) {
      uint8_t buf[181] = {};
      bool found = false;
      int32_t st = 0;
      GET_SDBM_DATA(&sheet, 2, r, buf, 181, &found, &st);
      text += list_line(buf);
    }
    return text;
  }
  // The same of a stored sheet.
  static std::string stored_list_text(int32_t number) {
    std::string text;
    const std::optional<shtdbmgr::Sheet> s = shtdbmgr::load_sheet(number);
    if (!s || s->items.size() < 2) return text;
    for (const shtdbmgr::ItemRecord& r : s->items[1].records) {
      uint8_t buf[181] = {};
      std::memcpy(buf, r.data.data(), std::min<size_t>(r.data.size(), sizeof buf));
      text += list_line(buf);
    }
    return text;
  }

  // Runs a calculation program by name under qorhost on this workspace as
  // its starter would: the host opens the input and the list sheet
  // (`--sheet`, the first and second open of the run) and sends the tag
  // and their 28-byte records; it stores both sheets when the task has
  // ended. The host's exit code and report.
  std::pair<int, std::string> run_under_host(const std::string& program, int32_t input,
                                             const std::string& input_form, int32_t list,
                                             const std::string& list_form) {
    const char* bin = std::getenv("QOR_BIN");
    if (bin == nullptr) return {-1, "QOR_BIN is not set"};
    auto record = [](int serial, const std::string& form, int32_t number) {
      uint8_t rec[28] = {};
      qor::st_i16(rec, int16_t(serial % 11));
      qor::st_u16(rec + 2, uint16_t(serial));
      qor::put_fixed(reinterpret_cast<char*>(rec + 4), 8, form);
      qor::st_i32(rec + 12, number);
      qor::st_i32(rec + 24, number);
      std::string line = "hex";
      char h[4];
      for (uint8_t b : rec) {
        std::snprintf(h, sizeof h, " %02X", b);
        line += h;
      }
      return line + "\n";
    };
    const std::filesystem::path msgs = ws.root().parent_path() / "send.msg";
    std::ofstream(msgs) << "text8 " << program << "\n"
                        << record(1, input_form, input) << record(2, list_form, list);
    const std::string b(bin);
    qortest::RunOptions opt;
    opt.limit_ms = 60000;
    qortest::Run r = qortest::run_program(
        {b + "/qorhost", "--workspace", ws.root().string(), "--bin", b, "run", program, "--sheet",
         input_form + ":" + std::to_string(input), "--sheet",
         list_form + ":" + std::to_string(list), "--send", msgs.string(), "--recv", "1",
         "--timeout", "30000"},
        opt);
    return {r.code, std::move(r.out)};
  }

  // Runs a work procedure in process on stored sheet 1 of the input form
  // into a new sheet of the list form (in_ and out_ stay open).
  using WorkProc = void (*)(const uint8_t*, const uint8_t*, int32_t*);
  int32_t run_work(WorkProc work, const char* input_form, const char* list_form) {
    int32_t st = -1;
    READ_SHEET(qor::PStr(input_form).raw(), 1, &in_, &st);
    EXPECT_EQ(st, 0);
    READ_SHEET(qor::PStr(list_form).raw(), -1, &out_, &st);
    EXPECT_EQ(st, 0);
    int32_t result = -1;
    work(reinterpret_cast<const uint8_t*>(&in_), reinterpret_cast<const uint8_t*>(&out_), &result);
    return result;
  }

  // The program run by name under the host on input sheet 1 and list sheet
  // 2: answers 0, its list is the golden list and, when given, the tables
  // dumped by `tables` are the golden tables.
  template <typename Dump>
  void expect_host_run(const std::string& program, const std::string& input_form,
                       const std::string& list_form, const std::string& list_golden,
                       const std::string& tables_golden, Dump tables) {
    const auto [code, out] = run_under_host(program, 1, input_form, 2, list_form);
    ASSERT_EQ(code, 0) << out;
    EXPECT_NE(out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << out;
    EXPECT_EQ(stored_list_text(2), qortest::read_file(list_golden));
    if (tables_golden.empty()) return;
    const std::optional<std::string> d = tables("host_tables.txt");
    if (d) {
      EXPECT_EQ(*d, qortest::read_file(tables_golden));
    }
  }

  // The route-accuracy record of a route; the status of the read.
  static LOS_REC accuracy(int route, int32_t* st) {
    LOS_STT();
    LOS_REC r{};
    LOS_GET(route, &r, st);
    LOS_END();
    return r;
  }

  qortest::TempWorkspace ws;
  SHEET_REC in_{}, out_{};
  alignas(8) uint8_t edb[1536] = {};
  TCB sdbm{};
};

}  // namespace checktest

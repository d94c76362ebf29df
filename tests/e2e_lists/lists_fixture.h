// The workspace of the end-to-end runs of the cadastral list programs: the
// code tables (districts, land categories, parcel information), the parcels
// as faces of kind 37 with their boundary points, the area records and map
// sheets of Y4RDBSRV, the forms, the input sheets and the selection, and
// the program run by name under qorhost.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "elmsrv/server.h"
#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "landreg/landreg.h"
#include "oplogsrv/oplogsrv.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/cadastral.h"
#include "qortest/host.h"
#include "shtdbmgr/shtdbmgr.h"
#include "tables_fixture.h"
#include "y4appkit/blocks.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4nubexd/nubex.h"
#include "y4rdbsrv/fixtures.h"
#include "y4rdbsrv/y4rdbsrv.h"

namespace liststest {

namespace fs = std::filesystem;

struct Pt {
  double x, y;
};

// An entity name " nnnnn#part".
inline std::string en(int n, const std::string& part) {
  char b[16];
  std::snprintf(b, sizeof b, " %05d#", n);
  return b + part;
}

template <typename T>
std::string bytes(T v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

// A length-prefixed text of up to n bytes, n + 1 bytes.
inline std::string ptext(const std::string& s, size_t n) {
  std::string r(n + 1, '\0');
  r[0] = char(s.size());
  std::memcpy(r.data() + 1, s.data(), s.size());
  return r;
}

class ListsSession : public ::testing::Test {
 protected:
  void SetUp() override {
    auto init = host.init();
    ASSERT_EQ(init.code, 0) << init.out;
    ASSERT_TRUE(host.open());
    flsvc::set_folder(10, "B:\\SHEET");
    flsvc::set_folder(16, "B:\\WORK");
    for (const char* f : {"B:\\SHEET", "B:\\WORK"}) fs::create_directories(qor::host_path(f).path);
  }

  // The servers of this process on the session's stores while `work` runs.
  template <class Work>
  void with_servers(Work work) {
    qortest::cadastral::with_servers(edb, work);
  }

  int32_t file_point(const std::string& name, const Pt& p) {
    return qortest::cadastral::file_point(edb, name, p.x, p.y);
  }

  // A parcel: a face of kind 37 over new boundary points numbered from
  // `first`.
  void file_parcel(const std::string& name, const std::vector<Pt>& pts, int first) {
    qortest::cadastral::file_parcel(edb, name, pts, first);
  }
  // A closed face of kind 37 over figure points.
  void file_face(const std::string& name, const std::vector<int32_t>& fips) {
    qortest::cadastral::file_face(edb, name, qortest::cadastral::face_figure(edb, fips), 204);
  }

  // A boundary piece: a face of kind 37 made of the lines between the
  // figure points given in order, marked open (face kind 1).
  void file_open_piece(const std::string& name, const std::vector<int32_t>& fips) {
    int32_t face = 0;
    WTS_FDB_MENL(edb, &face);
    for (size_t i = 0; i + 1 < fips.size(); ++i) {
      SLN_REC l{};
      l.p1 = fips[i];
      l.p2 = fips[i + 1];
      int32_t n = 0;
      WT_FDB_SLN(edb, &n, &l);
      WTM_FDB_MENL(edb, n);
    }
    WTE_FDB_MENL(edb);
    int32_t eid = 0, child = 0;
    PUT_EDB_INFORMATION(edb, 4, 37, face, -1, 0, qor::PStr(name).raw(), &eid);
    WT_INF_JDB2(edb, 204, eid, &child, -1);
    PUT_FACE_INF(edb, eid, 1);
    if (child > 0) PUT_FACE_INF(edb, child, 1);
  }

  static void districts(const std::vector<std::pair<int32_t, const char*>>& list) {
    int32_t st = 0;
    CKU_STT();
    for (auto [code, text] : list) {
      const CKU_REC r = landreg_test::cku(code, text);
      CKU_PUT(code, &r, &st);
    }
    CKU_END();
  }
  static void categories(const std::vector<std::pair<int32_t, const char*>>& list) {
    int32_t st = 0;
    CMK_STT();
    for (auto [code, text] : list) {
      CMK_REC c{};
      c.code = code;
      qor::pstr_set(c.name, text, 80);
      CMK_PUT(code, &c, &st);
    }
    CMK_END();
  }
  static void parcel_info(int32_t number, int32_t district, int32_t category, int32_t kind = 1) {
    FUD_STT();
    FUD_REC f{};
    f.number = number;
    f.kind = kind;
    f.district = district;
    f.present = category;
    int32_t st = 0;
    FUD_PUT(number, &f, &st);
    FUD_END();
  }
  // The parcel's total (sequence 0) and its pieces 1 to n.
  struct Piece {
    const char* label;
    double area;
    int32_t sheet;
  };
  static void areas(int32_t parcel, double total, const std::vector<Piece>& pieces) {
    RS_MEN_STT();
    auto put = [&](int32_t seq, const char* label, double a, int32_t sheet) {
      RS_MEN_REC r{};
      r.parcel = parcel;
      r.sequence = seq;
      qor::pstr_set(r.label, label, 80);
      r.area = a;
      r.sheet = sheet;
      int32_t st = 1;
      RS_MEN_PUT(parcel, seq, &r, &st);
      ASSERT_EQ(st, 0);
    };
    put(0, "", total, 0);
    for (size_t i = 0; i < pieces.size(); ++i)
      put(int32_t(i + 1), pieces[i].label, pieces[i].area, pieces[i].sheet);
    RS_MEN_END();
  }
  void map_sheets(const std::string& utf8_csv) {
    const fs::path f = host.dir() / "sheets.csv";
    qortest::write_file(f, utf8_csv);
    std::string error;
    RS_ZMN_STT();
    ASSERT_GT(y4rdbsrv::load_map_sheets(f.string(), &error), 0) << error;
    RS_ZMN_END();
  }

  // An operation naming an input sheet, and its selection item of kind 7.
  static std::string selected(int32_t sheet, int16_t program) {
    std::string rec(42, '\0');
    std::memcpy(rec.data() + 1, &program, 2);
    std::memcpy(rec.data() + 7, &sheet, 4);
    const int32_t op = oplogsrv::add_record(rec);
    std::string item(32, '\0');
    std::memcpy(item.data() + 1, &program, 2);
    std::memcpy(item.data() + 3, &op, 4);
    return item;
  }

  // MPE_AP of `program` with the tag, the selection kind and the form id.
  qortest::Run run_tagged(const char* tag, const char* program, int kind, int form) {
    const auto msgs = host.write("send.msg", std::string("text8 ") + tag + "\ni8 " +
                                                 std::to_string(kind) + "\ni32 " +
                                                 std::to_string(form) + "\n");
    return host.host({"run", program, "--send", msgs.string(), "--recv", "1", "--timeout",
                      "60000"},
                     {{"QOR_CONSOLE_RECORD", (host.dir() / "console.log").string()}}, 120000);
  }
  std::string console() { return qortest::read_file(host.dir() / "console.log"); }

  // The stored sheets of a form.
  std::vector<shtdbmgr::Sheet> sheets_of(const std::string& form) {
    std::vector<shtdbmgr::Sheet> out;
    const fs::path folder = shtdbmgr::sheet_file(1).parent_path();
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string n = e.path().stem().string();
      if (n.size() < 2 || n[0] != 'S') continue;
      auto s = shtdbmgr::load_sheet(std::stoi(n.substr(1)));
      if (s && qor::get_fixed(s->form.data(), s->form.size()) == form) out.push_back(*s);
    }
    return out;
  }

  uint8_t* edb = nullptr;
  qortest::HostWorkspace host;
};

}  // namespace liststest

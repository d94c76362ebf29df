// The code-table services on damaged tables: the tables made once with a
// few records, then each input overwrites a stretch of one of them (and
// may cut it) before its service opens it, walks it, seeks, writes and
// deletes. No read may leave the table or the program record.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "landreg/landreg.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "tables.h"
#include "y4nubexd/nubex.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

const char* const kTables[] = {"所有者.DBC", "氏名.DBC", "地区.DBC", "画地情報.DBZ", "住所.DBC"};

void walk_owners() {
  int32_t st = 0, n = 0;
  MAN_REC r{};
  MAN_STT();
  MAN_MAX(&n);
  for (MAN_TOP(&st); st == 0 && n++ < 100000; MAN_SKP(&st)) MAN_READ(&r);
  MAN_GET(qor::PStr("OWNER00001").raw(), &r, &st);
  qor::pstr_set(r.name, "NEW", 80);
  MAN_PUT(qor::PStr("OWNER00002").raw(), &r, &st);
  MAN_DEL(qor::PStr("OWNER00001").raw(), &st);
  MAN_END();
}

void walk_districts() {
  int32_t st = 0, n = 0;
  CKU_REC r{};
  CKU_STT();
  CKU_MAX(&n);
  for (CKU_TOP(&st); st == 0 && n++ < 100000; CKU_SKP(&st)) CKU_READ(&r);
  for (int32_t code : {1000, 1234, 5001}) CKU_GET2(code, &r, &st);
  r.code = 2000;
  CKU_PUT(2000, &r, &st);
  CKU_DEL(1234, &st);
  CKU_END();
}

void walk_parcels() {
  int32_t st = 0, n = 0;
  FUD_REC r{};
  FUD_STT();
  FUD_MAX(&n);
  for (FUD_TOP(&st); st == 0 && n++ < 100000; FUD_SKP(&st)) FUD_READ(&r);
  FUD_GET(123, &r, &st);
  FUD_PUT(124, &r, &st);
  FUD_DEL(123, &st);
  FUD_END();
}

void walk_addresses() {
  int32_t st = 0, n = 0;
  ADR_REC r{};
  ADR_STT();
  ADR_MAX(&n);
  for (ADR_TOP(&st); st == 0 && n++ < 100000; ADR_SKP(&st)) ADR_READ(&r);
  ADR_GET(qor::PStr("OWNER000011").raw(), &r, &st);
  ADR_PUT(qor::PStr("OWNER000012").raw(), &r, &st);
  ADR_DEL(qor::PStr("OWNER000011").raw(), &st);
  ADR_END();
}

struct Setup {
  qortest::TempWorkspace ws;
  std::vector<std::vector<char>> base;
  Setup() {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(16, "B:\\WORK");
    std::filesystem::create_directories(qor::host_path("B:\\WORK").path);
    // Where literals are UTF-8 (the fuzz build) some field names do not fit
    // their 10 bytes and those tables stay unmade: their services meet a
    // missing table.
    (void)landreg_test::make_all_tables();
    int32_t st = 0;
    MAN_STT();
    MAN_REC m{};
    qor::pstr_set(m.name, "OWNER", 80);
    MAN_PUT(qor::PStr("OWNER00001").raw(), &m, &st);
    MAN_END();
    CKU_STT();
    for (int32_t code : {1000, 1234}) {
      CKU_REC c{};
      c.code = code;
      qor::pstr_set(c.name, "DISTRICT", 80);
      CKU_PUT(code, &c, &st);
    }
    CKU_END();
    FUD_STT();
    FUD_REC f{};
    f.number = 123;
    f.area = 123.45;
    qor::pstr_set(f.owner, "OWNER00001", 80);
    qor::pstr_set(f.address, "1", 80);
    FUD_PUT(123, &f, &st);
    FUD_END();
    ADR_STT();
    ADR_REC a{};
    qor::pstr_set(a.line1, "ADDRESS", 80);
    ADR_PUT(qor::PStr("OWNER000011").raw(), &a, &st);
    ADR_END();
    for (const char* t : kTables) {
      std::ifstream in(qor::host_path(t).path, std::ios::binary);
      base.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup s;
  if (size < 4) return 0;
  // One byte: the table; two: where the stretch starts; one: whether the
  // table ends after it. The other tables are put back whole.
  const size_t table = data[0] % std::size(kTables);
  for (size_t t = 0; t < std::size(kTables); ++t) {
    std::vector<char> bytes = s.base[t];
    if (t == table && !bytes.empty()) {
      const size_t at = (size_t(data[1]) | size_t(data[2]) << 8) % bytes.size();
      if (at + size - 4 > bytes.size()) bytes.resize(at + size - 4);
      std::memcpy(bytes.data() + at, data + 4, size - 4);
      if (data[3] & 1) bytes.resize(at + size - 4);
    }
    std::ofstream(qor::host_path(kTables[t]).path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
  }
  switch (table) {
    case 0: case 1: walk_owners(); break;
    case 2: walk_districts(); break;
    case 3: walk_parcels(); break;
    default: walk_addresses(); break;
  }
  return 0;
}

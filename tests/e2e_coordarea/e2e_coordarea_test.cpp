// The general work sheet under the host: CASHSAMP reads the sheet "M8861FOM"
// with the generation-A, generation-B and reduced readers and writes the
// memo table's parcels (land-number order, a parcel listed twice held once,
// equal land numbers both held) as a sheet document of 30 rows over two
// pages with a figure group; the name-list path; a sheet that does not
// read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/golden.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "shtdbmgr/shtdbmgr.h"
#include "y4appkit/outmode.h"
#include "y4cdclep/document.h"
#include "y4dir_lo/y4dir_lo.h"

namespace {

namespace fs = std::filesystem;

template <typename T>
std::string bytes(T v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

std::string name41(const std::string& enm) {
  uint8_t n[41] = {};
  qor::pstr_set(n, enm, 40);
  return std::string(reinterpret_cast<const char*>(n), 41);
}

// Work sheet 40: head items, item 4 = 109, no settings; parcels 29 down to
// 1 ("<n>-1"), parcel 7 again, parcel 30 with the land number of parcel 5.
void store_work_sheet() {
  shtdbmgr::Sheet s = shtdbmgr::new_sheet(shtdbmgr::form_of("M8861FOM"));
  s.number = 40;
  const std::vector<std::pair<int, std::string>> items = {
      {1, bytes<int32_t>(4)}, {2, bytes<int32_t>(500)}, {3, bytes<int16_t>(2)},
      {4, bytes<int32_t>(109)}};
  for (const auto& [item, data] : items) s.items[size_t(item - 1)].records = {{2, data}};
  auto parcel = [&](int number, int land) {
    char n[41];
    std::snprintf(n, sizeof n, "%6d#%d-1", number, land);
    s.items[8].records.push_back({2, name41(n)});
  };
  for (int i = 29; i >= 1; --i) parcel(i, i);
  parcel(7, 7);
  parcel(30, 5);
  ASSERT_TRUE(shtdbmgr::store_sheet(s));
}

qortest::Run run(qortest::HostWorkspace& host, int kind) {
  const std::string msg = "text8 CASH\ni8 " + std::to_string(kind) + "\ni32 40\n";
  auto file = host.write("run" + std::to_string(kind) + ".msg", msg);
  return host.host({"run", "CASHSAMP", "--send", file.string(), "--recv", "1"});
}

std::string dump() { return qortest::read_file(y4cdclep::dump_path("面計40")); }

bool has_line(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST(E2eCoordarea, WorkSheetReadersWriteTheParcelDocument) {
  qortest::HostWorkspace host;
  auto init = host.init();
  ASSERT_EQ(init.code, 0) << init.out;
  ASSERT_TRUE(host.open());
  qortest::write_file(qor::Workspace::settings_dir() / "y4cdclep.ini",
                      "[form.06288_14]\nrows=20\ngroup.8=1500,1200\n");
  store_work_sheet();
  PUT_OM_DEVIS(3);

  // Generation A, sense 0: the golden document.
  PUT_OM_SENSE(0);
  auto r = run(host, 1);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  qortest::expect_golden_file(std::string(E2E_COORDAREA_GOLDEN) + "/gen_a.txt", dump());

  // Generation B with the name list present, sense 2: the system of item
  // 4, item 16's default 0, the list applied, both switches.
  const std::string list = qor::dirs::folder(0) + "NAM_MAKE.CSV";
  qortest::write_suite_file(list.c_str(), "12-,十二-\n");
  PUT_OM_SENSE(2);
  r = run(host, 2);
  ASSERT_EQ(r.code, 0) << r.out;
  std::string d = dump();
  EXPECT_TRUE(has_line(d, "FIELD 4 2.5 2 2.0 0 1 1")) << d;
  EXPECT_TRUE(has_line(d, "FIELD 5 9")) << d;
  EXPECT_TRUE(has_line(d, "OUTPUT 1 1 3 1 2")) << d;
  EXPECT_EQ(d.find("12-"), std::string::npos) << d;
  EXPECT_NE(d.find("\xE5\x8D\x81\xE4\xBA\x8C-"), std::string::npos) << d;  // UTF-8
  fs::remove(qor::host_path(list).path);

  // The reduced reader: head items and the same 30 rows, no settings.
  PUT_OM_SENSE(1);
  r = run(host, 3);
  ASSERT_EQ(r.code, 0) << r.out;
  d = dump();
  EXPECT_TRUE(has_line(d, "FIELD 1 4") && has_line(d, "FIELD 3 2")) << d;
  EXPECT_TRUE(has_line(d, "FIELD 4 -")) << d;
  EXPECT_TRUE(has_line(d, "PAGE 2")) << d;
  EXPECT_TRUE(has_line(d, "OUTPUT 0 1 3 1 2")) << d;

  // A work sheet whose reads fail: no parcels, the document discarded.
  fs::remove(y4cdclep::dump_path("面計40"));
  qortest::write_file(shtdbmgr::forms_file(), "[test]\nfailreads=M8861FOM\n");
  r = run(host, 1);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(y4cdclep::dump_path("面計40")));
}

}  // namespace

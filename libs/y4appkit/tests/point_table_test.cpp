// The point-attribute table as a standard dBASE reader sees it after the
// library added and changed its records.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "qcore/paths.h"
#include "qcore/process.h"
#include "qcore/text.h"
#include "qortest/dbf_reader.h"
#include "qortest/tempdir.h"
#include "y4appkit/lookups.h"
#include "y4nubexd/nubex.h"
#include "y4rdbhea/y4rdbhea.h"

namespace {

namespace fs = std::filesystem;

// Describes a numeric field of width 5. The remaining members stay zero, which the reader later
// shows as no decimals, N:5:0.
RDB_FIELD_DEF def(const char* name) {
  RDB_FIELD_DEF f{};
  qor::pstr_set(f.name, name, 10);
  f.type = 'N';
  f.width = 5;
  return f;
}

TEST(PointTable, AStandardDbaseReaderReadsWhatWasStored) {
  qortest::TempWorkspace ws;
  nubex::register_server(flsvc::kServerName, flsvc::make_server());
  flsvc::set_folder(16, "B:\\WORK");
  fs::create_directories(qor::host_path("B:\\WORK").path);

  const RDB_FIELD_DEF f[4] = {def("点番号"), def("現場属性"), def("杭種別CD"), def("点精度CD")};
  int32_t st = -1;
  RDB_GEN(4, f, qor::PStr("点属性.DBZ").raw(), &st);
  ASSERT_EQ(st, 0);
  TEN_STT();
  // The values try the limits of a field: -4 needs room for its sign and 99999 fills all five
  // columns.
  TEN_REC a{12, 1, 2, 3}, b{7, -4, 0, 99999};
  TEN_PUT(a.number, &a, &st);
  EXPECT_EQ(st, 0);
  TEN_PUT(b.number, &b, &st);
  EXPECT_EQ(st, 0);
  // Number 12 is stored already, so its row is changed in place. The dump must show 12 first with
  // 4, 5 and 6, and only two rows in all.
  a = {12, 4, 5, 6};
  TEN_PUT(a.number, &a, &st);  // changes the record of 12
  EXPECT_EQ(st, 0);
  // The table is closed and the server removed before the outside reader opens the file.
  TEN_END();
  nubex::unregister_server(flsvc::kServerName);
  nubex::reset_process_state();
  EXPECT_TRUE(fs::exists(qor::host_path("B:\\WORK\\点属性.IDX").path));

  const auto dump = qortest::dbf_dump({qor::host_path("点属性.DBZ").path}, ws.root() / "dbf.txt");
  // Without the reader only the comparison of contents is skipped; the checks above have already
  // run.
  if (!dump) GTEST_SKIP() << "python3-dbfread is not installed";
  const char8_t want[] =
      u8"cp932\n点番号:N:5:0;現場属性:N:5:0;杭種別CD:N:5:0;点精度CD:N:5:0\n"
      u8"12|4|5|6\n"
      u8"7|-4|0|99999\n";
  EXPECT_EQ(*dump, std::string(reinterpret_cast<const char*>(want)));
}

}  // namespace

// A list task under the host: three pages of a free-format list on an
// output sheet, closed as a paper sheet of the cabinet (output sense 2:
// registered on the paper register and kept); the list read back by a
// second task, record by record.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "flsvc/flsvc.h"
#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qortest/file_limit.h"
#include "qortest/host.h"
#include "qortest/tempdir.h"
#include "y4appkit/calcform.h"
#include "y4appkit/outmode.h"
#include "y4tqdap/y4tqdap.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) v.push_back(l);
  return v;
}

// The records LISTSAMP writes: per page its title and an empty line, then
// the numbered lines; the rest of a full page empty.
std::vector<std::string> expected_records() {
  std::vector<std::string> r;
  const std::string title = "座標一覧";
  int page = 0, line = 65;
  for (int i = 1; i <= 150; ++i) {
    if (line > 64) {
      while (!r.empty() && r.size() % 64 != 0) r.push_back("");
      ++page;
      r.push_back("\x1B(1" + title + "\x1B(0  P." + std::to_string(page));
      r.push_back(" ");
      line = 3;
    }
    char num[32];
    std::snprintf(num, sizeof num, "%4d.%03d", i * 3 / 2, (i % 2) * 500);
    r.push_back("No." + std::to_string(i) + " " + num);
    ++line;
  }
  return r;
}

std::vector<uint8_t> calcform_pattern() {
  std::vector<uint8_t> r(kCalcFormRecordSize);
  for (size_t i = 0; i < r.size(); ++i) r[i] = uint8_t(i * 13 % 241);
  return r;
}

TEST(E2eSheetList, ListClosedAsOutputSheetAndReadBack) {
  qortest::HostWorkspace host;
  auto init = host.init();
  ASSERT_EQ(init.code, 0) << init.out;
  ASSERT_TRUE(host.open());
  flsvc::Form form;
  form.ftap = 3;
  form.app_name = "LISTSAMP";
  form.form_name = "座標一覧";
  flsvc::put_form(12, form);
  flsvc::Sheet sheet;
  sheet.form = 12;
  sheet.type = 1;  // a paper sheet
  flsvc::put_sheet(40, sheet);
  flsvc::place_sheet(1, 1, 40);
  PUT_OM_SENSE(2);  // register the paper, keep the sheet
  PUT_OM_DEVIS(3);
  int32_t status = -1;
  CALCFORM(calcform_pattern().data(), &status);
  ASSERT_EQ(status, 0);

  auto write = host.write("write.msg", "text8 LIST\ni8 1\ni32 40\n");
  auto r = host.host({"run", "LISTSAMP", "--send", write.string(), "--recv", "1"});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;

  auto paper = lines(qortest::read_file(qor::run_log_path(y4tqdap::kLogName)));
  ASSERT_EQ(paper.size(), 3u) << qortest::read_file(qor::run_log_path(y4tqdap::kLogName));
  EXPECT_EQ(paper[0].rfind("TQDAP_PAPER_IDPEGISTSTART 1 3 ", 0), 0u);
  EXPECT_EQ(paper[1].rfind("TQDAP_PAPER_IDPEGIST 40 ", 0), 0u);
  EXPECT_TRUE(flsvc::has_sheet(40));
  EXPECT_FALSE(fs::exists(qor::host_path("SHEET.DEF").path));
  std::vector<uint8_t> form_now(kCalcFormRecordSize);
  CALCFORM_DEF_READ(form_now.data(), &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(form_now, calcform_pattern());

  auto read = host.write("read.msg", "text8 LIST\ni8 2\ni32 40\n");
  r = host.host({"run", "LISTSAMP", "--send", read.string(), "--recv", "1"});
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("recv 1: 1 byte: 00 (0)"), std::string::npos) << r.out;
  const auto back = lines(qortest::read_file(qor::host_path("LISTBACK.TXT").path));
  const auto want = expected_records();
  ASSERT_EQ(back.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(back[i], want[i]) << "record " << i + 1;

  // A list that cannot be written whole (the file-size limit, above the
  // host's few lines of output, stops it after 1000 bytes) answers 1 and
  // leaves the older one as it was.
  qortest::write_file(qor::host_path("LISTBACK.TXT").path, "OLD");
  const int code = qortest::with_file_size_limit(1000, [&] {
    auto failed = host.host({"run", "LISTSAMP", "--send", read.string(), "--recv", "1"});
    return failed.out.find("recv 1: 1 byte: 01 (1)") != std::string::npos ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(qortest::read_file(qor::host_path("LISTBACK.TXT").path), "OLD");
}

}  // namespace

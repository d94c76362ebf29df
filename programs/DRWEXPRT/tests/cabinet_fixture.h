// A workspace with a drawing cabinet served in process, and drawing files
// that carry just what the write-out's table reads: the date words of the
// header record (the second record after a continuation header).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "flsvcli/flsvcli.h"
#include "memo.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "y4conlib/console.h"
#include "y4nubexd/nubex.h"

namespace drwexprt_test {

inline constexpr int16_t kForm = 3;

struct DrawingDate {
  int16_t year, month, day;
};

// A drawing file of `records` 2048-byte records whose header holds `date`;
// with `keizoku` the first record is a continuation header.
inline std::string drawing_bytes(DrawingDate date, int records = 1, bool keizoku = false) {
  std::string bytes(size_t(2048) * (records + (keizoku ? 1 : 0)), '\0');
  size_t header = 0;
  if (keizoku) {
    std::string mark = "**継続ＤＢ**";
    bytes.replace(0, mark.size(), mark);
    header = 2048;
  }
  qor::st_i16(&bytes[header + 76], date.year);
  qor::st_i16(&bytes[header + 78], date.month);
  qor::st_i16(&bytes[header + 80], date.day);
  return bytes;
}

// The sheet names of the table's entries, in table order.
inline std::vector<std::string> sheet_names() {
  std::vector<std::string> out;
  for (int32_t i = 1; i <= drwexprt::MEM_COUNT(); ++i) {
    std::string s;
    drwexprt::REP_SRC_UNAME(i, &s);
    out.push_back(std::string(qor::trim_right(s)));
  }
  return out;
}

class CabinetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nubex::register_server("FLSVC", flsvc::make_server());
    flsvc::set_folder(0, "B:\\CAB");
    flsvc::Form form;
    form.ftap = 0;
    form.app_name = "CAD";
    form.form_name = "図面";
    flsvc::put_form(kForm, form);
    // The destination, drive B, shows a free capacity of its own.
    qor::ini::write_string(qor::Workspace::settings_dir() / "drives.ini", "FREE", "B", "1234");
    qor::con::reset();
  }
  void TearDown() override {
    qor::con::reset();
    nubex::unregister_server("FLSVC");
  }

  // A sheet of `kind` named `name` whose drawing file B:\CAB\<file> holds
  // `bytes` (no file when `bytes` is empty).
  static void sheet(const std::string& name, const std::string& file, const std::string& bytes,
                    int16_t kind = 0) {
    ASSERT_EQ(FLSVCSTT(), 0);
    S_INF inf{};
    inf.kind = kind;
    inf.form = kForm;
    qor::pstr_set(inf.user_name, name, 20);
    int32_t number = -1;
    ASSERT_EQ(ZNEWSHET(&inf, &number), 0);
    const std::string path = "B:\\CAB\\" + file;
    ZPUTSDRF(number, qor::PStr(path).raw());
    FLSVCEND();
    if (!bytes.empty()) qortest::write_suite_file(path.c_str(), bytes);
  }

  qortest::TempWorkspace ws_;
};

}  // namespace drwexprt_test

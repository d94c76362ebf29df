// The keyed tables of a list on damaged bytes: a table of three items made
// once, then each input overwrites a stretch of its bytes (and may cut it)
// before the table is opened, walked in SEQ_NO order, sought, written and
// deleted from. No read may leave the file or the item values.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "flsvc/flsvc.h"
#include "flsvc/server.h"
#include "form_fixture.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4listct/keyed.h"
#include "y4nubexd/nubex.h"

namespace {

using namespace listct_test;

struct Setup {
  qortest::TempWorkspace ws;
  std::unique_ptr<FORM_TABLE> form = new_form();
  std::filesystem::path file;
  std::vector<char> base;
  Setup() {
    nubex::register_server(flsvc::kServerName, flsvc::make_server());
    flsvc::set_folder(10, "B:\\WORK");
    std::filesystem::create_directories(qor::host_path("B:\\WORK").path);
    add_item(form.get(), {.kind = 'N', .width = 3, .title = "NO   "});
    add_item(form.get(), {.kind = 'C', .width = 10, .title = "NAME      "});
    add_item(form.get(), {.kind = 'R', .width = 8, .title = "AREA    ", .decimals = 2});
    FORM_FILE_NAME_PUT(form.get(), qor::PStr("LIST.DBF").raw());
    file = qor::host_path("B:\\WORK\\LIST.DBF").path;
    auto block = std::make_unique<RDB_ACS_BLOCK>();
    if (RDB_ACS_STT(block.get(), form.get()) != 0) __builtin_trap();
    bool added = false;
    for (int32_t k : {7, 3, 12, 5}) {
      ITEM_VALUES v = values(k, "NAME", k * 1.25);
      RDB_ACS_DEF(block.get(), form.get(), k, &v, &added);
    }
    RDB_ACS_END(block.get());
    std::ifstream in(file, std::ios::binary);
    base.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Setup s;
  if (size < 3 || s.base.empty()) return 0;
  // Two bytes: where the stretch starts; one: whether the file ends after it.
  std::vector<char> bytes = s.base;
  const size_t at = (size_t(data[0]) | size_t(data[1]) << 8) % bytes.size();
  const bool cut = data[2] & 1;
  data += 3, size -= 3;
  if (at + size > bytes.size()) bytes.resize(at + size);
  std::memcpy(bytes.data() + at, data, size);
  if (cut) bytes.resize(at + size);
  std::ofstream(s.file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));

  auto block = std::make_unique<RDB_ACS_BLOCK>();
  if (RDB_ACS_STT(block.get(), s.form.get()) != 0) return 0;
  (void)RDB_ACS_MAX(block.get());
  ITEM_VALUES got{};
  int32_t rc = 0, read = 0, n = 0;
  for (RDB_ACS_TOP(block.get(), &rc); rc == 0 && n < 100000; RDB_ACS_SKP(block.get(), &rc), ++n)
    RDB_ACS_READ(block.get(), s.form.get(), &got, &read);
  for (int32_t k : {3, 5, 7, 12, 99}) RDB_ACS_GET(block.get(), s.form.get(), k, &got, &rc);
  bool added = false;
  ITEM_VALUES v = values(9, "NINE", 9.5);
  RDB_ACS_DEF(block.get(), s.form.get(), 9, &v, &added);
  RDB_ACS_DEL(block.get(), 3, &rc);
  RDB_ACS_END(block.get());
  return 0;
}

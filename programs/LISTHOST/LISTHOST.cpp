// Test host of the list and table control library: a task that builds a
// form table from a description file (form_file.h), opens its keyed table
// and stores the file's records, fills the position table in the table's
// order and runs the library's list input control over them.
//
// The starter sends one 80-byte text (code page 932, blank padded): the
// suite path of the description file. The task answers 24 bytes: "LIST
// <result> <count>", blank padded: result the control's (0, 1 "自動", 2
// "検査"), or a failure of the file (1, the reason on standard error) or of
// the table (its status); count the positions at the end.
#include <cstdio>
#include <memory>
#include <string>

#include "form_file.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4nubexd/y4nubexd.h"
#include "y4nubexd/nubex.h"

namespace {

constexpr int32_t kRequest = 80;
constexpr int32_t kAnswer = 24;

int32_t run(const std::string& path, int32_t* count) {
  auto form = std::make_unique<FORM_TABLE>();
  listhost::ListFile file;
  const std::string problem = listhost::read_list_file(path, form.get(), &file);
  if (!problem.empty()) {
    std::fprintf(stderr, "LISTHOST: %s\n", qor::cp932_to_utf8(problem).c_str());
    return 1;
  }
  auto table = std::make_unique<RDB_ACS_BLOCK>();
  int32_t rc = RDB_ACS_STT(table.get(), form.get());
  if (rc != 0) {
    std::fprintf(stderr, "LISTHOST: the keyed table is refused (%d)\n", int(rc));
    return rc;
  }
  for (const ITEM_VALUES& values : file.records) {
    bool added = false;
    rc = RDB_ACS_DEF(table.get(), form.get(), qor::ld_i32(values.slots[0]), &values, &added);
    if (rc != 0) break;
  }
  auto positions = std::make_unique<TBL_POS_TABLE>();
  TBL_POS_STT(positions.get());
  int32_t st = 0;
  for (RDB_ACS_TOP(table.get(), &st); st == 0 && rc == 0; RDB_ACS_SKP(table.get(), &st)) {
    ITEM_VALUES values;
    int32_t read = 0;
    RDB_ACS_READ(table.get(), form.get(), &values, &read);
    if (read == 0) TBL_POS_ADD(positions.get(), qor::ld_i32(values.slots[0]));
  }
  if (rc == 0) {
    auto screen = std::make_unique<LIST_SCREEN>();
    INP_CTL(qor::PStr(file.title).raw(), nullptr, positions.get(), table.get(), form.get(),
            screen.get(), file.button_set, 1, &rc);
  }
  *count = TBL_POS_MAX_GET(positions.get());
  TBL_POS_END(positions.get());
  RDB_ACS_END(table.get());
  FORM_END();
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("LISTHOST",
                                      "a test host of the list and table control library: builds a form "
                                      "table from a description file and runs its screens.",
                                      "Reads: the description file. Writes: the keyed table of the "
                                      "workspace.")))
    return 0;
  if (nubex::refuse_bare_start("LISTHOST")) return 2;
  TCB channel{};
  if (CTSKOPN(&channel) != 0) return 1;
  char request[kRequest] = {};
  if (C_RECV(&channel, request, kRequest) != 0) return 1;
  const std::string path(qor::trim_right(std::string_view(request, kRequest)));
  int32_t count = 0;
  const int32_t rc = run(path, &count);
  std::string answer = "LIST " + std::to_string(rc) + " " + std::to_string(count);
  answer.resize(kAnswer, ' ');
  C_SEND(&channel, answer.data(), kAnswer);
  return 0;
}

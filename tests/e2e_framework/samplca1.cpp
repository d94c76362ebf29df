// Test task on the one-record calculation template: logs the sheet number
// it got and answers it as its result. Sheet number -7 prints one line of
// a free-format list into the record's sheet (which no sheet-database
// manager holds, so the line is refused) and answers 0.
#include <cstring>
#include <string>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/free_list.h"

extern "C" void CAL_AP(const uint8_t* rec, int32_t* result) {
  int32_t sheet = qor::ld_i32(rec + 24);
  fw::call_log("CAL_AP", std::to_string(sheet).c_str());
  *result = sheet;
  if (sheet == -7) {
    SHEET_REC list{};
    std::memcpy(&list, rec, sizeof list);
    FREE_ST_OPEN(&list, 60, 1, 2);
    FREE_ST_TEXT(qor::PStr("LINE").raw());
    FREE_ST_LF(1);
    FREE_ST_CLOSE();
    *result = 0;
  }
}

extern "C" void PGM_END() { fw::call_log("PGM_END"); }

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SAMPLCA1",
                                      "a test task on the one-record calculation template.",
                                      "Writes: the call log of the workspace.")))
    return 0;
  return TASKHEAD();
}

// The stand-in calculation and writer tasks: answers from the workspace's
// settings, every request logged.
#include "calctasks/calctasks.h"

#include <cstring>
#include <string>

#include "qcore/paths.h"
#include "qcore/record.h"
#include "qcore/run_log.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "y4nubexd/y4nubexd.h"

namespace calctasks {

std::string settings_file() {
  return (qor::Workspace::settings_dir() / "calctasks.ini").string();
}

bool set_answer(const std::string& program, int answer, int32_t sheet) {
  const std::string key = sheet == 0 ? "answer" : "answer." + std::to_string(sheet);
  return qor::ini::write_string(settings_file(), program.c_str(), key.c_str(),
                                std::to_string(answer).c_str());
}

int answer_for(const std::string& program, int32_t sheet) {
  const int all = qor::ini::get_int(settings_file(), program, "answer", 0);
  return qor::ini::get_int(settings_file(), program, "answer." + std::to_string(sheet), all);
}

bool set_rebuild(int32_t sheet, int32_t from) {
  return qor::ini::write_string(settings_file(), "ANGCALC1", ("rebuild." + std::to_string(sheet)).c_str(),
                                from > 0 ? std::to_string(from).c_str() : nullptr);
}

int run_task(const std::string& program) {
  TCB tcb{};
  if (CTSKOPN(&tcb) != 0) return 1;
  char tag[8] = {};
  uint8_t sheet[28] = {};
  if (C_RECV(&tcb, tag, 8) != 0 || C_RECV(&tcb, sheet, 28) != 0) {
    qor::append_run_log(kLogName, program + " incomplete");
    return 1;
  }
  const int32_t number = qor::ld_i32(sheet + 24);
  const std::string name(qor::get_fixed(reinterpret_cast<const char*>(sheet + 4), 8));
  qor::append_run_log(kLogName, program + " tag \"" +
                                    qor::cp932_to_utf8(std::string_view(tag, 8)) +
                                    "\" sheet \"" + qor::cp932_to_utf8(name) + "\" " +
                                    std::to_string(number));
  uint8_t answer = uint8_t(answer_for(program, number));
  const int32_t from =
      program == "ANGCALC1"
          ? qor::ini::get_int(settings_file(), program, "rebuild." + std::to_string(number), 0)
          : 0;
  if (from > 0 && !rebuild_field_book(sheet, from)) {
    qor::append_run_log(kLogName, program + " rebuild " + std::to_string(number) + " from " +
                                      std::to_string(from) + " failed");
    answer = 1;
  }
  return C_SEND(&tcb, &answer, 1) == 0 ? 0 : 1;
}

}  // namespace calctasks

// Name replacement in sheet data files: each call recorded in the
// session's log.
#include "y4nonmex/y4nonmex.h"

#include <string>

#include "qcore/run_log.h"
#include "qcore/text.h"

extern "C" {

int32_t INMREPLACE(const uint8_t* file80, const uint8_t* edb) {
  std::string file;
  if (file80 != nullptr) {
    std::string_view v = qor::pstr_view(file80);
    file = qor::cp932_to_utf8(v.substr(0, qor::safe_cut(v, 80)));
  }
  (void)edb;
  qor::append_run_log(y4nonmex::kLogName, "INMREPLACE " + file);
  return 0;
}

}  // extern "C"

// The group window's progress texts, recorded in the session's log.
#include "y4window/y4window.h"

#include <string>

#include "qcore/run_log.h"
#include "qcore/text.h"

extern "C" {

void WGRPMSGWRITE(const uint8_t* text) {
  std::string t = text ? qor::cp932_to_utf8(qor::pstr_view(text)) : std::string();
  std::string line = "WGRPMSGWRITE \"";
  for (char ch : t) {
    if (ch == '"' || ch == '\\') line += '\\';
    line += ch;
  }
  line += '"';
  qor::append_run_log(y4window::kLogName, line);
}

}  // extern "C"

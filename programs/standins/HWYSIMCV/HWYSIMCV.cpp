// HWYSIMCV, the stand-in of the outside route converter: a task program
// that takes the SIMA exchange's hand-off (an 8-byte tag, the flag bytes,
// the 81-byte file name, three option bytes), writes it to the log
// "HWYSIMCV.LOG" of the workspace's run folder and answers one byte, the
// value "answer" of section [HWYSIMCV] of settings/calctasks.ini (0 when
// not set).
#include <string>

#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/settings.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4nubexd/y4nubexd.h"
#include "y4nubexd/nubex.h"

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("HWYSIMCV",
                                      "a stand-in of the outside route converter that the SIMA exchange "
                                      "hands a file to.",
                                      "Writes: run/HWYSIMCV.LOG of the workspace.")))
    return 0;
  if (nubex::refuse_bare_start("HWYSIMCV")) return 2;
  TCB tcb{};
  if (CTSKOPN(&tcb) != 0) return 1;
  char tag[8] = {};
  uint8_t b[4] = {};
  uint8_t name[81] = {};
  uint8_t opt[3] = {};
  bool whole = C_RECV(&tcb, tag, 8) == 0;
  for (int i = 0; i < 4 && whole; ++i) whole = C_RECV(&tcb, &b[i], 1) == 0;
  whole = whole && C_RECV(&tcb, name, 81) == 0;
  for (int i = 0; i < 3 && whole; ++i) whole = C_RECV(&tcb, &opt[i], 1) == 0;
  if (!whole) {
    qor::append_run_log("HWYSIMCV.LOG", "incomplete");
    return 1;
  }
  std::string file(reinterpret_cast<const char*>(name + 1), name[0] > 80 ? 80 : name[0]);
  std::string line = "tag \"" + qor::cp932_to_utf8(std::string_view(tag, 8)) + "\" bytes";
  for (uint8_t v : b) line += " " + std::to_string(v);
  line += " file \"" + qor::cp932_to_utf8(file) + "\" options";
  for (uint8_t v : opt) line += " " + std::to_string(v);
  qor::append_run_log("HWYSIMCV.LOG", line);
  const std::string settings = (qor::Workspace::settings_dir() / "calctasks.ini").string();
  const uint8_t answer = uint8_t(qor::ini::get_int(settings, "HWYSIMCV", "answer", 0));
  return C_SEND(&tcb, &answer, 1) == 0 ? 0 : 1;
}

// Sample task of the land-register code tables: one list screen entered
// through its table service, as the cadastral programs enter them. The
// starter sends one 24-byte text (code page 932, blank padded):
//   "CKU <code>"  the district list, starting from the district code
//   "ADR <key>"   the address list of the owner of the 11-character key
// and gets one 24-byte text back: "CKU <status> <code>" or
// "ADR <status> <key>", blank padded.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "landreg/landreg.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4nubexd/y4nubexd.h"
#include "y4nubexd/nubex.h"

namespace {

constexpr int32_t kMessage = 24;

std::string padded(std::string s) {
  s.resize(qor::safe_cut(s, size_t(kMessage)));
  s.resize(size_t(kMessage), ' ');
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("CODESAMP",
                                      "a sample task of the land-register code tables: one list screen of a "
                                      "code table.",
                                      "Reads: the land-register code tables. Writes: nothing.")))
    return 0;
  if (nubex::refuse_bare_start("CODESAMP")) return 2;
  TCB channel{};
  if (CTSKOPN(&channel) != 0) return 1;
  char message[kMessage] = {};
  if (C_RECV(&channel, message, kMessage) != 0) return 1;
  const std::string text(qor::trim_right(std::string_view(message, kMessage)));
  const std::string what = text.substr(0, 3);
  const std::string arg = text.size() > 4 ? text.substr(4) : std::string();
  std::string answer;
  if (what == "CKU") {
    int32_t code = std::atoi(arg.c_str()), status = -1;
    CKU_STT();
    CKU_LST(&code, &status);
    CKU_END();
    answer = "CKU " + std::to_string(status) + " " + std::to_string(code);
  } else if (what == "ADR") {
    uint8_t key[81] = {};
    qor::pstr_set(key, arg, 80);
    int32_t status = -1;
    ADR_STT();
    ADR_LST(key, &status);
    ADR_END();
    answer = "ADR " + std::to_string(status) + " " + std::string(qor::pstr_view(key));
  } else {
    answer = "? " + what;
  }
  const std::string out = padded(answer);
  C_SEND(&channel, out.data(), kMessage);
  return 0;
}

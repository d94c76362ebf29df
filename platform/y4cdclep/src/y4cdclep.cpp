// The document output: each call recorded in the session's log.
#include "y4cdclep/y4cdclep.h"

#include "y4cdclep/document.h"

#include <string>

#include "qcore/paths.h"
#include "qcore/run_log.h"
#include "qcore/text.h"

namespace {

void log(const std::string& line) { qor::append_run_log(y4cdclep::kLogName, line); }

std::string text(const char* s) { return s != nullptr ? qor::cp932_to_utf8(s) : std::string(); }

}  // namespace

extern "C" {

int32_t CDC_OUTPUT_MODE(uint8_t* mode1, uint8_t* mode2) {
  if (mode1 != nullptr) *mode1 = y4cdclep::kMode1;
  if (mode2 != nullptr) *mode2 = y4cdclep::kMode2;
  log("CDC_OUTPUT_MODE " + std::to_string(y4cdclep::kMode1) + " " +
      std::to_string(y4cdclep::kMode2));
  return 0;
}

int32_t CDC_OUTPUT_DOCUMENT(bool first, bool second, int32_t device, uint8_t mode1,
                            uint8_t mode2, int32_t document) {
  log("CDC_OUTPUT_DOCUMENT " + std::to_string(int(first)) + " " + std::to_string(int(second)) +
      " " + std::to_string(device) + " " + std::to_string(mode1) + " " + std::to_string(mode2) +
      " " + std::to_string(document));
  // Document -1: the document closed last in this process.
  if (document == -1) return y4cdclep::output_closed("", first, second, device, mode1, mode2);
  return 0;
}

int32_t CDC_CHECK_REPLACE_TEXT(const char* file, int32_t kind, const char* replace,
                               const char* table) {
  log("CDC_CHECK_REPLACE_TEXT " + text(file) + " " + std::to_string(kind) + " \"" +
      text(replace) + "\" " + text(table));
  // The temporary file of a closed document: its texts through the list.
  if (file != nullptr && table != nullptr) {
    const qor::HostPath list = qor::host_path(table);
    if (list.ok()) y4cdclep::replace_closed(file, list.path);
  }
  return 0;
}

}  // extern "C"

// The route library stand-in: the route of the workspace settings.
#include "y4_jokan/y4_jokan.h"

#include <string>

#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"

extern "C" {

// Reads the route from the settings file on each call, falls back to number 0 and an empty name,
// and fills just the outputs that are not null.
int32_t JSK_KUKAN_DB_DEFNO_GET(int32_t* number, uint8_t* name) {
  const auto file = qor::Workspace::settings_dir() / y4_jokan::kSettingsFile;
  const int n = qor::ini::get_int(file, "route", "number", 0);
  const std::string text = qor::utf8_to_cp932(qor::ini::get_or(file, "route", "name", ""));
  // 255 is the largest value the length byte holds, so the caller's buffer needs 256 bytes.
  const size_t len = qor::safe_cut(text, 255);
  if (number != nullptr) *number = n;
  if (name != nullptr) {
    name[0] = uint8_t(len);
    for (size_t i = 0; i < len; ++i) name[1 + i] = uint8_t(text[i]);
  }
  return 0;
}

}  // extern "C"

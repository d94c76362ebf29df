// The cabinet's file selection as a scripted stand-in.
#include "y0cdg32c/y0cdg32c.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "qcore/file_replace.h"
#include "qcore/paths.h"
#include "qcore/settings.h"
#include "qcore/text.h"

namespace {

// Keeps a table of the open dialogs, each with the setting lines handed to it, and plays the
// choices from cabinet.ini. A dialog is opened, given its lines, shown and closed by the number
// FileSelectDlgOpen gave out. One mutex guards the table and the counter, and GetSelectedFile
// holds it while it takes a choice out of the script, so two threads cannot take the same one.
std::mutex g_mutex;
std::map<int32_t, std::vector<std::string>> g_dialogs;  // setting lines by dialog
// Closing gives no number back, so a closed dialog's value is not handed to the next one opened.
int32_t g_next = 1;

std::string_view text_of(const char* z) { return z != nullptr ? std::string_view(z, strnlen(z, 256)) : std::string_view(); }

}  // namespace

extern "C" {

int32_t FileSelectDlgOpen(int32_t* dialog, void* /*owner*/, const char* /*text*/) {
  if (dialog == nullptr || !qor::Workspace::is_open()) return -1;
  std::lock_guard lock(g_mutex);
  *dialog = g_next++;
  g_dialogs[*dialog] = {};
  return 0;
}

int32_t SetFileSelectDlgStat(int32_t* dialog, const char* setting) {
  std::lock_guard lock(g_mutex);
  // The contains test comes first because operator[] would create the dialog it was asked about.
  if (dialog == nullptr || !g_dialogs.contains(*dialog)) return -1;
  g_dialogs[*dialog].emplace_back(text_of(setting));
  return 0;
}

int32_t GetSelectedFile(int32_t* dialog, char* path) {
  std::lock_guard lock(g_mutex);
  if (dialog == nullptr || path == nullptr || !g_dialogs.contains(*dialog)) return -1;
  std::string lines;
  for (const auto& l : g_dialogs[*dialog]) lines += l + "\n";
  // Written before the script is touched, so a failure here uses up no choice.
  if (!qor::replace_whole(qor::Workspace::run_dir() / "y0cdg32c.txt", lines, ".part")) return -1;

  const qor::fs::path script = qor::Workspace::settings_dir() / "cabinet.ini";
  const std::string files = qor::ini::get_or(script, "SELECT", "FILES", "");
  if (files.empty()) return 1;
  const size_t cut = files.find(';');
  const std::string chosen(qor::trim(files.substr(0, cut)));
  const std::string rest = cut == std::string::npos ? std::string() : files.substr(cut + 1);
  // A choice the script cannot give up would come back at every call.
  if (!qor::ini::write_string(script, "SELECT", "FILES", rest.c_str())) return -1;
  // An empty entry, as in ";B:\X.BMP", is used up and counts as a cancel.
  if (chosen.empty()) return 1;
  const size_t n = qor::safe_cut(chosen, 255);
  std::memcpy(path, chosen.data(), n);
  path[n] = 0;
  return 0;
}

int32_t FileSelectDlgClose(int32_t* dialog) {
  std::lock_guard lock(g_mutex);
  if (dialog == nullptr) return -1;
  g_dialogs.erase(*dialog);
  return 0;
}

}  // extern "C"

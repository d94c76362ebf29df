/*
 * Writes library messages and the final failure into the log as section and key entries of an ini
 * file. Without a path every write returns false and nothing is logged.
 */
#include <sxfimprt/conversion_log.h>
#include <sxfimprt/run.h>

#include <qcore/paths.h>
#include <qcore/settings.h>

namespace sxfimprt {

bool ConversionLog::write(const char* section, const char* key, const std::string& value) const {
  if (path_.empty()) return false;
  const qor::HostPath host = qor::host_path(path_);
  if (!host.ok()) return false;
  return qor::ini::write_string(host.path, section, key, value.c_str());
}

void ConversionLog::library_lines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    // An entry is one line, so the text ends at the first line break. The counter runs on over
    // calls, giving each line its own key.
    const std::string text = line.substr(0, line.find_first_of("\r\n"));
    write("LIBRARY", std::to_string(++library_count_).c_str(), text);
  }
}

// The message and the full code (the exit status keeps its low byte only).
void ConversionLog::failure(int code) const {
  if (code == 0) return;
  write("ERROR", "MESSAGE", failure_message(code));
  write("ERROR", "CODE", std::to_string(code));
}

}  // namespace sxfimprt

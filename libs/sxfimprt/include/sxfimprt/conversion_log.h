// The conversion log: the INI-form file named with -l, written key by key
// through the profile write, so a section stands where it was first
// written and a key written twice keeps its last value. Without a log path
// nothing is written.
#pragma once

#include <string>
#include <vector>

namespace sxfimprt {

class ConversionLog {
 public:
  explicit ConversionLog(std::string suite_path) : path_(std::move(suite_path)) {}

  const std::string& path() const { return path_; }
  // One key; false when the file could not be written (or has no path).
  bool write(const char* section, const char* key, const std::string& value) const;
  // The library's log lines under LIBRARY "1", "2", ..., numbered on
  // across calls; each line cut at its first carriage return or line feed.
  void library_lines(const std::vector<std::string>& lines);
  // ERROR/MESSAGE with the text of a failure code (failure_message).
  void failure(int code) const;

 private:
  std::string path_;
  int library_count_ = 0;
};

}  // namespace sxfimprt

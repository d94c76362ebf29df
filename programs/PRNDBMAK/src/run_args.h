// The builder's run: its command line, the extension-file name, the
// condition file's conversion level and the time report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace prndb {

enum ExitCode : int {
  kDone = 0, kFewArguments = 1, kNoDrawing = 2, kNotDrawing = 3, kNoExtensionName = 4,
  kDatabaseIsInput = 6,  // the print database named is the drawing or the condition file
  kJoinFailed = 32,
  kNotPutInPlace = 33,   // the finished database could not replace the old one
  kExtensionNotWritten = 34,  // the extension file could not be written
  kDatabaseBusy = 35,    // another run builds the same print database
};

struct Args {
  std::string drawing, database, conditions;
  int32_t source_kind = 0;
  bool dashes = false;
};

// The words after the program name; false with fewer than three.
bool parse_args(const std::vector<std::string>& words, Args* out);

// The first of "<database without extension>.F01" .. ".F99" that does not
// exist; empty when all are taken.
std::string extension_file_name(const std::string& database);

// The value of key `key` ("DownLevel") in a condition file: the first line
// beginning with the key and one blank (any case); `fallback` when the file
// or the key is missing.
int32_t condition_value(const std::string& file, const std::string& key, int32_t fallback);

// "      [%d]分 [%d]秒 [%.3lf]" for a run of `seconds` calendar seconds.
std::string time_report(int64_t seconds);

}  // namespace prndb

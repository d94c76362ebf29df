// One entry of a conversion list and the result codes an entry can hold.
#pragma once

#include <cstdint>
#include <string>

namespace sxfbatch {

// Result codes of an entry.
enum Result : int32_t {
  kConverted = 0,
  kNotConverted = -1,
  kSourceMissing = -2,
  kDestinationExists = -3,
  kDestinationReadOnly = -4,
  kNoDestinationFile = -5,
  kNoDestinationName = -6,
  kSameDestination = -7,
  kConverterError = -9,
};

struct Entry {
  std::string source;             // full path of the file to convert
  std::string source_title;       // the caller's display title (may be empty)
  std::string destination;        // file name of the result, without folder
  std::string destination_title;  // the caller's display title of the result
  std::string given_destination;  // the destination as the parameter file gave it
  int32_t result = kNotConverted;
  int32_t error_code = 0;         // the converter's exit code with result -9
  // Not stored anywhere: the entry's log file was written by a converter of
  // this session, so it is this session's to delete.
  bool log_made = false;
};

}  // namespace sxfbatch

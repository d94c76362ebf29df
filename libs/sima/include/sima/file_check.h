// The check of a SIMA file before anything of it is loaded: a damaged or
// foreign file is refused whole, never loaded up to its damage.
#pragma once

#include <string>
#include <string_view>

namespace sima {

enum class FileFault {
  kNone,     // text of the SIMA form, its last section closed
  kNotSima,  // empty, binary, or text of another form (no SIMA record code first)
  kCut,      // ends inside its records: no end record last, or a record cut short
};

// Checks the bytes of a SIMA file. Text of the SIMA form: no control bytes
// but tabs and line ends (a DOS end mark last is passed over), no
// double-byte character cut short, and a first record whose code is a
// capital and two digits ("G00", "A00", ...). Its end record: the last
// record but comments ("Z00") ends a section ("A99", "C99", "D99", "F99").
FileFault check_sima_bytes(std::string_view bytes);

// The same for the file `suite_path` names; a file that cannot be read is
// kNotSima.
FileFault check_sima_file(const std::string& suite_path);

// The message of a fault for the error window; empty for kNone.
std::string fault_message(FileFault fault);

}  // namespace sima

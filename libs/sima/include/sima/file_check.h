// The check of a SIMA file before anything of it is loaded: a damaged or
// foreign file is refused whole, never loaded up to its damage.
#pragma once

#include <string>
#include <string_view>

namespace sima {

enum class FileFault {
  kNone,     // text of the SIMA form, whole
  kNotSima,  // empty, binary, or text of another form (no SIMA record code first)
  kCut,      // cut off: its last line without its line end, or a double-byte character cut
};

// Checks the bytes of a SIMA file. Text of the SIMA form: no control bytes
// but tabs and line ends (a DOS end mark last is passed over), no
// double-byte character cut short, and a first record whose code is a
// capital and two digits ("G00", "A00", ...). Whole: its last line ends
// with a line end, or is a section's end record ("A99," with no line end
// after it). Records after the last section's end (strays, comments) and
// a last section without its end record are no fault: the load passes
// over the ones and reads the other as far as it goes.
FileFault check_sima_bytes(std::string_view bytes);

// The start record (its line, without the line end) of the last section
// when the file ends before that section's end record ("D00,1,画地1,1,"
// without a D99 after it); empty when every section is closed.
std::string open_last_section(std::string_view bytes);

// The same check for the file `suite_path` names; a file that cannot be
// read is kNotSima. With `open_section`, a whole file's open last section
// (open_last_section) is put there.
FileFault check_sima_file(const std::string& suite_path, std::string* open_section = nullptr);

// The session's note of the loads whose last section had no end record,
// which the host tells when the load has ended: one line each, the SIMA
// file's suite path, a tab and the section's start record.
inline constexpr const char* kOpenSectionNote = "SIMAOPEN.TXT";

// The message of a fault for the error window; empty for kNone.
std::string fault_message(FileFault fault);

}  // namespace sima

// y4cdclep, the document output of the task programs: a recording stand-in
// of the three calls the library's output-sheet close makes. Every call
// appends one line to the session's log `run/y4cdclep.log` and answers 0
// (done). Texts are zero-terminated code page 932 texts; the log shows them
// in UTF-8.
//
//   CDC_OUTPUT_MODE <mode1> <mode2>
//   CDC_OUTPUT_DOCUMENT <first 0|1> <second 0|1> <device> <mode1> <mode2> <document>
//   CDC_CHECK_REPLACE_TEXT <file> <kind> "<text>" <table>
//
// The output-mode query answers the fixed mode bytes 1 and 2 (distinct, so
// a caller that drops or swaps them shows in the log). Nothing is printed.
// The output of document -1 outputs the document closed last in the
// process, and the check-and-replace on the temporary file name of a
// closed document applies the name list to it (y4cdclep/document.h, the
// document store); other documents and files are only logged.
#pragma once

#include <cstdint>

extern "C" {

int32_t CDC_OUTPUT_MODE(uint8_t* mode1, uint8_t* mode2);
int32_t CDC_OUTPUT_DOCUMENT(bool first, bool second, int32_t device, uint8_t mode1,
                            uint8_t mode2, int32_t document);
int32_t CDC_CHECK_REPLACE_TEXT(const char* file, int32_t kind, const char* text,
                               const char* table);

}  // extern "C"

namespace y4cdclep {
inline constexpr const char* kLogName = "y4cdclep.log";
inline constexpr uint8_t kMode1 = 1, kMode2 = 2;
}  // namespace y4cdclep

// Stand-ins of the outside programs the levelling field-book input starts:
// the recomputation question XSCALC01, the section list XSDRAW01 and the
// symbol pick SYMBPICK, and a recorder that takes the converter's place
// (XSCNVREC, installed under the name XSLEVCNV where a test wants the
// exchange itself). Each takes its fields on the channel its starter
// opened (an 8-byte tag, a 0 byte, then the exchange's own fields), appends
// one line to the session's log run/xstasks.log and answers from
// settings/xstasks.ini of the workspace:
//
//   XSCALC01 tag "        " spare 0 flag 0 -> 1
//   XSDRAW01 tag "        " spare 0 kind 2 distance 20.000 station 1 plus 0.000 icons 8 -> distance 145.000 station 7 plus 5.000 code 0
//   SYMBPICK tag "        " spare 0 mode 11 icons 2 second 0 symbol 3 -> second 0 symbol 5 result 0
//   XSLEVCNV tag "        " spare 0 all 0 from 20.000 to 20.000 mode 0 bytes 00...00 -> 0
//
// (the recorder's bytes: the 21 bytes after the tag and the spare byte, in
// hexadecimal, as they came)
//
//   [XSCALC01]
//   answer=1          the new flag (0, no, when not set)
//   [XSDRAW01]
//   distance=145      the chosen station (the one sent, with end code 7,
//   station=7         when not set)
//   plus=5
//   code=0
//   [SYMBPICK]
//   symbol=5          the chosen symbol, result 0 (when not set: the sent
//                     symbol back, result -1, nothing chosen)
//   [XSLEVCNV]
//   answer=0          the recorder's answer byte
//
// A task whose channel breaks before every field arrived answers nothing
// and logs "<program> incomplete". Nothing else is touched.
#pragma once

#include <string>

namespace xstasks {

inline constexpr const char* kLogName = "xstasks.log";

// The settings file of the open workspace.
std::string settings_file();
// What the tests do: one value of a program's section.
bool set(const std::string& program, const std::string& key, const std::string& value);

// The tasks: each serves one request on its channel and returns the exit
// code.
int run_calc();
int run_list();
int run_pick();
int run_convert_recorder();

}  // namespace xstasks

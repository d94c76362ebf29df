// Stand-ins of the outside calculation and entity-writer tasks that the
// radial-traverse sheet programs wake (RADCALC1, RADENTWR) and TRAVBOOK
// wakes (TRVCALC1, TRVENTWR) and ANGOBSB3 wakes (ANGCALC1): small task
// programs of ours. Each takes, on
// the channel its starter opened, an 8-byte tag and a 28-byte sheet
// record, appends one line to the session's
// log run/calctasks.log and answers one byte:
//
//   RADCALC1 tag "        " sheet "08646_00" 12
//
// (program, the tag and the sheet name in UTF-8, the 32-bit sheet number at
// offset 24). The answer comes from settings/calctasks.ini of the
// workspace, one section per program:
//
//   [RADCALC1]
//   answer=0          the answer for every sheet (0 when not set)
//   answer.12=1       the answer for sheet number 12
//
// A task whose channel breaks before both messages arrived answers nothing
// and logs "<program> incomplete". ANGCALC1 rebuilds the field book of a
// sheet when its section names another sheet of the same form to take it
// from:
//
//   [ANGCALC1]
//   rebuild.11=12     sheet 11's field book (labels 1 and 30) rebuilt
//                     from stored sheet 12
//
// through the sheet server on the sheet the starter has open; a rebuild
// that fails is logged ("ANGCALC1 rebuild 11 from 12 failed") and answered
// with 1. Nothing else of the sheet or the drawing is touched. Another task of the same kind is one more name in the list of
// platform/calctasks/CMakeLists.txt.
#pragma once

#include <cstdint>
#include <string>

namespace calctasks {

inline constexpr const char* kLogName = "calctasks.log";

// The settings file of the open workspace.
std::string settings_file();
// What the tests do: the answer of `program` ("RADCALC1") for one sheet
// number, or for every sheet when `sheet` is 0.
bool set_answer(const std::string& program, int answer, int32_t sheet = 0);
// The answer of `program` for a sheet number.
int answer_for(const std::string& program, int32_t sheet);
// ANGCALC1's rebuild of sheet `sheet` from stored sheet `from` (0: none).
bool set_rebuild(int32_t sheet, int32_t from);
// The field book of the open sheet (the 28-byte record the starter sent)
// replaced by that of stored sheet `from`; false when the server refused
// a step.
bool rebuild_field_book(const uint8_t* sheet28, int32_t from);

// The task itself: serves one request on its channel; returns the exit code.
int run_task(const std::string& program);

}  // namespace calctasks

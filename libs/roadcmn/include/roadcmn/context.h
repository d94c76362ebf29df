// Program context of the road programs: the CAD system-id check, the end of
// a program under a wrong system, the program-number switch around the main
// loop, the road-system check of the open drawing, the element writer that
// stamps the current leaf, and the messages these use.
//
// The drawing-database block of these calls is the program's own, the
// framework's DBCB (framework/framework.h).
#pragma once

#include <cstdint>

namespace road {

// Where the CAD host leaves the system ids in the application common area
// (area, offset) and the ids the road programs check for.
inline constexpr int32_t kRoadSystemArea = 0, kRoadSystemOffset = 0, kRoadSystemId = 15;
inline constexpr int32_t kSurveySystemArea = 1, kSurveySystemOffset = 4096, kSurveySystemId = 11;

// System ids: byte 0 of a 32-byte field of the application common area.
// True when the id at (area, offset) is `expected` (an id of 12 passes for
// 1); otherwise the message of the expected id is shown (ERRDISP) and the
// answer is false.
bool SYSTEM_ID_CHK(int32_t area, int32_t offset, int32_t expected);
bool SSYSTEM_ID_CHK(int32_t unused);  // survey conditions: 1:4096 holds 11
bool RSYSTEM_ID_CHK();                // road drawing conditions: 0:0 holds 15
// The message SYSTEM_ID_CHK shows for an expected id (code page 932).
const char* system_id_message(int32_t expected);

// Sends the end notice (40) to the base system's server "Nubex", ends the
// task's registration and ends the process with kSystemCheckExit: the
// program did not run, so its caller (a host, a script, a test runner)
// never takes the end for a success.
inline constexpr int kSystemCheckExit = 1;
[[noreturn]] void CSYS_END();

// Program-number word: int16 at area 0 offset 16368. PUSH_PGMNO opens an
// undo block of the program's drawing and switches 10000 to 20000 (noting
// that it did); POP_PGMNO closes the block and, after a switch, puts 10000
// back and posts the number of 16374 (16370 when 16374 holds 10000) as the
// message line (MSG_STR).
void PUSH_PGMNO();
void POP_PGMNO();

// The road-system check of the program's drawing for the system in use
// (system-memory slot 0xF800 through SYSTEM_KBN of Y4GR_ZUS).
void ZUMEN_CHK();

// Writes an element (the record of DB_PUT of Y4DBCAL): for primitive kinds
// 1..12 and 15..18 the view-field word (offset 4) gets the drawing's
// current leaf first.
uint8_t DB_PUTF(uint8_t* dbcb, void* element, int16_t length);

// (The current leaf, MR_CURRENT_LEAF, is in cad_modes.h.)

// ------------------------------------------------------------ messages

// A one-line box over the console (the console area's box record) that
// shows the text in the console colour, sounds the buzzer and waits for an
// end key (5, 7 or 8); "ＳｔｅｐＵＮＤＯ" meanwhile undoes one drawing step and
// the box stays. The box is an even number of columns, the text odd (a
// blank added); a text longer than 73 bytes is shown cut to 73 (76 columns).
void CON_KAKUNIN(int32_t colour, const uint8_t* text);
void ERRDISP(const uint8_t* text);  // "[エラー] " + text, colour 6
void WARNING(const uint8_t* text);  // "[警告] " + text, colour 1
// Posts the text (at most 80 bytes) in system-memory slot 0xFC50: flag
// byte 1, then the text with its length byte (82 bytes).
void MSG_STR(const uint8_t* text);
// Clears the base system's stop request (flag 8).
void STOP_INIT();
// Appends the text (and the decimal digits of value) as a line to
// "ApLog.Log" in the current folder; errors are not reported.
void DEBUG2(const uint8_t* text);
void DEBUG2_INT(const uint8_t* text, int32_t value);

}  // namespace road

// The drawing calls of the DXF reader's conversion: the element writes,
// the queries of the drawing and the log lines that converting an entity
// makes. Called on the reader's own thread they are made at once. The
// ENTITIES section is converted on a thread of its own while the reader's
// thread writes the drawing (dxfin_entities_converted): there each call is
// recorded, in order, and the reader's thread replays the recordings in
// the same order, so the drawing, the log and the progress come out as
// when the entities are converted where the drawing is written.
//
// A drawing that refuses an element stops the run at the next check
// (next_pair and the block readers ask refused()): the replay stops at
// the first check recorded after the refusal and drops what comes after
// it, and the converting thread stops at its next check once told.
// A query (the half-width of a font, a string's length) is answered by
// the reader's thread when the replay reaches it, the converting thread
// waiting for the answer; the half-width of each font is asked once a
// section (the drawing's fonts do not change while its elements are
// written).
#pragma once

#include <cstdint>
#include <functional>

#include "core/shape.h"

namespace cnvrtr::dxfin::draw {

// DB_EOF, DB_WRITE_EX, put_element_data, close_element and DB_STR_WRITE
// (a P-string).
void eof(uint8_t* dbcb);
void write(uint8_t* dbcb, const shape& s);
void put(uint8_t* dbcb, const void* data, int16_t count);
void close(uint8_t* dbcb);
void str(uint8_t* dbcb, const uint8_t* pstr);
// The number of the element about to be written (DB_RTN after DB_EOF)
// kept, and the numbers kept so far put as an element's data and
// forgotten (a set of the elements just written).
void keep_number(uint8_t* dbcb);
void put_numbers(uint8_t* dbcb);
// DB_FONTHANKAKUOK and DB_GETSTRINGLENG.
bool font_half(uint8_t* dbcb, int16_t font);
double string_length(uint8_t* dbcb, int16_t font, double ang, double size, double ratio, const uint8_t* pstr);
// LOGOUT and DOUT (P-strings), and the progress display's percentage.
void log(int32_t code, const uint8_t* pstr);
void dout(const uint8_t* pstr);
void progress(int32_t percent);
// Whether the drawing refused an element (element_refused), as the order
// of the calls before this check has it.
bool refused();

// Runs `convert` (the conversion of the ENTITIES section) on a thread of
// its own, its drawing calls recorded, and replays them here as they
// come, until `convert` returns (what it throws is thrown here once its
// calls are replayed). False when no thread could be started (nothing was
// run).
bool converted_apart(uint8_t* dbcb, const std::function<void()>& convert);
// Whether converted_apart starts its thread (tests: false, and the
// section is converted on the reader's thread).
void convert_apart(bool on);

}  // namespace cnvrtr::dxfin::draw

// The converter log "CNVRTR.LOG": lines "KEY,S080,value" of at most 80
// characters; LOGOUT appends a block of four ("####", "CODE", "MSGS",
// "TIME"). Folder 0 in the standard build, 44 in the X build.
#pragma once

#include <cstdint>
#include <string>

namespace cnvrtr {

// Names the log on first use and deletes an existing log file.
void LOGOUTINIT();
// Appends one four-line block: error code and message (length-prefixed).
void LOGOUT(int32_t errcode, const uint8_t* msg);
// Appends one line (length-prefixed, cut to 80 characters).
void DOUT(const uint8_t* msg);

// The log's length in bytes now (0 when there is none), and the log cut
// back to such a length: the blocks of an attempt that the run makes
// again go (a length of 0 deletes the log).
int64_t log_mark();
void log_rewind(int64_t mark);

// The log's full suite name; named here when no LOGOUTINIT ran before.
std::string log_name();

}  // namespace cnvrtr

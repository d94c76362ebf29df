// Progress line and break key of the conversion drivers. The progress goes
// to standard output as code page 932 text:
//
//   start, wait, change   "\r" message "\n"      (message cut to 80 bytes)
//   percentage            "\r" %3d "％", flushed, no line end
//   end                   "\n"
//
// Percentages, changes and the end are dropped while no line is open (from
// a start or wait to the end). There is no break key: BREAKKEYON is false.
// Both builds compile this module in.
#pragma once

#include <cstdint>
#include <cstdio>

namespace cnvrtr {

void PROCESSMESSAGEDISPLAYSTART(const uint8_t* msg);
void PROCESSMESSAGEDISPLAY(int32_t percent);
void PROCESSMESSAGEDISPLAYCHANGE(const uint8_t* msg);
void PROCESSMESSAGEDISPLAYEND();
void PROCESSMESSAGEDISPLAYWAIT(const uint8_t* msg);
void BREAKKEYINIT();
bool BREAKKEYON();

// Where the progress goes (standard output unless a test names a file);
// null restores standard output. Closes any open line.
void progress_output(std::FILE* out);

}  // namespace cnvrtr

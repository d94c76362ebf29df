// One run of the converter: the drawing copied to a work file of the run,
// examined by the drawing-file checker, drawn into a metafile (fills
// first, then everything else, each pass in position order) and the
// metafile copied to the output. An output that is the drawing or the
// conditions file (the same file under another name) is refused before
// anything is made, and every failure is told on standard error.
#pragma once

#include <string>

#include "cmdline.h"

namespace drw2meta {

// Exit codes.
enum : int {
  kDone = 0,
  kNoDrawing = -1,     // no drawing given, or it cannot be read
  kCopyFailed = 1,     // the work copy of the drawing could not be made
  kRejected = 2,       // the checker rejected the copy or could not start
  kOutputFailed = 3,   // the metafile did not reach the output
  kOutputIsInput = 4,  // the output is the drawing or the conditions file
};

// The checker: "DFCHECKR" in the folder of this program.
std::string checker_path();

int run(const Options& o);

}  // namespace drw2meta

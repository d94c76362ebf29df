// Whether a file is a drawing file at all: the checks a drawing's open
// makes before it reads anything of the drawing, shared by every reader
// that has to tell a drawing (damaged records and all) from a file that
// is none (foreign bytes, a file cut off in its head or its page map).
#pragma once

#include <filesystem>

#include "drawfile/store.h"

namespace drawfile {

// The pages held make a drawing file: page 0, a capacity and every page of
// its page map, an element directory that starts on a page it can hold,
// and no table or page in use lying past the file's end (a copy or a
// transfer cut off, which read as it stands would be a drawing without the
// elements of the pages that are missing).
bool holds_drawing(const PageStore& store);

// The same for the file `host_path` (read, never written); false when it
// is missing or cannot be read.
bool file_holds_drawing(const std::filesystem::path& host_path);

}  // namespace drawfile

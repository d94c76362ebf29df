// The converter's command line: the drawing file first, then the options
// /E (enhanced metafile, the default), /W (Windows metafile), /O output,
// /S drawing conditions (each with its value joined or as the next
// argument; a bare one at the end is ignored) and /L:0 (16-bit
// coordinates). Letters of either case; later options win; anything else
// is ignored.
#pragma once

#include <string>
#include <vector>

namespace drw2meta {

struct Options {
  bool has_drawing = false;
  std::string drawing;
  bool wmf = false;
  bool small_coords = false;
  std::string output;    // empty: derived from the drawing
  std::string settings;  // empty: none
};

// `args` without the program's own name.
Options parse_args(const std::vector<std::string>& args);
// The output beside the drawing: its extension replaced by EMF or WMF
// (appended when it has none).
std::string derived_output(const std::string& drawing, bool wmf);

}  // namespace drw2meta

// The figure a sheet document keeps in one of its groups, read back for the
// tests of the programs that draw it: its elements counted by layer and
// kind, and its texts. For tests that link dfaccess and y4cdclep.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "dfaccess/dfaccess.h"
#include "qcore/paths.h"
#include "qcore/text.h"
#include "y4cdclep/document.h"

namespace qortest {

struct GroupFigure {
  std::map<std::string, int> counts;  // "layer:kind" -> elements
  std::vector<std::string> texts;     // the strings (kind 7), UTF-8
};

// The figure of group `item` of the sheet document `document`, read from a
// copy at B:\FIGCHK.DRW; empty when it cannot be read.
inline GroupFigure group_figure(const std::string& document, int16_t item) {
  namespace fs = std::filesystem;
  GroupFigure f;
  const fs::path taken = y4cdclep::group_path(document, item);
  const fs::path copy = qor::host_path("B:\\FIGCHK.DRW").path;
  std::error_code ec;
  fs::copy_file(taken, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) return f;
  dfa_dbcb cb{};
  if (db_open_ex(&cb, "B:\\FIGCHK.DRW", 0, 1) != 0) return f;
  int32_t n = 0;
  for (db_head(&cb); db_rtn(&cb, &n) == 0; db_skp(&cb)) {
    db_element_ex e{};
    if (db_read_ex2(&cb, &e) != 0 || e.layno == 0) continue;
    ++f.counts[std::to_string(e.layno) + ":" + std::to_string(e.kind)];
    if (e.kind == 7) {
      uint8_t text[82] = {};
      db_str_read(&cb, text);
      f.texts.push_back(qor::cp932_to_utf8(qor::pstr_view(text)));
    }
  }
  db_close(&cb);
  return f;
}

}  // namespace qortest

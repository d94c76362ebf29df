// The text form of a sheet document: one line per record, "<record>"
// followed by fields "<name>=<value>,<value>,..." where a value is an
// integer or a quoted text (UTF-8 in the file, code page 932 in the
// document; a text holds no quote). The dump writes what the description
// reads, so a dump read back gives the same document.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "y4cdocio/y4cdocio.h"

namespace csftool {

struct Value {
  bool is_text = false;
  int64_t number = 0;
  std::string text;  // code page 932
};

struct Line {
  int no = 0;
  std::string record;
  std::map<std::string, std::vector<Value>> fields;
};

// Splits one line; false with a reason for a line that is not well formed.
bool split_line(const std::string& utf8, int no, Line& out, std::string& error);

// Builds the document the description holds in `doc` (a new document).
// False with a reason naming the line.
bool build(const std::string& description, CdaDoc& doc, std::string& error);

// The document as description lines (UTF-8).
std::string dump(CdaDoc& doc);

// What a result code of the sheet-document library refused, for a person:
// "102: the file is truncated, of another kind or damaged".
std::string refusal(int32_t code);

}  // namespace csftool

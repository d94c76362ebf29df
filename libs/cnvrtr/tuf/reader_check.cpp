// TUF reader: whether a TUF file is whole, checked before the reader
// writes anything of it into a drawing.
#include <string>
#include <string_view>

#include "tuf/format.h"
#include "tuf/rd_records.h"
#include "tuf/reader.h"

namespace cnvrtr::tufin {

namespace {

// Bytes that text never holds: control bytes but tab, LF, form feed, CR
// and the end-of-file mark.
bool binary(std::string_view line) {
  for (const char c : line) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\f' && b != '\r' && b != 0x1A) return true;
  }
  return false;
}

// The word that ends the block a record opens (nullptr: no block).
const char* block_end(NameKind kind) {
  switch (kind) {
    case K_POLYS: return tuf::POLYE;
    case K_CONTAS: return tuf::CONTAE;
    case K_FILLS: return tuf::FILLE;
    case K_BPOLYS: return tuf::BPOLYE;
    default: return nullptr;
  }
}

}  // namespace

bool tuf_file_whole(const std::string& suite_name) {
  if (!text_open(suite_name)) return false;
  // The record set of a file without "VER", as the record loop starts.
  const double version = state().CMNTUFVER;
  state().CMNTUFVER = 0.0;
  bool known = false, binary_seen = false, set_open = false;
  const char* open_end = nullptr;  // the end word of the open block
  bool in_fill = false;
  std::string line;
  while (!binary_seen && read_line(line)) {
    binary_seen = binary(line);
    trim(line);
    if (line.empty() || line.find(tuf::kSkipMark) != std::string::npos) continue;
    if (open_end) {
      if (contains(line, open_end)) {
        open_end = nullptr;
        continue;
      }
      // A fill block also ends before a line that is no boundary.
      if (!in_fill || contains(line, "FILL_")) continue;
      open_end = nullptr;
    }
    const std::string keyword = record_keyword(line);
    const NameKind kind = GIVE_VAL(keyword);
    if (kind == K_OTHER) continue;
    known = true;
    if (kind == K_VER) {
      // The record set changes as the loop would change it. A version the
      // reader refuses ends its reading at that record (with its own
      // answer), so the file is looked at up to there: that line ended.
      std::string st = line;
      if (!VER_PUT(nullptr, st)) {
        const bool ended = line_ended();
        text_close();
        state().CMNTUFVER = version;
        take_bad_number();
        return !binary_seen && ended;
      }
    } else if (kind == K_SETS) {
      set_open = contains(line, tuf::SETS);
    } else if (const char* end = block_end(kind)) {
      open_end = end;
      in_fill = kind == K_FILLS;
    }
  }
  const bool ended = line_ended();
  text_close();
  state().CMNTUFVER = version;
  take_bad_number();
  return known && !binary_seen && ended && !open_end && !set_open;
}

}  // namespace cnvrtr::tufin

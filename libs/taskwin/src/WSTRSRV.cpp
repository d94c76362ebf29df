// Length-prefixed and zero-terminated texts, and the split of a file name
// into folder, name and extension. Lead bytes: 0x81-0x9F, 0xE0-0xFC.
#include <algorithm>
#include <cstring>
#include <string>

#include "taskwin/taskwin.h"
#include "conmods/twin.h"

namespace {

// Converts between length-prefixed and zero-terminated texts and cuts up texts and file names. The
// cutting functions work on std::string copies made by arg and store results through put, which
// ignores a null destination and keeps at most 255 bytes. Searches go through pos2, so the second
// byte of a double-byte character is not mistaken for a separator.
std::string arg(const uint8_t* p) { return std::string(TW_NS::text_arg(p, 255)); }

void put(uint8_t* p, std::string_view s) {
  if (p) qor::pstr_set(p, s.substr(0, std::min<size_t>(s.size(), 255)), 255);
}

// 0-based position of the first single byte `c`, or npos.
size_t pos2(std::string_view s, char c) { return qor::find_single(s, c, 0, qor::LeadSet::Cp932); }

void sep_pathname(const std::string& file, std::string& folder, std::string& name) {
  folder.clear();
  std::string rest = file;
  if (size_t p = pos2(rest, ':'); p != std::string::npos) {
    folder = rest.substr(0, p + 1);
    rest.erase(0, p + 1);
  }
  for (size_t p; (p = pos2(rest, '\\')) != std::string::npos;) {
    folder += rest.substr(0, p + 1);
    rest.erase(0, p + 1);
  }
  name = rest;
}

}  // namespace

extern "C" {

void _StringtoAsciiz(char* buffer256, const uint8_t* text255) {
  if (!buffer256) return;
  std::string_view t = TW_NS::text_arg(text255, 255);
  // Clearing all 256 bytes first leaves a terminator even behind a text of 255.
  std::memset(buffer256, 0, 256);
  std::memcpy(buffer256, t.data(), t.size());
}

void _AsciiztoString(uint8_t* text255, const char* z, int32_t limit) {
  if (!text255) return;
  text255[0] = 0;
  if (!z || limit < 0) return;
  limit = std::min(limit, 255);  // the text holds 255 bytes
  // The terminator may stand right after limit bytes, hence <=. With limit 3, ABC is taken, but
  // ABCD has no zero in reach and the text stays empty.
  for (int32_t i = 0; i <= limit; ++i)
    if (z[i] == '\0') {
      std::memcpy(text255 + 1, z, static_cast<size_t>(i));
      text255[0] = static_cast<uint8_t>(i);
      return;
    }
}

bool _IsZenkakuLeft(uint8_t c) { return qor::is_lead(c, qor::LeadSet::Cp932); }

int32_t _Pos2(const uint8_t* text255, uint8_t c) {
  size_t p = pos2(TW_NS::text_arg(text255, 255), static_cast<char>(c));
  // Positions count from 1, which frees 0 for not found.
  return p == std::string::npos ? 0 : static_cast<int32_t>(p + 1);
}

void CUTCOPY(uint8_t* piece255, uint8_t* text255, int32_t start, int32_t count) {
  std::string t = arg(text255);
  std::string piece;
  // A count past the end takes what is left: ABCDE with start 4 and count 9 leaves ABC and gives
  // DE.
  if (start >= 1 && count > 0 && static_cast<size_t>(start) <= t.size()) {
    piece = t.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
    t.erase(static_cast<size_t>(start - 1), piece.size());
  }
  put(text255, t);
  put(piece255, piece);
}

void _SEP_PATHNAME(const uint8_t* file255, uint8_t* folder255, uint8_t* name255) {
  std::string folder, name;
  sep_pathname(arg(file255), folder, name);
  put(folder255, folder);
  put(name255, name);
}

void _GET_PATHNAME(uint8_t* folder255, const uint8_t* file255) {
  std::string folder, name;
  sep_pathname(arg(file255), folder, name);
  put(folder255, folder);
}

void _GET_FILENAME(uint8_t* name255, const uint8_t* file255) {
  std::string folder, name;
  sep_pathname(arg(file255), folder, name);
  put(name255, name);
}

void _GET_FILEEXT(uint8_t* ext255, const uint8_t* file255) {
  std::string folder, name;
  sep_pathname(arg(file255), folder, name);
  // The first dot decides, so A.B.C has the extension B.C.
  size_t p = pos2(name, '.');
  put(ext255, p == std::string::npos ? std::string() : name.substr(p + 1));
}

}  // extern "C"

// The parameter file "d6288prn.txt" of the parcel-list run: one value a
// line (LF or CR LF): the parcel count, the font numbers of items 3, 4, 5
// and 6, one line that is skipped, then one parcel entity name a line.
//
// The reader takes nothing it cannot bound: at most kMaxFileBytes bytes, a
// count of 0 to kMaxParcels written as decimal digits, font numbers of 0 to
// 32767, names of at most 40 bytes, and at least as many name lines as the
// count (lines after them are ignored). A file that breaks a rule is
// refused whole with the reason; nothing of it is used.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cashfig1 {

inline constexpr size_t kMaxFileBytes = 1 << 20;
inline constexpr int32_t kMaxParcels = 9999;
inline constexpr size_t kMaxNameBytes = 40;

struct PrnFile {
  int32_t fonts[4] = {};  // items 3, 4, 5, 6
  std::vector<std::string> names;
};

enum class PrnError {
  None,
  TooLarge,
  BadCount,
  BadFont,
  Short,
  LongName,
};

// Reads the file's bytes; `out` is set only when the file is sound.
PrnError parse_prn(std::string_view bytes, PrnFile& out);

}  // namespace cashfig1

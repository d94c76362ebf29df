// The cadastral list tables on any bytes: land-number texts ordered (the
// order must be a strict weak one and never split a two-byte character),
// filed in and read back from the entry buffer, a selection sheet's
// entries, and boundary pieces joined into rings with their areas.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cadlist/boundary_area.h"
#include "cadlist/entry_buffer.h"
#include "cadlist/selection.h"
#include "cadlist/soartap.h"
#include "cadlist/split_sum.h"

namespace {

// Texts: the input split at every 0x00 byte.
std::vector<std::string> texts(std::string_view in) {
  std::vector<std::string> out;
  size_t from = 0;
  while (from <= in.size() && out.size() < 64) {
    size_t end = in.find('\0', from);
    if (end == std::string_view::npos) end = in.size();
    out.emplace_back(in.substr(from, end - from));
    from = end + 1;
  }
  return out;
}

void order(const std::vector<std::string>& t) {
  for (const std::string& a : t) {
    if (cadlist::SORT_EX(a, a) != 0) __builtin_trap();
    for (const std::string& b : t) {
      const int ab = cadlist::SORT_EX(a, b), ba = cadlist::SORT_EX(b, a);
      if (ab != -ba || (ab == 0 && a != b)) __builtin_trap();
    }
    (void)cadlist::STR_INT(a);
    (void)cadlist::SEARCH_DIGIT(a);
    (void)cadlist::SEARCH_NONDIGIT(a);
    std::string c = a;
    cadlist::CUT_FLN(c);
    cadlist::CUT_FLN_0(c);
  }
  std::vector<std::string> sorted = t;
  std::sort(sorted.begin(), sorted.end(),
            [](const std::string& a, const std::string& b) { return cadlist::SORT_EX(a, b) < 0; });
}

void entries(const std::vector<std::string>& t) {
  cadlist::BUFF_MEN_INIT();
  int32_t i = 0;
  for (const std::string& s : t) cadlist::BUFF_MEN_ADD(i, i * 7, s, i * 1.5), ++i;
  for (int32_t n = 0; n <= cadlist::BUFF_MEN_CNT() + 1; ++n) {
    int32_t d = 0, p = 0;
    std::string land;
    double area = 0;
    if (cadlist::BUFF_MEN_GET(n, &d, &p, &land, &area) && land.size() > 16) __builtin_trap();
  }
  cadlist::BUFF_MEN_FINI();
}

void selection(const uint8_t* data, size_t size) {
  cadlist::Selection sel = cadlist::empty_selection();
  std::memcpy(sel.data(), data, std::min(size, sizeof sel));
  int16_t first = 0;
  const int16_t max = cadlist::GET_MAX(sel, &first);
  if (max < 0 || max > cadlist::kSelEntries) __builtin_trap();
  std::vector<cadlist::SEL_ENTRY> list;
  (void)cadlist::GET_CKU_RTN(sel, &list);
}

// Pieces: per piece a byte of point count (0-15), two bytes of end point
// numbers, then the points' coordinates as small integers.
void rings(const uint8_t* data, size_t size) {
  std::vector<cadlist::BoundaryPiece> pieces;
  size_t at = 0;
  while (at + 3 <= size && pieces.size() < 200) {
    cadlist::BoundaryPiece p;
    const size_t n = data[at] % 16;
    p.first = data[at + 1] % 8;
    p.last = data[at + 2] % 8;
    at += 3;
    for (size_t k = 0; k < n && at + 2 <= size; ++k, at += 2)
      p.points.push_back({double(int8_t(data[at])), double(int8_t(data[at + 1]))});
    pieces.push_back(std::move(p));
  }
  for (const cadlist::Ring& r : cadlist::JOIN_RINGS(pieces)) {
    if (r.points.size() > size_t(cadlist::kRingPoints) && !r.too_many) __builtin_trap();
    (void)cadlist::KAKU_ALL_MEN(r.points, 3);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t mode = data[0] % 3;
  ++data, --size;
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  switch (mode) {
    case 0: {
      const std::vector<std::string> t = texts(in);
      order(t);
      entries(t);
      break;
    }
    case 1: selection(data, size); break;
    default: rings(data, size); break;
  }
  return 0;
}

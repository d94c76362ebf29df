// String helpers of the editor's screens and triangle texts.
#include <algorithm>
#include <string>

#include "qcore/text.h"
#include "svtxedit.h"

namespace svtx {

namespace {

constexpr size_t kMax = 80;

std::string get(const uint8_t* s) { return std::string(qor::pstr_view(s)); }
void put(uint8_t* s, const std::string& v) { qor::pstr_set(s, v, kMax); }
// Clamping keeps every width within the 80-byte field: -5 gives 0 and 200 gives 80.
size_t width(int32_t n) { return static_cast<size_t>(std::clamp<int32_t>(n, 0, kMax)); }

}  // namespace

bool ZENKAKU(uint8_t byte) { return qor::is_lead(byte); }

void STRIM(uint8_t* s) {
  std::string v = get(s);
  v.erase(std::remove(v.begin(), v.end(), ' '), v.end());
  put(s, v);
}

void STR_CUT(int32_t n, uint8_t* s) {
  const size_t w = width(n);
  std::string v = get(s);
  if (v.size() < w) v.append(w - v.size(), ' ');
  // A two-byte character lying across the cut is dropped whole, and the append below fills its
  // place: width 3 on two such characters keeps 2 bytes and adds one space.
  v.resize(qor::safe_cut(v, w));
  v.append(w - v.size(), ' ');
  put(s, v);
}

void STR_FOM(int32_t n, uint8_t* s) {
  const size_t w = width(n);
  std::string v = get(s);
  // A longer text must leave here, because w - v.size() is unsigned and would wrap.
  if (v.size() > w) {
    STR_CUT(n, s);
    return;
  }
  v.append(w - v.size(), ' ');
  put(s, v);
}

}  // namespace svtx

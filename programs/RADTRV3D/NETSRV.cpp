// The net-point list: numbers of the points that an arrow of a group
// figure refers to (the set-ups of traverse nets and routes already made),
// collected once per run.
#include <cstring>
#include <unordered_set>
#include <vector>

#include "framework/framework.h"
#include "radtrv3d.h"
#include "y4appkit/figures.h"
#include "y4edbdll/records.h"
#include "y4fdbman/y4fdbman.h"

namespace rad3 {

namespace {

// Builds a set of point numbers from the database and answers whether a number is in it.
// NET_SRV_STT empties the set and fills it by way of NET_REC_MAKE, which walks the matching
// elements and hands each to NET_REC_PUT. It must run before NET_SRV_SEK can find anything, and
// NET_SRV_END drops the set. The state is global to the file, so there is one list at a time.
constexpr size_t kCapacity = 8000;
std::unordered_set<int32_t> g_numbers;
bool g_full_told = false;

uint8_t* fdb() { return EDB + 512; }

// The element at the current position, read; false when there is none.
bool current(EREC* r) {
  int32_t id = 0;
  if (E_RTN(EDB, &id) != 0) return false;
  E_GET(EDB, reinterpret_cast<uint8_t*>(r));
  return true;
}

void add_number(int32_t n) {
  // Looked up before the size test, so a number already held does not raise the full flag.
  if (g_numbers.count(n) != 0) return;
  if (g_numbers.size() >= kCapacity) {
    g_full_told = true;  // further numbers are not kept
    return;
  }
  g_numbers.insert(n);
}

void NET_REC_PUT(int32_t element_id) {
  E_POS(EDB, element_id);
  EREC set{};
  if (!current(&set)) return;
  int32_t members = 0;
  FDB_SETREP_S(fdb(), set.FIP, &members);
  std::vector<std::pair<int32_t, int32_t>> list;  // (code, member)
  for (int32_t i = 0; i < members; ++i) {
    int32_t code = 0;
    const int32_t member = FDB_SETREP_M(fdb(), &code);
    if (FDB_RTN(fdb()) != 0) break;
    list.emplace_back(code, member);
  }
  for (auto [code, member] : list) {
    if (code != 51) continue;
    ARW_REC a{};
    FDB_ARWREP(fdb(), member, &a);
    if (FDB_RTN(fdb()) != 0) continue;
    const int32_t ref = qor::ld_i32(a.bytes + 5);
    // The sign picks the way to the element: a reference of -120 positions at element 120.
    if (ref > 0)
      E_FSEEK(EDB, 1, ref);
    else
      E_POS(EDB, -ref);
    EREC r{};
    if (!current(&r)) continue;
    const std::string_view name(reinterpret_cast<const char*>(r.ENM + 1),
                                r.ENM[0] > 40 ? 40 : r.ENM[0]);
    if (name.find('#') == std::string_view::npos) continue;
    uint8_t digits[6] = {};
    // Takes the second to sixth characters, wherever the '#' stands: "#0012A" gives "0012A" and so
    // 12. The '#' found above means the name is not empty, so substr cannot throw.
    const std::string_view part = name.substr(1, 5);
    digits[0] = uint8_t(part.size());
    std::memcpy(digits + 1, part.data(), part.size());
    add_number(STRINT(digits));
  }
}

void NET_REC_MAKE() {
  uint8_t key[54] = {};
  key[2] = 41;
  int32_t last = 0;
  do {
    int16_t count = 0;
    int32_t ids[100] = {};
    E_KIND_LIST(EDB, key, last, &count, ids);
    // The last id of a block is where the next request goes on; an empty block sets 0 and ends the
    // loop.
    last = count > 0 ? ids[count - 1] : 0;
    for (int i = 0; i < count; ++i) NET_REC_PUT(ids[i]);
  } while (last != 0);
}

}  // namespace

// Reads a text whose first byte is its length. Other characters are skipped and each minus flips
// the sign: "1-2" gives -12, and an empty text gives 0.
int32_t STRINT(const uint8_t* text) {
  int32_t value = 0, sign = 1;
  for (int i = 1; i <= text[0]; ++i) {
    const uint8_t ch = text[i];
    if (ch >= '0' && ch <= '9')
      value = value * 10 + (ch - '0');
    else if (ch == '-')
      sign = -sign;
  }
  return value * sign;
}

void NET_SRV_STT() {
  g_numbers.clear();
  g_numbers.reserve(kCapacity);
  g_full_told = false;
  NET_REC_MAKE();
}

bool NET_SRV_SEK(int32_t number) { return g_numbers.count(number) != 0; }

bool NET_SRV_FULL() { return g_full_told; }

// Swapping with an empty set also gives up the buckets, which clear would keep.
void NET_SRV_END() { std::unordered_set<int32_t>().swap(g_numbers); }

}  // namespace rad3

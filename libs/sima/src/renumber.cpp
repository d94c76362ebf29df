// Renumbering table (module SFT_MEM).
#include "sima/renumber.h"

#include <array>

#include "sima/messages.h"

namespace sima {

namespace {
// Holds one process-wide table of number ranges and moves a record's number by the first range
// that fits its kind. Only entries 1 to count take part in the lookup. Clearing resets just the
// count, while init and fini also blank the entries and re-arm the one-time message.
struct Table {
  std::array<SFT_ENTRY, kSftCapacity> entries{};
  int32_t count = 0;
  bool message = true;
};
Table g;
}  // namespace

void SFT_MEM_INIT() { g = Table{}; }
void SFT_MEM_FINI() { g = Table{}; }
void GET_SFT_MEM_CNT(int32_t& count) { count = g.count; }

void REP_SFT_MEM(int32_t n, SFT_ENTRY& entry) {
  entry = n >= 1 && n <= kSftCapacity ? g.entries[n - 1] : SFT_ENTRY{};
}

// Leaves the count alone, so an entry set above it stays out of the lookup.
void DEF_SFT_MEM(int32_t n, const SFT_ENTRY& entry) {
  if (n >= 1 && n <= kSftCapacity) g.entries[n - 1] = entry;
}

void ADD_SFT_MEM(const SFT_ENTRY& entry, int32_t& count) {
  if (g.count < kSftCapacity) g.entries[g.count++] = entry;
  count = g.count;
}

void DEL_SFT_MEM(int32_t n) {
  if (n < 1 || n > g.count) return;
  for (int32_t i = n; i < g.count; ++i) g.entries[i - 1] = g.entries[i];
  --g.count;
}

void CLR_SFT_MEM() { g.count = 0; }

int16_t KIND_CONVERT(int32_t record_kind) {
  switch (record_kind) {
    case 1: return 1;
    case 4: return 2;
    case 3: return 3;
    default: return 0;
  }
}

void SFT_NUMBER(int32_t record_kind, int32_t number, int32_t& new_number) {
  new_number = number;
  if (g.count == 0) return;
  int16_t kind = KIND_CONVERT(record_kind);
  for (int32_t i = 0; i < g.count; ++i) {
    const auto& e = g.entries[i];
    if (e.kind == kind && e.first <= number && number <= e.last) {
      // With first 10, last 20 and new_first 110, number 15 becomes 115.
      new_number = static_cast<int32_t>(int64_t{number} - e.first + e.new_first);
      break;
    }
  }
  // Past 99999 the old number is kept; the message shows once until the next init or fini.
  if (new_number > 99999) {
    new_number = number;
    if (g.message) {
      g.message = false;
      show_message({"Ｎｏが\"99999\"を越えましたので、Ｎｏの付け替えは行ないません"});
    }
  }
}

}  // namespace sima

// The calculation conditions as the library reads them: a page is selected
// and its items are copied out. Until the condition server runs in the
// host, the pages hold the defaults of a new site (docs/y4appkit-console.md):
// coordinates rounded half up to 3 decimals, angles to whole seconds,
// distances to 3 decimals, areas to 2 decimals.
#include <cstring>

#include "y4appkit/console.h"

namespace {

struct Item {
  int32_t page, item;
  uint8_t bytes[3];
};

// Coordinate items: switch (1 rounding), digits, method (1 half up);
// the others: digits, method.
constexpr Item kDefaults[] = {
    {0, 1, {1, 3, 1}}, {0, 2, {4, 1, 0}}, {0, 3, {3, 1, 0}},
    {3, 2, {1, 3, 1}}, {3, 9, {2, 1, 0}}, {3, 10, {2, 1, 0}}, {3, 11, {2, 1, 0}},
};

int32_t g_page = 0;

}  // namespace

extern "C" {

void STT_JKN_WND(int32_t page) { g_page = page; }

void RCL_JKN_DATA(int32_t item, void* buffer, int32_t length) {
  if (!buffer || length <= 0) return;
  auto* out = static_cast<uint8_t*>(buffer);
  std::memset(out, 0, size_t(length));
  for (const Item& d : kDefaults) {
    if (d.page != g_page || d.item != item) continue;
    std::memcpy(out, d.bytes, size_t(length < 3 ? length : 3));
    return;
  }
}

void END_JKN_WND(void) {}

}  // extern "C"

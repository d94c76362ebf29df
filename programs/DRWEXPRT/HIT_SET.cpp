// Hit boxes in groups: a list of boxes gathered in pages of 20 entries and
// handed to the console in one call per page.
#include <vector>

#include "display.h"

namespace drwexprt {
namespace {

constexpr size_t kPageEntries = 20;
std::vector<std::vector<ConHitEntry>> g_pages;

}  // namespace

void HIT_FUNC_ARRAY_INIT(int16_t* groups, int32_t count, CCB* ccb) {
  for (int32_t i = 0; i < count; ++i) {
    GET_HITBOX_ID(ccb, &groups[i]);
    HIT_BOX_AWAKE(ccb, groups[i]);
  }
}

void STT_HIT_FUNC_ARRAY() { g_pages.clear(); }

void SET_HIT_FUNC_ARRAY(CCB* /*ccb*/, int16_t group, int32_t row, int32_t column, int32_t width,
                        int32_t code) {
  if (g_pages.empty() || g_pages.back().size() == kPageEntries) {
    g_pages.emplace_back();
    g_pages.back().reserve(kPageEntries);
  }
  g_pages.back().push_back(ConHitEntry{group, int16_t(row), int16_t(column), int16_t(row),
                                       int16_t(column + width), int16_t(code)});
}

void END_HIT_FUNC_ARRAY(CCB* ccb) {
  for (const auto& page : g_pages) {
    CON_SET_HITLIST_ARRAY(ccb, int32_t(page.size()), page.data());
  }
  g_pages.clear();
}

}  // namespace drwexprt

/*
 * Turns the fixed selection array into a list, with the second empty entry as its end mark.
 */
#include "cadlist/selection.h"

namespace cadlist {

Selection empty_selection() {
  Selection s;
  for (auto& e : s) {
    e.kind = kSelEmpty;
    e.code = 0;
  }
  return s;
}

int16_t GET_MAX(const Selection& entries, int16_t* first) {
  *first = 0;
  // With entries 3 and 5 empty, first is 3 and the result 4, so GET_CKU_RTN takes 1, 2 and 4.
  for (int i = 1; i <= kSelEntries; ++i) {
    if (entries[size_t(i - 1)].kind != kSelEmpty) continue;
    if (*first == 0) {
      *first = int16_t(i);
    } else {
      return int16_t(i - 1);
    }
  }
  return 0;
}

bool GET_CKU_RTN(const Selection& entries, std::vector<SEL_ENTRY>* list) {
  list->clear();
  int16_t first = 0;
  const int16_t m = GET_MAX(entries, &first);
  for (int i = 1; i <= m; ++i)
    if (i != first) list->push_back(entries[size_t(i - 1)]);
  // A result of 1 means entries 1 and 2 are both empty.
  return m > 1;
}

}  // namespace cadlist

// The offered sort items (SORT_ITEM_TABLE) and the chosen sort keys
// (SORT_KEY_TABLE) of module SORT_TBL.
#include <algorithm>

#include "sort_module.h"
#include "y4listct/form.h"

namespace y4listct {
namespace {

struct SortItem {
  int16_t item;
  int16_t kind;
};
struct SortKey {
  int16_t item;
  int16_t kind;
  bool ascending;
};

struct Tables {
  int32_t item_count = 0;
  SortItem items[kSortEntries]{};
  int32_t key_count = 0;
  SortKey keys[kSortEntries]{};
};

Tables& tables() {
  static Tables t;
  return t;
}

}  // namespace

void SORT_TBL_STT(const FORM_TABLE* form) {
  Tables& t = tables();
  t.item_count = 0;
  t.key_count = 0;
  const int32_t count = std::min<int32_t>(FORM_MAX_GET(form), kFormItems);
  for (int32_t i = 1; i <= count; ++i) {
    const char kind = form->items[i - 1].kind;
    if (kind == 'P' || kind == 'F') {
      KOU_TBL_ADD(int16_t(i), SORT_BY_NUMBER);
      KOU_TBL_ADD(int16_t(i), SORT_BY_NAME);
    } else {
      KOU_TBL_ADD(int16_t(i), SORT_BY_VALUE);
    }
  }
}

void SORT_TBL_END() {
  tables().item_count = 0;
  tables().key_count = 0;
}

int32_t SORT_TBL_MAX_GET() { return tables().key_count; }

void SORT_TBL_ADD(int16_t item, int16_t kind) {
  Tables& t = tables();
  if (t.key_count < kSortEntries) t.keys[t.key_count++] = {item, kind, true};
}

void SORT_TBL_GET(int32_t i, int16_t* item, int16_t* kind, bool* ascending) {
  const Tables& t = tables();
  if (i < 1 || i > t.key_count) return;
  *item = t.keys[i - 1].item;
  *kind = t.keys[i - 1].kind;
  *ascending = t.keys[i - 1].ascending;
}

bool SORT_TBL_EXIST(int16_t item, int16_t kind) {
  const Tables& t = tables();
  return std::any_of(t.keys, t.keys + t.key_count,
                     [&](const SortKey& k) { return k.item == item && k.kind == kind; });
}

void SORT_TBL_DEL(int32_t i) {
  Tables& t = tables();
  if (i < 1 || i > t.key_count) return;
  std::copy(t.keys + i, t.keys + t.key_count, t.keys + i - 1);
  --t.key_count;
}

bool SORT_TBL_SYOKO_CHG(int32_t i, bool ascending) {
  Tables& t = tables();
  if (i < 1 || i > t.key_count || t.keys[i - 1].ascending == ascending) return false;
  t.keys[i - 1].ascending = ascending;
  return true;
}

int32_t KOU_TBL_MAX_GET() { return tables().item_count; }

void KOU_TBL_ADD(int16_t item, int16_t kind) {
  Tables& t = tables();
  if (t.item_count < kSortEntries) t.items[t.item_count++] = {item, kind};
}

void KOU_TBL_GET(int32_t i, int16_t* item, int16_t* kind) {
  const Tables& t = tables();
  if (i < 1 || i > t.item_count) return;
  *item = t.items[i - 1].item;
  *kind = t.items[i - 1].kind;
}

void KOU_TBL_DEL(int32_t i) {
  Tables& t = tables();
  if (i < 1 || i > t.item_count) return;
  std::copy(t.items + i, t.items + t.item_count, t.items + i - 1);
  --t.item_count;
}

void KOU_TBL_FUKKI(int32_t /*index*/, int16_t item, int16_t kind) {
  Tables& t = tables();
  if (t.item_count >= kSortEntries) return;
  const SortItem* at = std::find_if(t.items, t.items + t.item_count, [&](const SortItem& e) {
    return e.item > item || (e.item == item && e.kind > kind);
  });
  const int32_t k = int32_t(at - t.items);
  std::copy_backward(t.items + k, t.items + t.item_count, t.items + t.item_count + 1);
  t.items[k] = {item, kind};
  ++t.item_count;
}

}  // namespace y4listct

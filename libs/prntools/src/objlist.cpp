// Object lists: one header, an offset and a length table, one data buffer,
// all grown in steps. Only lists made here and not yet destroyed are valid;
// any other pointer is refused without being read.
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "objlist_peek.h"
#include "prntools/prntools.h"

struct TqdObjList {
  uint32_t signature;
  int32_t index_step, data_step;
  int32_t index_capacity, count;
  int32_t* offsets;
  int32_t* lengths;
  uint8_t* data;
  int32_t data_capacity, free_bytes, used;
};

namespace {

constexpr uint32_t kSignature = 0x11111112;
constexpr int64_t kMaxBytes = 0x7FFFFFFF;

std::unordered_set<const TqdObjList*>& live() {
  static std::unordered_set<const TqdObjList*> s;
  return s;
}

bool valid(const TqdObjList* l) {
  return l != nullptr && live().count(l) != 0 && l->signature == kSignature;
}

bool init_tables(TqdObjList* l) {
  auto* off = static_cast<int32_t*>(std::calloc(static_cast<size_t>(l->index_step), 4));
  auto* len = static_cast<int32_t*>(std::calloc(static_cast<size_t>(l->index_step), 4));
  auto* data = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(l->data_step), 1));
  if (!off || !len || !data) {
    std::free(off);
    std::free(len);
    std::free(data);
    return false;
  }
  l->offsets = off;
  l->lengths = len;
  l->data = data;
  l->index_capacity = l->index_step;
  l->count = 0;
  l->data_capacity = l->data_step;
  l->free_bytes = l->data_step;
  l->used = 0;
  return true;
}

void free_tables(TqdObjList* l) {
  std::free(l->offsets);
  std::free(l->lengths);
  std::free(l->data);
  l->offsets = l->lengths = nullptr;
  l->data = nullptr;
}

template <typename T>
T* grow(T* p, int64_t old_n, int64_t new_n) {
  auto* q = static_cast<T*>(std::realloc(p, static_cast<size_t>(new_n) * sizeof(T)));
  if (q) std::memset(q + old_n, 0, static_cast<size_t>(new_n - old_n) * sizeof(T));
  return q;
}

}  // namespace

extern "C" {

TqdObjList* ObjList_Create(int32_t index_step, int32_t data_step) {
  auto* l = static_cast<TqdObjList*>(std::calloc(1, sizeof(TqdObjList)));
  if (!l) return nullptr;
  l->signature = kSignature;
  l->index_step = index_step > 0 ? index_step : 1024;
  l->data_step = data_step > 0 ? data_step : 4096;
  if (!init_tables(l)) {
    std::free(l);
    return nullptr;
  }
  live().insert(l);
  return l;
}

int32_t ObjList_Append(TqdObjList* l, const void* item, int32_t length) {
  if (!valid(l)) return -9582;
  if (length < 0) return -9583;
  if (l->count >= l->index_capacity) {
    int64_t n = static_cast<int64_t>(l->index_step) * (l->count / l->index_step + 1);
    if (n > kMaxBytes / 4) return -9801;
    auto* off = grow(l->offsets, l->index_capacity, n);
    if (!off) return -9801;
    l->offsets = off;
    auto* len = grow(l->lengths, l->index_capacity, n);
    if (!len) return -9801;
    l->lengths = len;
    l->index_capacity = static_cast<int32_t>(n);
  }
  if (length > l->free_bytes) {
    int64_t more = static_cast<int64_t>(l->data_step) * ((length - l->free_bytes) / l->data_step + 1);
    int64_t n = static_cast<int64_t>(l->data_capacity) + more;
    if (n > kMaxBytes) return -9583;
    auto* data = grow(l->data, l->data_capacity, n);
    if (!data) return -9583;
    l->data = data;
    l->data_capacity = static_cast<int32_t>(n);
    l->free_bytes = static_cast<int32_t>(n - l->used);
  }
  int32_t at = l->used;
  l->offsets[l->count] = at;
  l->used += length;
  l->free_bytes = l->data_capacity - l->used;
  if (length > 0) {
    if (item)
      std::memcpy(l->data + at, item, static_cast<size_t>(length));
    else
      std::memset(l->data + at, 0, static_cast<size_t>(length));
  }
  l->lengths[l->count] = length;
  ++l->count;
  return 0;
}

int32_t ObjList_Count(const TqdObjList* l) { return valid(l) ? l->count : 0; }

int32_t ObjList_Get(const TqdObjList* l, int32_t index, void* out, int32_t* out_length) {
  if (!valid(l)) return -9584;
  if (index < 1 || index > l->count) return -9585;
  int32_t len = l->lengths[index - 1];
  if (out && len > 0) std::memcpy(out, l->data + l->offsets[index - 1], static_cast<size_t>(len));
  if (out_length) *out_length = len;
  return 0;
}

int32_t ObjList_Data(const TqdObjList* l, const uint8_t** data, int32_t* used) {
  if (!valid(l)) return -9802;
  if (data) *data = l->data;
  if (used) *used = l->used;
  return 0;
}

int32_t ObjList_Reset(TqdObjList* l) {
  if (!valid(l)) return -9808;
  free_tables(l);
  if (!init_tables(l)) {
    l->index_capacity = l->count = l->data_capacity = l->free_bytes = l->used = 0;
    return -9809;
  }
  return 0;
}

int32_t ObjList_Destroy(TqdObjList* l) {
  if (!valid(l)) return -9582;
  live().erase(l);
  free_tables(l);
  l->signature = 0;
  std::free(l);
  return 0;
}

}

namespace prntools {
int32_t objlist_index_capacity(const TqdObjList* l) { return valid(l) ? l->index_capacity : 0; }
int32_t objlist_data_capacity(const TqdObjList* l) { return valid(l) ? l->data_capacity : 0; }
}  // namespace prntools

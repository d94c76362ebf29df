// The pick buffer of the kind screens: the ids as put, in put blocks, and
// the primitives to change (a set replaced by its members). Items past the
// first 1,000 of each list lie in the heap storage.
#include <unordered_set>

#include "heap_mem.h"
#include "qcore/record.h"
#include "target.h"
#include "y4cad_de/atrsel.h"
#include "y4cadutl/y4cadutl.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using namespace attrchng;

// List 1: the ids as put; list 2: the primitives to change.
struct List {
  int32_t fixed[kPickBufferFixed] = {};
  int32_t count = 0;
  int32_t array = 1;  // heap array of the overflow
};

List put_list{{}, 0, 1};
List prim_list{{}, 0, 2};
std::unordered_set<int32_t> held;  // ids in either list
struct Block {
  int32_t first;
  int32_t count;
};
Block blocks[kPutBlockMax];
int32_t block_count = 0;
bool block_open = false;
bool overflow = false;

bool append(List& list, int32_t id, bool area) {
  if (list.count >= kPickBufferMax) return false;
  const int32_t index = list.count + 1;
  if (index <= kPickBufferFixed) {
    list.fixed[index - 1] = id;
  } else {
    if (!HEAP_MEM_READY()) HEAP_MEM_ALLOC();
    uint8_t item[kHeapItemBytes];
    qor::st_i32(item, id);
    item[4] = area ? 1 : 0;
    HEAP_MEM_PUT(list.array, index - kPickBufferFixed, item);
  }
  list.count = index;
  return true;
}

int32_t item_of(const List& list, int32_t index) {
  if (index < 1 || index > list.count) return -1;
  if (index <= kPickBufferFixed) return list.fixed[index - 1];
  uint8_t item[kHeapItemBytes];
  HEAP_MEM_GET(list.array, index - kPickBufferFixed, item);
  return qor::ld_i32(item);
}

int16_t kind_of(uint8_t* dbcb, int32_t pid) {
  int16_t length = 0, kind = 0, layer = 0, vfno = 0;
  uint8_t deleted = 0, written = 0;
  REP_PRM_STATUS(dbcb, pid, &length, &deleted, &written, &kind, &layer, &vfno);
  return kind;
}

bool full() { return put_list.count >= kPickBufferMax || prim_list.count >= kPickBufferMax; }

}  // namespace

extern "C" {

void PRMID_BUFF_INIT(void) {
  put_list.count = 0;
  prim_list.count = 0;
  held.clear();
  block_count = 0;
  block_open = false;
  overflow = false;
}

void PRMID_BUFF_START(void) {
  if (block_count >= kPutBlockMax) return;
  blocks[block_count] = {put_list.count + 1, 0};
  ++block_count;
  block_open = true;
}

void PRMID_BUFF_PUT(uint8_t* dbcb, bool area, int32_t pid, bool* done) {
  *done = false;
  if (pid < 0 || held.count(pid)) return;
  if (full()) {
    overflow = true;
    return;
  }
  held.insert(pid);
  append(put_list, pid, area);
  if (kind_of(dbcb, pid) != 13) {
    append(prim_list, pid, area);
    *done = true;
    return;
  }
  // A set: its members that pass the object selection, each once.
  int32_t member = pid;
  bool more = CADUTLSETPRIMREPORT(dbcb, 1, &member);
  while (more && member >= 0) {
    if (!held.count(member)) {
      bool accepted = false;
      ATRSEL_CHECK(dbcb, member, &accepted);
      if (accepted) {
        if (full()) {
          overflow = true;
          break;
        }
        held.insert(member);
        append(prim_list, member, area);
        *done = true;
      }
    }
    more = CADUTLSETPRIMREPORT(dbcb, 0, &member);
  }
}

void PRMID_BUFF_END(void) {
  if (!block_open || block_count == 0) return;
  Block& b = blocks[block_count - 1];
  b.count = put_list.count - b.first + 1;
  block_open = false;
}

int32_t PRMID_BUFF_CNT(void) { return prim_list.count; }
int32_t PRMID_BUFF_GET(int32_t index) { return item_of(prim_list, index); }
int32_t PRMID_PUT_CNT(void) { return put_list.count; }
int32_t PRMID_PUT_GET(int32_t index) { return item_of(put_list, index); }
int32_t PRMID_BLOCK_CNT(void) { return block_count; }
bool PRMID_BUFF_OVERFLOW(void) { return overflow; }

void PRMID_BUFF_HEAP_START(void) {
  HEAP_MEM_ALLOC();
  PRMID_BUFF_INIT();
}

void PRMID_BUFF_HEAP_END(void) {
  PRMID_BUFF_INIT();
  HEAP_MEM_FREE();
}

}  // extern "C"

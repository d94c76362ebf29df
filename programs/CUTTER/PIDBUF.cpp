// The selection buffer (module PIDBUF): groups of selected elements, the
// data list in pick order and the element list the cut reads.
#include <memory>

#include "pidbuf.h"
#include "y4cad_de/atrsel.h"
#include "y4dbcal/view.h"

namespace cutter {

namespace {

// One list: the fixed array and the overflow blocks, allocated together
// on the first item past the fixed array.
struct PidList {
  PidItem fixed[PID_FIXED_NO];
  std::unique_ptr<PidItem[]> blocks[PID_BLOCKS];

  void release() {
    for (auto& b : blocks) b.reset();
  }
  PidItem* at(int index) {
    const PidPlace p = PRIM_HEAP_MEM_ADDR(index);
    if (p.block < 0) return nullptr;
    if (p.block == 0) return &fixed[p.slot - 1];
    if (!blocks[0])
      for (auto& b : blocks) b = std::make_unique<PidItem[]>(PID_BLOCK_NO);
    return &blocks[p.block - 1][p.slot - 1];
  }
  bool allocated() const { return blocks[0] != nullptr; }
};

struct Group {
  int16_t first;   // first position in the data list
  int16_t count;   // data items
  int16_t end_cnt; // element count at the group's end
};

struct Mark {
  bool area;
  double x0, y0, x1, y1;
};

PidList g_data;  // PIDDATB
PidList g_sort;  // PIDSOTB
Group g_index[PID_GROUP_MAX];
Mark g_marks[PID_GROUP_MAX];
int g_idxp = 0;  // groups
int g_datp = 0;  // data items
int g_sotp = 0;  // elements, the open group included
int g_chkp = 0;  // elements up to the last closed group
bool g_attrib_flg = false;

// Elements from..to of the element list highlighted (on) or back in their
// own colours; removed ones (-1) are left out.
void highlight(uint8_t* dbcb, int from, int to, bool on) {
  ID_DIRECT_BDSP_STT(dbcb, on ? 1 : 0);
  for (int i = from; i <= to; ++i) {
    const PidItem* it = g_sort.at(i);
    if (it && it->pid != -1) ID_DIRECT_BDSP(dbcb, it->pid);
  }
  ID_DIRECT_BDSP_END(dbcb);
}

}  // namespace

PidPlace PRIM_HEAP_MEM_ADDR(int index) {
  if (index < 1 || index > PID_MAX_NO) return {-1, 0};
  if (index <= PID_FIXED_NO) return {0, index};
  const int n = index - PID_FIXED_NO;
  const int block = (n - 1) / PID_BLOCK_NO + 1;
  return {block, n - (block - 1) * PID_BLOCK_NO};
}

bool PRIM_HEAP_MEM_USED() { return g_data.allocated() || g_sort.allocated(); }

void HEAP_MEMEORY_FLG() {
  g_data.release();
  g_sort.release();
}

void PRMID_BUFF_INIT() {
  g_data.release();
  g_sort.release();
  g_idxp = g_datp = g_sotp = g_chkp = 0;
}

void PRMID_BUFF_START(uint8_t* dbcb, bool* ok) {
  ID_DIRECT_BDSP_STT(dbcb, 1);
  g_attrib_flg = false;
  *ok = g_idxp + 1 <= PID_GROUP_MAX;
  if (!*ok) return;
  ++g_idxp;
  g_index[g_idxp - 1] = {static_cast<int16_t>(g_datp + 1), 0, static_cast<int16_t>(g_sotp)};
  g_marks[g_idxp - 1] = {};
}

void PRMID_BUFF_PUT(uint8_t* dbcb, uint8_t flag, int32_t pid, bool* room) {
  *room = true;
  const bool is_new = !PRMID_BUFF_CHECK(pid);
  bool accepted = false;
  ATRSEL_CHECK(dbcb, pid, &accepted);
  if (is_new && !accepted) g_attrib_flg = true;
  if (!is_new || !accepted) return;
  if (g_sotp + 1 > PID_MAX_NO || g_datp + 1 > PID_MAX_NO) {
    *room = false;
    return;
  }
  ++g_sotp;
  *g_sort.at(g_sotp) = {pid, flag};
  ID_DIRECT_BDSP(dbcb, pid);
  ++g_datp;
  *g_data.at(g_datp) = {pid, flag};
}

void PRMID_BUFF_END(uint8_t* dbcb) {
  ID_DIRECT_BDSP_END(dbcb);
  if (g_idxp == 0) return;
  Group& g = g_index[g_idxp - 1];
  g.count = static_cast<int16_t>(g_datp - g.first + 1);
  g.end_cnt = static_cast<int16_t>(g_sotp);
  g_chkp = g_sotp;
}

void PRMID_BUFF_BACKSKIP(uint8_t* dbcb) {
  if (g_idxp == 0) return;
  VO_RECT_DISPLAY(dbcb, g_idxp, false);
  const int previous = g_idxp == 1 ? 0 : g_index[g_idxp - 2].end_cnt;
  highlight(dbcb, previous + 1, g_sotp, false);
  --g_idxp;
  g_datp = g_idxp == 0 ? 0 : g_index[g_idxp - 1].first + g_index[g_idxp - 1].count - 1;
  g_sotp = g_chkp = previous;
}

void PRMID_BUFF_REMOVE(uint8_t* dbcb, int32_t pid) {
  ID_DIRECT_BDSP_STT(dbcb, 0);
  for (int i = 1; i <= g_sotp; ++i) {
    PidItem* it = g_sort.at(i);
    if (it->pid != pid) continue;
    *it = {-1, 0};
    ID_DIRECT_BDSP(dbcb, pid);
    break;
  }
  ID_DIRECT_BDSP_END(dbcb);
}

bool PRMID_BUFF_CHECK(int32_t pid) {
  for (int i = 1; i <= g_chkp; ++i)
    if (g_sort.at(i)->pid == pid) return true;
  return false;
}

int16_t PRMID_BUFF_CNT() { return static_cast<int16_t>(g_sotp); }
int16_t PRMID_INDEX_CNT() { return static_cast<int16_t>(g_idxp); }

void PRMID_BUFF_GET(int index, uint8_t* flag, int32_t* pid, bool* found) {
  *found = index >= 1 && index <= g_sotp;
  if (!*found) return;
  const PidItem* it = g_sort.at(index);
  *flag = it->flag;
  *pid = it->pid;
}

void PRMID_DATA_GET(int index, int32_t* pid, bool* found) {
  *found = index >= 1 && index <= g_datp;
  if (*found) *pid = g_data.at(index)->pid;
}

int PRMID_DATA_CNT() { return g_datp; }

bool PRMID_BUFF_ATTFLG() { return g_attrib_flg; }

void PRMID_DRAG_PUT(bool area, double x0, double y0, double x1, double y1) {
  if (g_idxp < 1) return;
  g_marks[g_idxp - 1] = {area, x0, y0, x1, y1};
}

void PRMID_DRAG_GET(int index, bool* area, double* x0, double* y0, double* x1, double* y1, bool* found) {
  *found = index >= 1 && index <= g_idxp;
  if (!*found) return;
  const Mark& m = g_marks[index - 1];
  *area = m.area;
  *x0 = m.x0, *y0 = m.y0, *x1 = m.x1, *y1 = m.y1;
}

}  // namespace cutter

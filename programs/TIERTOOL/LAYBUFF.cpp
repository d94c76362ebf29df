// LAYBUFF: the catalogue store. Entries 1 to 500 are kept in memory; the
// rest go to a work file of 72-byte records (entry n at record n - 501),
// opened the first time such an entry is written.
#include <cstring>

#include "laybuff.h"
#include "y4nubexd/y4nubexd.h"

namespace tiertool {

int32_t MAX_LAY_COUNT = 0;

}  // namespace tiertool

namespace {

lay_rec LAY_BUFF[tiertool::MEMO_MAX + 1];
RECFILE work_file{};
uint8_t work_name[256] = {};
bool ALREADY_OPEN = false;
int32_t DOS_ERROR = 0;  // status of the last work-file call

bool in_memory(int32_t count) { return count >= 1 && count <= tiertool::MEMO_MAX; }

void open_work_file() {
  if (ALREADY_OPEN) return;
  GET_WFNM(work_name);
  DOS_ERROR = RECF_UPDATE(&work_file, work_name, int32_t(sizeof(lay_rec)));
  ALREADY_OPEN = true;
}

}  // namespace

extern "C" {

void CATALOG_BUFFER_INIT(void) { ALREADY_OPEN = false; }

void CATALOG_BUFFER_FINISH(void) {
  if (!ALREADY_OPEN) return;
  DOS_ERROR = RECF_CLOSE(&work_file);
  FILEDEL(work_name);  // the work file has no use after the operation
  ALREADY_OPEN = false;
}

void GET_LAY_CATALOG(int32_t count, lay_rec* rec, bool /*cancel*/) {
  if (!rec) return;
  if (in_memory(count)) {
    *rec = LAY_BUFF[count];
    return;
  }
  std::memset(rec, 0, sizeof *rec);
  if (count <= tiertool::MEMO_MAX || !ALREADY_OPEN) return;
  DOS_ERROR = RECF_SEEK(&work_file, count - tiertool::MEMO_MAX - 1);
  DOS_ERROR = RECF_READ(&work_file, rec);
}

void PUT_LAY_CATALOG(int32_t count, const lay_rec* rec, bool /*start*/) {
  if (!rec) return;
  if (in_memory(count)) {
    LAY_BUFF[count] = *rec;
    return;
  }
  if (count <= tiertool::MEMO_MAX) return;
  open_work_file();
  DOS_ERROR = RECF_SEEK(&work_file, count - tiertool::MEMO_MAX - 1);
  DOS_ERROR = RECF_WRITE(&work_file, rec);
}

void GET_LAY_STATE(int32_t count, int32_t* state) {
  lay_rec r{};
  GET_LAY_CATALOG(count, &r, false);
  *state = r.state;
}

void PUT_LAY_STATE(int32_t count, int32_t state) {
  if (in_memory(count)) {
    LAY_BUFF[count].state = int16_t(state);
    return;
  }
  lay_rec r{};
  GET_LAY_CATALOG(count, &r, false);
  if (r.state == state) return;
  r.state = int16_t(state);
  PUT_LAY_CATALOG(count, &r, false);
}

void SORT_LAYER(uint8_t Sort_Style, bool UpSort_On) {
  LAYARRAYINIT();
  lay_rec r{};
  for (int32_t i = 1; i <= tiertool::MAX_LAY_COUNT; ++i) {
    GET_LAY_CATALOG(i, &r, false);
    LAYARRAYPUTDATA(&r);
  }
  LAYARRAYSORTDATA(Sort_Style, UpSort_On);
  for (int32_t i = 1; i <= tiertool::MAX_LAY_COUNT; ++i) {
    LAYARRAYGETDATA(&r, i);
    PUT_LAY_CATALOG(i, &r, false);
  }
  LAYARRAYFINI();
}

}  // extern "C"

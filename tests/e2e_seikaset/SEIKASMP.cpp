// Sample task on a result set in the drawing its starter lends it. The
// first run lays out two sheets (their frames drawn as named sets), shows
// sheet 1 and puts area-table items on sheets 1 and 2 (frames and captions
// drawn for sheet 1 only); it answers 1. A later run reads the layout and
// the items back and answers 2 when everything is as written, 9 otherwise;
// 0 when no drawing is lent.
#include <cstring>

#include "framework/framework.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "seikaset/seikaset.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

struct Item {
  int32_t kind, caption, sheet;
  double x1, y1, x2, y2;
};
const Item kItems[] = {
    {4153, 12, 1, 10, 10, 60, 30},
    {4165, 0, 1, 70, 10, 120, 30},
    {4153, 13, 2, 310, 10, 360, 30},
};

struct Sheet {
  uint8_t frame[ZKAKU_FRAME] = {};
  uint8_t extra[ZKAKU_EXTRA] = {};
  uint8_t place[ZKAKU_PLACE] = {};
};

// Paper 420 x 297 with margins of 10 at 1:500, its origin at (x, 0).
Sheet sheet_at(double x) {
  Sheet s;
  qor::st_f64(s.frame + 2, 420);
  qor::st_f64(s.frame + 10, 297);
  qor::st_f64(s.frame + 18, 10);
  qor::st_f64(s.frame + 26, 10);
  qor::st_f64(s.place + 16, x);
  qor::st_f64(s.place + 40, 500);
  return s;
}

void desc_of(const Item& it, uint8_t* desc) {
  std::memset(desc, 0, 40);
  desc[1] = 'S';
  qor::st_i16(desc + 34, static_cast<int16_t>(it.caption));
}

int32_t first_run() {
  if (STT_MKDRAFT() != 0) return 9;
  for (int32_t z = 1; z <= 2; ++z) {
    const Sheet s = sheet_at(300.0 * (z - 1));
    if (PUT_MKF_ZUK_INF(z, s.frame, s.extra, s.place) != 0) return 9;
  }
  PUT_MKF_MTR_INF(1);
  if (END_MKDRAFT() != 0) return 9;
  QDB_ZNOSET(1);
  if (QDB_STT() != 0) return 9;
  uint8_t desc[40];
  for (const Item& it : kItems) {
    int32_t no = 0;
    desc_of(it, desc);
    if (QDB_NEWHID(&no) != 0 ||
        QDB_HDBPUT(no, it.kind, it.caption, it.sheet, 0, it.x1, it.y1, it.x2, it.y2, desc) != 0)
      return 9;
  }
  return QDB_END() == 0 ? 1 : 9;
}

int32_t second_run() {
  if (STT_MKDRAFT() != 0) return 9;
  int32_t shown = 0, st = 0;
  GET_MKF_MTR_INF(&shown);
  bool same = shown == 1 && GET_MKF_ZUK_MAX() == 2;
  for (int32_t z = 1; z <= 2; ++z) {
    const Sheet want = sheet_at(300.0 * (z - 1));
    Sheet got;
    GET_MKF_ZUK_INF(z, got.frame, got.extra, got.place, &st);
    same = same && st == 0 && std::memcmp(&got, &want, sizeof got) == 0;
  }
  END_MKDRAFT();
  QDB_ZNOSET(shown);
  if (QDB_STT() != 0) return 9;
  int32_t no = 1;
  for (const Item& it : kItems) {
    int32_t kind = 0, caption = 0, sheet = 0, tag = 0;
    double x1, y1, x2, y2;
    uint8_t desc[40], want[40];
    desc_of(it, want);
    const int32_t rc = QDB_HDBGET(no++, &kind, &caption, &sheet, &tag, &x1, &y1, &x2, &y2, desc);
    same = same && rc == 0 && kind == it.kind && caption == it.caption && sheet == it.sheet && x1 == it.x1 &&
           y2 == it.y2 && std::memcmp(desc, want, 40) == 0;
  }
  int32_t picked = 0;
  QDB_PICHID(20, 20, &picked);
  same = same && picked == 1;
  QDB_PICHID(320, 20, &picked);  // an item of sheet 2: not on the shown sheet
  same = same && picked == -1;
  QDB_END();
  return same ? 2 : 9;
}

}  // namespace

extern "C" void CAL_AP3(const uint8_t*, const uint8_t*, int32_t* result) {
  *result = 0;
  if (DB_OPEN(DBCB, "********") != 0) return;
  QDB_DBCB(DBCB);
  SEIKA_DB_LNK();
  uint8_t layout[81] = {};
  GET_SEIKA_LAYOUT(layout);
  const bool laid_out = L_FSTAT(layout);
  *result = laid_out ? second_run() : first_run();
  QDB_DBCB(nullptr);
  DB_CLOSE(DBCB);
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("SEIKASMP",
                                      "a sample task on a result set in the drawing its starter lends it.",
                                      "Writes: sheets and area-table items into the drawing.")))
    return 0;
  return TASKHEAD();
}

// The readers of a result set's files on any bytes: the first byte chooses
// the item file (".QLY"), a result table (".KH3"), the layout database
// (".ZTL"), a figure-formula file (".Z07") or the list file
// ("KYS1LIST.HMN"); the rest is the file. Every walk must end and no read
// may leave the file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "qcore/paths.h"
#include "qcore/text.h"
#include "qortest/tempdir.h"
#include "seikaset/seikaset.h"

namespace {

// Truncation matters because the names are reused from run to run: a short input must not keep the
// tail of a longer one before it.
void put(const char* name, const uint8_t* data, size_t size) {
  std::ofstream(qor::host_path(name).path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

void items() {
  if (QDB_STT() != 0) return;
  int32_t no = 0, kind = 0, cap = 0, sheet = 0, tag = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint8_t desc[40] = {};
  QDB_NEWHID(&no);
  // Asks for 40 records whatever the file's size, so a short file is also read past its last
  // record.
  for (int32_t r = 1; r <= 40; ++r) QDB_HDBGET(r, &kind, &cap, &sheet, &tag, &x1, &y1, &x2, &y2, desc);
  QDB_PICHID(1, 1, &no);
  for (int32_t r : {1, 2, 5, 9}) QDB_HDBPUT(r, 4160, 1, 1, 0, 0, 0, 2, 2, desc);
  QDB_HDBDEL(3);
  // Asked a second time because the writes and the deletion may have changed the free list that
  // the first call walked.
  QDB_NEWHID(&no);
  QDB_END();
}

void tables() {
  if (STT_QSK_DATA(3) != 0) return;
  const int32_t n = MAX_QSK_DATA();
  QSK_ITEM item{};
  int32_t st = 0, k = 0;
  // Groups hold 256 items, so 256 is the last of the first group and 257 the first of the second;
  // n and n + 1 lie on both sides of the reported end.
  for (int32_t i : {1, 2, 256, 257, n, n + 1}) GET_QSK_DATA(i, &item, &st);
  SEK_QSK_DATA(12345, &k, &item, &st);
  item.qsk_key = 5;
  PUT_QSK_DATA(n + 1, &item);
  PUT_QSK_DATA(300, &item);
  END_QSK_DATA();
}

void layout() {
  if (STT_ZUKAKU_DB(qor::PStr("SEIKAWRK.ZTL").raw()) != 0) return;
  // One buffer serves every attached figure, so it has the size of the largest: 276 bytes against
  // 96 and 92.
  uint8_t frame[ZKAKU_FRAME], extra[ZKAKU_EXTRA], place[ZKAKU_PLACE], fig[ZKAKU_MARK];
  int32_t st = 0;
  for (int32_t z = 1; z <= MAX_ZUKAKU_NO(); ++z) {
    GET_ZUKAKU_INF(z, frame, extra, place, &st);
    // Loads the layout record that the figure calls below work on; a sheet whose layout is refused
    // is skipped.
    STT_LAYOUT_INF(z, &st);
    if (st != 0) continue;
    GET_SYOZAIZU_INF(fig, &st);
    for (int32_t i = 1; i <= 10; ++i) {
      GET_KAKUDAIZU_INF(i, fig, &st);
      GET_BUNZOKUZU_INF(i, fig, &st);
      GET_HOUIMARK_INF(i, fig, &st);
      GET_TITLEBOX_INF(i, fig, &st);
    }
  }
  int16_t lot = 0;
  GET_CHIBAN_INF(&lot, &st);
  DEL_ZUKAKU_INF(1, &st);
  std::memset(frame, 0, sizeof frame);
  PUT_ZUKAKU_INF(2, frame, extra, place, &st);
  // The figure store works on the layout record held in memory, so sheet 2 is loaded again after
  // it was stored.
  STT_LAYOUT_INF(2, &st);
  PUT_KAKUDAIZU_INF(2, fig, &st);
  DEL_ZUKAKU_INF(3, &st);
  END_ZUKAKU_DB();
}

void formulas() {
  if (STT_SEIKA_DB(qor::PStr("SEIKAWRK.Z07").raw()) != 0) return;
  uint8_t rec[298];
  int32_t rc = 0, eid = 0;
  for (int32_t p = 1; p <= MAX_SEIKA_PAGE(); ++p) {
    GET_ZUSIKI(p, rec, &rc);
    STT_TAISYO(2, p, &rc);
    if (rc != 0) continue;
    // The loop has no bound of its own: it ends on id 0 or a status, so a looping chain that goes
    // unnoticed would show as a hang.
    do GET_TAISYO(&eid, &rc);
    while (rc == 0 && eid != 0);
    END_TAISYO(&rc);
  }
  DEL_SEIKA_PAGE(1, &rc);
  STT_TAISYO(1, 2, &rc);
  PUT_TAISYO(4, &rc);
  END_TAISYO(&rc);
  END_SEIKA_DB();
}

void lists() {
  if (STT_QSEK() != 0) return;
  QSEK_ENTRY e{};
  // Static buffers start as zeros and keep their contents between runs.
  static QSEK_NAME_ROW names[QSEK_NAME_ROWS];
  static uint8_t page[QSEK_PAGE];
  int32_t st = 0, pno = 0;
  for (int32_t kind = 1; kind <= 16; ++kind) GET_QSEK_QNAME(kind, names, &st);
  for (int32_t l : {1, 2, 120}) {
    GET_QSEK_1DATA(l, 3, &e, &st);
    GET_QSEK_1FORM(l, 3, page, &st);
  }
  GET_QSEK_NEWPNO(&pno);
  PUT_QSEK_1FORM(4, 3, page, &st);
  END_QSEK();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static qortest::TempWorkspace ws;
  if (size < 1) return 0;
  // A first byte of 7 gives 7 % 5 = 2, the layout database; 4 and 9 both give the list file.
  const uint8_t mode = data[0] % 5;
  ++data, --size;
  switch (mode) {
    case 0: put("SEIKAWRK.QLY", data, size); items(); break;
    case 1: put("SEIKAWRK.KH3", data, size); tables(); break;
    case 2: put("SEIKAWRK.ZTL", data, size); layout(); break;
    case 3: put("SEIKAWRK.Z07", data, size); formulas(); break;
    default: put("KYS1LIST.HMN", data, size); lists(); break;
  }
  return 0;
}

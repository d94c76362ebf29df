// Task that writes drawing primitives into the drawing its starter has
// open through the library's writers: a line, a text along a line, a text
// placed against a line, two arcs by their centre, a group of three lines
// and its set, a set inside a set deleted with its members, a set that
// lists itself deleted, and a triangle of the figure database. It answers
// 1 when the drawing was open, 0 when not.
#include <cstring>
#include <string>

#include "framework/framework.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "qcore/usage.h"
#include "y4appkit/blocks.h"
#include "y4appkit/y4appkit.h"
#include "y4dbcal/y4dbcal.h"
#include "y4fdbman/y4fdbman.h"

namespace {

COD_REC pt(double x, double y) {
  COD_REC p{};
  p.x = x;
  p.y = y;
  return p;
}

struct PText {
  uint8_t b[256] = {};
  explicit PText(const std::string& s) { qor::pstr_set(b, s, 255); }
};

// A set element put by hand: the 60-byte record, then the member ids.
int32_t raw_set(uint8_t* dbcb, std::initializer_list<int32_t> members, bool self) {
  DB_EOF(dbcb);
  int32_t id = 0;
  DB_RTN(dbcb, &id);
  uint8_t rec[60];
  std::memset(rec, ' ', sizeof rec);
  qor::st_i16(rec, 13);
  qor::st_i16(rec + 2, 0);
  DB_PUT(dbcb, rec, 60);
  for (int32_t m : members) DB_PUT(dbcb, &m, 4);
  if (self) DB_PUT(dbcb, &id, 4);
  DB_SKP(dbcb);
  return id;
}

int32_t fdb_point(uint8_t* fdb, double x, double y) {
  COD_REC p = pt(x, y);
  int32_t n = 0;
  FDB_CODADD(fdb, &n, &p);
  return n;
}
int32_t fdb_line(uint8_t* fdb, int32_t a, int32_t b) {
  SLN_REC l{};
  l.p1 = a;
  l.p2 = b;
  int32_t n = 0;
  FDB_SLNADD(fdb, &n, &l);
  return n;
}

}  // namespace

extern "C" void CAL_AP3(const uint8_t*, const uint8_t*, int32_t* result) {
  *result = 0;
  if (DB_OPEN(DBCB, "********") != 0) return;
  SET_DBCB(DBCB);
  SET_EORZ(101);
  INIT_PAID();
  INIT_LAID();
  INIT_MARK();
  INIT_SYMB();
  INIT_ARW();
  INIT_FACE();

  LAY_DEF lay{};
  qor::pstr_set(lay.group_name, "G", 16);
  lay.layer = 1;
  qor::pstr_set(lay.layer_name, "L1", 16);
  LATR latr{2, 0, 0.0, 0.0, 0.0};
  SATR satr{1, 10, 2.5};
  PText text("測点名");  // three double-byte characters
  COD_REC a = pt(0, 0), b = pt(10, 0), c = pt(0, 10), d = pt(20, 0), e = pt(-10, 0);

  WRT_DB_LINE(DBCB, &lay, &latr, &a, &b);                           // 1
  WRT_DB_SYMB(DBCB, &lay, &satr, 0.0, &a, &c, 0, text.b);           // 2
  WRT_DB_IMGE(DBCB, &lay, &satr, 5, &a, &d, 0, text.b);             // 3
  WRT_DB_ARC3(DBCB, &lay, &latr, &b, &e, &a, 1);                    // 4
  WRT_DB_ARC3(DBCB, &lay, &latr, &b, &e, &a, 0);                    // 5

  PText group("GROUP"), none("");
  STT_DB_GROUP(DBCB, group.b, none.b);
  for (int i = 0; i < 3; ++i) WRT_DB_LINE(DBCB, &lay, &latr, &a, &c);  // 6, 7, 8
  END_DB_GROUP(DBCB);                                                   // 9

  PText inner("INNER");
  STT_DB_GROUP(DBCB, inner.b, none.b);
  WRT_DB_LINE(DBCB, &lay, &latr, &a, &b);  // 10
  WRT_DB_LINE(DBCB, &lay, &latr, &b, &c);  // 11
  END_DB_GROUP(DBCB);                      // 12
  WRT_DB_LINE(DBCB, &lay, &latr, &c, &a);  // 13
  DEL_PRM_ID(DBCB, raw_set(DBCB, {12, 13}, false));  // 14, with 10 to 13

  WRT_DB_LINE(DBCB, &lay, &latr, &a, &d);            // 15
  DEL_PRM_ID(DBCB, raw_set(DBCB, {15}, true));       // 16, listing itself

  uint8_t fdb[512] = {};
  FDB_STT(fdb);
  int32_t p1 = fdb_point(fdb, 0, 0), p2 = fdb_point(fdb, 3, 0), p3 = fdb_point(fdb, 0, 4);
  int32_t tri = 0;
  FDB_TRGADD(fdb, &tri, fdb_line(fdb, p1, p2), fdb_line(fdb, p2, p3), fdb_line(fdb, p3, p1));
  WRT_DB2FID(DBCB, fdb, 35, tri);  // 17, 18, 19
  FDB_END(fdb);

  DB_CLOSE(DBCB);
  *result = 1;
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("DRAWOUT",
                                      "a test task that writes drawing primitives through the library's "
                                      "writers.",
                                      "Writes: elements into its starter's drawing.")))
    return 0;
  return TASKHEAD();
}

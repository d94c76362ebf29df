// Module KEISAN (generation A), both builds.
#include "coordarea/keisan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "coordarea/rdbsrv.h"
#include "coordarea/tis_xy.h"
#include "landreg/landreg.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/survey.h"

namespace coordarea {

namespace {

// Loads a parcel's boundary points into one module-wide table, has its area computed sheet by
// sheet, and replaces the parcel's stored area and position records. The book and sheet_output
// entry points share load() and compute(), and differ in the sheet lookup and in the BUNZOKU_SET
// they call. The number of digits must be set before loading, because the points are rounded as
// they are read. Results stay in the table for the printing code until the next load or clear.
constexpr int32_t kFaceKind = 204;
constexpr int32_t kFaceFigure = 37;
constexpr int32_t kPointKind = 1;
constexpr int32_t kPointFigure = 1;

// Holds one parcel at a time; reading the next one overwrites it.
KsTables g_tables;

void message(int32_t code, const std::string& text) { APERROR(code, qor::PStr(text).raw()); }

// The digits outlive the clearing, because read_face rounds by them.
void clear_parcel() {
  const int32_t d = g_tables.digits;
  g_tables = KsTables{};
  g_tables.digits = d;
}

// The parcel's boundary points: 0 read, 1 no face or fewer than 3 named
// points, 2 more than the table holds, 3 a point that does not read.
int32_t read_face(void* edb, const uint8_t* name) {
  KsTables& t = g_tables;
  // Slot 0 is a placeholder, so vertices count from 1 and a vertex index can serve as a point
  // code.
  t.vertex.assign(1, KsVertex{});
  if (name == nullptr || name[0] == 0) return 1;
  int32_t jid = 0, face = 0, oprc = -1;
  REP_INF_FM_ENM(edb, kFaceKind, kFaceFigure, name, &jid, &face, &oprc);
  if (jid <= 0 || face <= 0) return 1;
  RDS_FDB_MENP(edb, &face);
  if (face <= 0) return 1;
  for (;;) {
    int32_t point = 0;
    RDE_FDB_MENP(edb, &point);
    // Zero ends the ring; negative numbers are passed over, as are points without a name further
    // down.
    if (point == 0) break;
    if (point < 0) continue;
    uint8_t pname[41] = {};
    int32_t pid = 0, poprc = -1;
    RDA_INF_FM_FIP(edb, kPointFigure, point, kPointKind, &pid, pname, &poprc);
    if (pid <= 0 || pname[0] == 0) continue;
    // Tested before adding, so it takes one more named point than a full table holds to return 2.
    if (t.n() >= kKsVertexMax) return 2;
    COD_REC rec{};
    int32_t n = point;
    RD_FDB_PNT(edb, &n, &rec);
    if (n <= 0) return 3;
    KsVertex v;
    GET_NO_FM_ENAME(pname, &v.number);
    // The same rounding as in the printed coordinates, so that areas can be recomputed from the
    // sheet.
    v.x = KS_ROUND(rec.x, t.digits);
    v.y = KS_ROUND(rec.y, t.digits);
    t.vertex.push_back(v);
  }
  return t.n() < 3 ? 1 : 0;
}

void load(void* edb, const uint8_t* name, int32_t* status) {
  const int32_t r = read_face(edb, name);
  *status = r == 0 ? 0 : 1;
  // Code 2 has its own message; 1 and 3 are both reported as a missing parcel.
  if (r == 2)
    message(501, kKsPointsOver);
  else if (r != 0)
    KS_NO_PARCEL_MESSAGE(name);
}

// The first vertex seeds all four values; without vertices the arrays stay as the caller set them.
void min_max(const KsTables& t, double* mn, double* mx) {
  for (int32_t i = 1; i <= t.n(); ++i) {
    const KsVertex& v = t.vertex[size_t(i)];
    mn[0] = i == 1 ? v.x : std::min(mn[0], v.x);
    mn[1] = i == 1 ? v.y : std::min(mn[1], v.y);
    mx[0] = i == 1 ? v.x : std::max(mx[0], v.x);
    mx[1] = i == 1 ? v.y : std::max(mx[1], v.y);
  }
}

// A 22-byte vertex record: X at 4, Y at 12.
void vertex_record(const double* xy, uint8_t* rec) {
  std::memset(rec, 0, 22);
  // X fills bytes 4 to 11 and Y bytes 12 to 19; the rest stays zero.
  qor::st_f64(rec + 4, xy[0]);
  qor::st_f64(rec + 12, xy[1]);
}

enum class Build { Book, SheetOutput };

// The computation from the loaded vertices to the records.
void compute(const uint8_t* name, int32_t sheet_scale, Build build, int32_t* status) {
  KsTables& t = g_tables;
  int32_t number = 0;
  GET_NO_FM_ENAME(name, &number);
  KAKU_ALL_MEN(t);
  // The piece tracing walks sheet corners in one fixed direction, so the vertices must run the
  // same way round.
  if (t.reversed) HANTAI_MAWARI(t);
  double mn[2] = {}, mx[2] = {};
  min_max(t, mn, mx);
  uint8_t vmin[22], vmax[22];
  vertex_record(mn, vmin);
  vertex_record(mx, vmax);
  int32_t result = 0;
  // Only the book build reports a result; for the other one it stays 0.
  if (build == Build::Book)
    book::GETZUKAKU(vmin, vmax, sheet_scale, &result);
  else
    sheet_output::GETZUKAKU(vmin, vmax, sheet_scale);
  if (result != 0) {
    *status = 1;
    return;
  }
  // A copy, because KS_COMPUTE may erase leading sheets from it.
  t.sheets.assign(ZUKAKU_TABLE(), ZUKAKU_TABLE() + ZUKAKU_COUNT());
  // The parcel's sheet: the one of the mean of its vertices.
  double sx = 0, sy = 0;
  for (int32_t i = 1; i <= t.n(); ++i) {
    sx += t.vertex[size_t(i)].x;
    sy += t.vertex[size_t(i)].y;
  }
  const int32_t mean_sheet = ZKINDX(t, sx / t.n(), sy / t.n());
  int32_t walk = -1;
  std::string text;
  KS_COMPUTE(t, &walk, status, &text);
  if (*status != 0) {
    message(501, text);
    return;
  }
  for (KsDetail& row : t.detail) {
    // Only the first row of a piece carries a sheet index, so the name appears once per piece.
    if (row.sheet < 0) continue;
    uint8_t nm[81] = {};
    ZUKAKU_NM_GET(t.sheets[size_t(row.sheet)].id, nm);
    row.sheet_name.assign(reinterpret_cast<const char*>(nm + 1), std::min<size_t>(nm[0], 80));
  }
  // Slot 0 is a placeholder, so a size above 1 means at least one crossing.
  if (t.cross.size() > 1) {
    if (build == Build::Book)
      book::BUNZOKU_SET(t.entry.data(), int32_t(t.entry.size()), t.area);
    else
      sheet_output::BUNZOKU_SET(t.entry.data(), int32_t(t.entry.size()), t.area);
  }

  // Computed: the old records give way to the new ones.
  static const uint8_t blank[7] = {6, ' ', ' ', ' ', ' ', ' ', ' '};
  int32_t rc = 0;
  MEN_DB_CLR(number, &rc);
  TISXY_DEL(name);
  // Record 0 holds the whole parcel; the numbers from 1 hold its parts, or the whole area again
  // when it is uncut.
  MEN_DB_PUT(number, 0, t.area, 0, blank, &rc);
  if (t.cross.size() <= 1) {
    const int32_t s = mean_sheet >= 0 ? mean_sheet : walk;
    const int32_t id = s >= 0 ? t.sheets[size_t(s)].id : 0;
    MEN_DB_PUT(number, 1, t.area, id, blank, &rc);
    TISXY_ADD(name, id, 1, t.cx, t.cy);
    return;
  }
  int32_t c = 0;
  for (size_t i = 0; i < t.entry.size(); ++i) {
    const PieceEntry& e = t.entry[i];
    // The comparison covers the length byte and the six blanks.
    if (std::memcmp(e.label, blank, sizeof blank) == 0 || e.sheet < 0) continue;
    const int32_t id = t.sheets[size_t(e.sheet)].id;
    // c counts the records written, whereas TISXY_ADD gets the entry's position. If the first
    // entry is skipped, the second goes out as 1 here and as 2 there.
    MEN_DB_PUT(number, ++c, e.area, id, e.label, &rc);
    TISXY_ADD(name, id, int32_t(i) + 1, t.piece[i].cx, t.piece[i].cy);
  }
}

}  // namespace

// A reference to the live table, not a copy; a caller that changes it changes the module's state.
KsTables& KS_TABLES() { return g_tables; }

// Shows characters 2 to 6 of the name, fewer if it is shorter, and empty brackets for null.
void KS_NO_PARCEL_MESSAGE(const uint8_t* name) {
  std::string number;
  const size_t len = name == nullptr ? 0 : name[0];
  for (size_t i = 2; i <= 6 && i <= len; ++i) number += char(name[i]);
  message(105, "画地実態がありません (" + number + ")");
}

namespace book {

// Opens the tables that KEISAN_FINE ends.
void KEISAN_HEAP() {
  MAN_STT();
  ADR_STT();
  CKU_STT();
  CMK_STT();
  FUD_STT();
  FASTMTRX();
  clear_parcel();
}

void KEISAN_FINE() {
  MAN_END();
  ADR_END();
  CMK_END();
  CKU_END();
  FUD_END();
  clear_parcel();
}

void KEISAN_INIT() { clear_parcel(); }

void KAKU_PNT_GET(void* edb, const uint8_t* name, int32_t* status) { load(edb, name, status); }

void SYUKUSYAKU_GET(void* edb, const uint8_t* name, int32_t* scale, double width, double height,
                    double* minimum, double* maximum, int32_t* status) {
  *scale = 250;
  KEISAN_INIT();
  // The computation that follows reads the parcel again and shows why it
  // stops; the scale is only wanted of a parcel that reads.
  *status = read_face(edb, name) == 0 ? 0 : 1;
  minimum[0] = minimum[1] = maximum[0] = maximum[1] = 0;
  if (*status != 0) return;
  min_max(g_tables, minimum, maximum);
  // Leaves 10 units of the figure free in each direction. With a width of 150 the limit is 140: a
  // Y extent of 60 gives 240 at scale 250 and 120 at 500, so 500 fits. The search stops at 100000
  // even if the parcel is still too large.
  const double wlim = width - 10, hlim = height - 10;
  const double dy = std::fabs(maximum[1] - minimum[1]), dx = std::fabs(maximum[0] - minimum[0]);
  while (!(dy * 1000 / *scale < wlim && dx * 1000 / *scale < hlim) && *scale < 100000)
    *scale = SCALE_NEXT(*scale);
}

void KEISAN_SYORI_MAIN(void* edb, const uint8_t* name, int32_t sheet_scale, int32_t digits,
                       int32_t* status) {
  // Set before clearing, since clear_parcel carries the digits over.
  g_tables.digits = digits;
  *status = 0;
  // The vertices as they are now: loaded again so that the rounding is the
  // one of these digits.
  clear_parcel();
  load(edb, name, status);
  if (*status != 0) return;
  compute(name, sheet_scale, Build::Book, status);
}

}  // namespace book

namespace sheet_output {

void KEISAN_INIT() {
  FASTMTRX();
  MAN_STT();
  CMK_STT();
  FUD_STT();
  clear_parcel();
}

void KEISAN_FINE() {
  clear_parcel();
  MAN_END();
  CMK_END();
  FUD_END();
}

void KEISAN_INITW() { clear_parcel(); }

void KAKU_PNT_GET(void* edb, int32_t* status, const uint8_t* name) { load(edb, name, status); }

void KEISAN_SYORI_MAIN(void* edb, const uint8_t* name, int32_t sheet_scale, int32_t digits,
                       int32_t* status) {
  g_tables.digits = digits;
  KEISAN_INITW();
  *status = 0;
  KAKU_PNT_GET(edb, status, name);
  if (*status != 0) return;
  compute(name, sheet_scale, Build::SheetOutput, status);
}

}  // namespace sheet_output

}  // namespace coordarea

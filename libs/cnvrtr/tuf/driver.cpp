// TUF writer driver: breakdown, header sections, the two element passes
// (contour-line sets, then every other element) and the copy of the text
// to its target.
#include "tuf/driver.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/checks.h"
#include "core/entry.h"
#include "core/idbuf.h"
#include "core/progress.h"
#include "core/result_codes.h"
#include "core/workfile.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "tuf/figure_parts.h"
#include "tuf/figures.h"
#include "tuf/format.h"
#include "tuf/settings.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"
#include "y4prmbrk/y4prmbrk.h"

namespace cnvrtr {

namespace {

constexpr int16_t kSetKind = 13;
// Bytes before the member list of a set; 4-byte element numbers follow.
constexpr int kSetHead = 60;
// Matches the largest entry of tuf_head_size, 112 for kind 18. A larger entry there needs a larger
// buffer here.
constexpr int kHeadMax = 112;

// Highest element number of the run and the number DEL_PRM_SKIP last stopped at. Both are shared
// by the whole file, so two conversions cannot run at the same time.
int32_t g_prm_max = 0;  // PRM_MAX
int32_t g_prm_cnt = 0;  // PRM_CNT

// An element counts as written once IB_DEF has entered its number; -1 means no entry. Valid
// between IB_OPN and IB_CLS.
bool registered(int32_t number) {
  int32_t v = 0;
  IP_REP(number, &v);
  return v != -1;
}

void progress(int32_t percent) {
  if (PROCESSDISPLAY()) PROCESSMESSAGEDISPLAY(percent);
}

// The second pass: every element not yet written, in element order.
void write_elements(uint8_t* dbcb, int16_t vfno) {
  DB_HEAD(dbcb);
  // The caller has just shown 100 percent, so that value is not sent again at the start.
  int32_t shown = 100;
  int16_t status = DEL_PRM_SKIP(dbcb);
  while (status == 0) {
    int32_t number = 0;
    DB_RTN(dbcb, &number);
    if (!registered(number)) {
      int16_t kind = 0;
      DB_GET(dbcb, &kind, 2);
      // Kinds passed over here are still registered below. Reading the kind leaves the cursor two
      // bytes into the record, where DATA_WRITE_BY_CASE goes on reading.
      if (kind > 0 && kind != kSetKind && kind != 21 && kind != 22 && kind != 28)
        DATA_WRITE_BY_CASE(dbcb, vfno, kind);
      IB_DEF(number, number);
      // The figure writers may have moved the cursor on.
      DB_SEEK(dbcb, number);
    }
    DB_SKP(dbcb);
    status = DEL_PRM_SKIP(dbcb);
    if (status == 0 && g_prm_max > 0) {
      // Progress follows the element number, not the count written: number 50 of 200 gives 25. It
      // is sent on when the rounded value changes.
      const auto percent = static_cast<int32_t>(std::lround(double(g_prm_cnt) / g_prm_max * 100.0));
      if (percent != shown) {
        shown = percent;
        progress(percent);
      }
    }
  }
}

bool is_contour_set(const uint8_t* head) {
  const std::string_view name(reinterpret_cast<const char*>(head + 4), 16);
  return name.substr(0, std::strlen(tuf::kContourSet)) == tuf::kContourSet && qor::ld_i32(head + 24) == 1;
}

}  // namespace

// Sizes include the two bytes of the kind itself. The sign is ignored, and a kind of 30 or more
// gives 2, the kind alone.
int16_t tuf_head_size(int16_t kind) {
  static const int16_t kSize[30] = {2,  24, 40, 56, 32, 34, 10, 50, 34, 24, 10, 42, 58, 60, 54,
                                    28, 10, 8,  112, 34, 6, 2,  2,  2,  2,  55, 65, 17, 40, 30};
  const int k = std::abs(int(kind));
  return k < 30 ? kSize[k] : 2;
}

// Moves to the next element that is not deleted and returns 0 there. Another status is handed back
// for the caller to stop on, and g_prm_cnt then keeps its last value.
int16_t DEL_PRM_SKIP(uint8_t* dbcb) {
  int32_t number = 0;
  int16_t status = DB_RTN(dbcb, &number);
  // A deleted element is passed; a cursor that does not move ends the walk.
  while (status == 3) {
    const int32_t before = number;
    DB_SKP(dbcb);
    status = DB_RTN(dbcb, &number);
    if (status == 3 && number == before) break;
  }
  if (status == 0) g_prm_cnt = number;
  return status;
}

// The cursor must stand just behind the kind, as both callers leave it after reading two bytes.
void DATA_WRITE_BY_CASE(uint8_t* dbcb, int16_t vfno, int16_t kind) {
  uint8_t head[kHeadMax] = {};
  switch (std::abs(int(kind))) {
    case 1: case 2: case 3: case 4: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
    case 16: case 17: case 18: case 19: case 20: case 26: case 27: case 29: {
      DB_GET(dbcb, head + 2, static_cast<int16_t>(tuf_head_size(kind) - 2));
      int16_t layer = qor::ld_i16(head + 2);
      // These two layer numbers are written as layer 1, and the range test has to come after the
      // change or it would reject them.
      if (layer == 32765 || layer == 32766) layer = 1;
      if (layer < 0 || layer > 999) return;
      if (layer != CURRENT_LAYER()) LAY_NUMBER_WRITE(layer);
      break;
    }
    default:
      break;
  }
  qor::st_i16(head, kind);
  DATA_WRITE_PRM_RECORD(dbcb, head, vfno);
}

void DATA_WRITE_CONTA_SET(uint8_t* dbcb, int32_t set_no, int16_t vfno) {
  if (DB_SEEK(dbcb, set_no) != 0) return;
  uint8_t head[kSetHead] = {};
  DB_GET(dbcb, head, kSetHead);
  // A set of another sort is left unregistered together with its members, so the second pass still
  // writes those members as ordinary elements.
  if (!is_contour_set(head)) return;
  float height = 0;
  std::memcpy(&height, head + 20, 4);
  tuf::write_line(std::string(tuf::SETS) + ", 0, \"" + tuf::kContourSet + "\"");
  tuf::write_line(std::string(tuf::CONTAH) + ", " + tuf::real2(height));
  uint8_t member_bytes[4] = {};
  while (DB_GET(dbcb, member_bytes, 4) == 0) {
    const int32_t member = qor::ld_i32(member_bytes);
    // Members are read through a copy of the control block, so seeking to them does not lose the
    // place in the set's member list.
    tuf::Dbcb cb = tuf::copy_of(dbcb);
    if (DB_SEEK(cb.data(), member) != 0) continue;
    int16_t kind = 0;
    DB_GET(cb.data(), &kind, 2);
    DATA_WRITE_BY_CASE(cb.data(), vfno, kind);
    // Keeps the second pass from writing the member again outside its set.
    IB_DEF(member, member);
  }
  tuf::write_line(tuf::SETE);
  IB_DEF(set_no, set_no);
}

void TUFOUTCONVERTMAIN(uint8_t* dbcb, const uint8_t* tuf_name, int32_t* rtn) {
  const qor::PStr target(qor::pstr_view(tuf_name).substr(0, 80));
  DB_PRM_BREAKDOWN(dbcb, 1);
  // The drawing is saved; no copy of it goes anywhere else (the original
  // copied it to a fixed debugging name, which could be the host's own
  // drawing file).
  uint8_t saved[81] = {};
  DB_SAVE_LONG(dbcb, saved);

  qor::PStr work;
  TEMPDIRECTORYGET(&work.len);
  work = qor::PStr(work.str() + "########.WF");

  const bool shown = PROCESSDISPLAY();
  if (shown) {
    const qor::PStr title("TUF変換初期処理中");
    PROCESSMESSAGEDISPLAYSTART(&title.len);
  }
  int16_t vfno = 0;
  DB_ZUBAN_GET(dbcb, &vfno);
  DBCAL_VFIELD vfield{};
  REP_VFIELD(dbcb, vfno, &vfield);
  DB_EOF(dbcb);
  int32_t end = 0;
  DB_RTN(dbcb, &end);
  // The end position is one past the last element: with five elements it is 6, and the passes run
  // from 1 to 5.
  g_prm_max = end - 1;
  g_prm_cnt = 0;
  progress(50);

  int32_t result = RTN_OK;
  if (!tuf::create(work.str())) {
    result = ERROR_DST_WORKFILE_COPY_DENIED;
  } else {
    ENHVERSIONWRITE();
    ENHSYSTEMNAMEWRITE();
    ZUMEN_JOHO_GET_WRITE(dbcb, vfno);
    LAY_GET_WRITE(dbcb, vfno);
    ENHSYMBOLPATTERNGETWRITE(19, dbcb);
    BACKIMAGEGETWRITE(dbcb);
    // From here on settings are written when they differ from the remembered ones, so these must
    // be reset before the first element.
    CURRENT_INIT();
    LOADING_PAINT_PATTERN_FILE();

    DB_HEAD(dbcb);
    const int16_t status = DEL_PRM_SKIP(dbcb);
    progress(100);
    if (status == 0) {
      if (shown) {
        const qor::PStr msg("図形情報変換中");
        PROCESSMESSAGEDISPLAYCHANGE(&msg.len);
      }
      IB_OPN();
      // Sets go first because their members may have lower numbers than the set; a single pass
      // would write such members before reaching it.
      for (int32_t i = 1; i <= g_prm_max; ++i) {
        if (DB_SEEK(dbcb, i) != 0) continue;
        int16_t kind = 0;
        DB_GET(dbcb, &kind, 2);
        if (kind == kSetKind && !registered(i)) DATA_WRITE_CONTA_SET(dbcb, i, vfno);
      }
      write_elements(dbcb, vfno);
      IB_CLS();
    }
    // A text that could not be written whole is not copied anywhere.
    if (!tuf::close()) result = ERROR_DST_WORKFILE_COPY_DENIED;
  }
  if (result == RTN_OK) result = copy_result_file(&work.len, &target.len, true);
  // The work text is removed after success and failure alike, once the copy no longer needs it.
  FILEDEL(&work.len);
  if (shown) PROCESSMESSAGEDISPLAYEND();
  if (rtn) *rtn = result;
}

}  // namespace cnvrtr

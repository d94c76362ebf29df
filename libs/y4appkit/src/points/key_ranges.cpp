// The range dialogs of consecutive points: a start and an end line, each
// by number or name after the record's sense or by a pick, the names of a
// name-keyed range checked as a series; the range then goes to the point
// service (reference points; the kind-111 family's own coordinate window),
// is reserved (registered names) or goes to the traverse check (traverse
// points).
#include <cstring>
#include <string>

#include "console/console_internal.h"
#include "points/kij_internal.h"
#include "qcore/text.h"
#include "points/uif_internal.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/lookups.h"
#include "y4appkit/entity_fields.h"
#include "y4appkit/nmrec.h"
#include "y4appkit/pick_lists.h"
#include "y4appkit/point_input.h"
#include "y4appkit/point_service.h"

using appkit::text_upto;

namespace {

constexpr int32_t kLeft = 99, kRefused = 33;
constexpr int32_t kStartLine = -101, kEndLine = -102;

enum class Kind { reference, registered, traverse };

void part17(const NMREC& rec, uint8_t* part) {
  qor::pstr_set(part, text_upto(rec.name, 16), 16);
}


void dialog(Kind kind, appkit::uif::Registrar registrar, void* edb, NMREC* given,
            uint8_t* start, uint8_t* end, int32_t* key,
            const appkit::uif::Traverse* trv = nullptr) {
  CCB ccb{};
  const qor::PStr title(kind == Kind::reference  ? "連続座標入力"
                        : kind == Kind::traverse ? "連続野帳入力"
                                                 : "連続入力");
  OPN_WND2(&ccb, 3, 20, title.raw(), 2, 0);
  const qor::PStr text("    ＮＯ    点名    \r\n  [     :          ]\r\n～[     :          ]");
  const qor::PStr colours(
      "11111111111111111111\r\n11122222122222222221\r\n11122222122222222221");
  DSP_CON_ADDR(&ccb, 0, 0, 64, colours.raw(), text.raw());
  const int16_t hits = GET_HIT_BID(&ccb);
  const qor::PStr none;
  SET_HIT_AREA(&ccb, hits, 1, 3, 1, 18, none.raw(), kStartLine);
  SET_HIT_AREA(&ccb, hits, 2, 3, 2, 18, none.raw(), kEndLine);
  STT_HIT(&ccb, hits);

  const int32_t fk = given->FK;
  int32_t rc = 1;
  if (given->sense == 0 || given->sense == 3) {
    uint8_t part[17];
    part17(*given, part);
    GET_ENM_FM_NM(edb, fk, part, start, &rc);
  } else {
    GET_ENM_FM_NO(edb, fk, given->number, start, &rc);
  }
  if (rc != 0) RCVR_ENM_FM_DAT(given, start);
  NMREC first = *given, last = *given;
  bool start_given = start[0] != 0;
  int32_t line = 1;
  if (start_given) {
    UDSP_EDB_NAME(&ccb, 1, 3, start);
    line = 2;
  }

  const bool by_number = given->sense == 1 || given->sense == 2;
  bool range = false;
  for (;;) {
    NMREC cur = line == 1 ? first : last;
    double x = 0, y = 0, r = 0;
    const int32_t k = by_number ? INP_NO_ONLY(&ccb, line, 3, &cur, &x, &y, &r)
                                : INP_NM_ONLY(&ccb, line, 3, &cur, &x, &y, &r);
    *key = k;
    if (k == 0 || k == 6 || k == 951) {
      if (k != 0) {
        SET_READ_ZHY(&ccb, x, y, r);
        int32_t mode = 1, fip = 0, eid = 0;
        uint8_t name[41] = {};
        bool found = false;
        SEK_XYR_EID(nullptr, edb, x, y, r, given->JK, &mode, &fip, &eid, name, &found);
        if (fip == 0) {
          BUZZER(&ccb);
          continue;
        }
        UDSP_EDB_NAME(&ccb, line, 3, name);
        if (kind != Kind::reference) appkit::uif::record_from(cur, name);
      }
      if (line == 1) {
        first = cur;
        if (kind == Kind::traverse) RCVR_ENM_FM_DAT(&first, start);
        start_given = true;
        line = 2;
        continue;
      }
      if (first.sense == 0) {
        uint8_t a[17], b[17];
        part17(first, a);
        part17(cur, b);
        if (!CHK_RNZK(a, b)) {
          const qor::PStr message("連続名称として扱えません");
          APERROR(101, message.raw());
          last = cur;
          continue;
        }
      }
      last = cur;
      if (kind == Kind::traverse) RCVR_ENM_FM_DAT(&last, end);
      range = true;
      break;
    }
    if (k == 1 || k == 9 || k == kStartLine) {
      line = 1;
    } else if (k == kEndLine) {
      if (start_given) line = 2;
    } else if ((k == 5 && line == 1) || k == 7 || k == 8) {
      qor::pstr_set(start, {}, 40);
      qor::pstr_set(end, {}, 40);
      *key = kLeft;
      break;
    }
  }
  END_HIT(&ccb, hits);
  CLS_WND(&ccb);
  if (!range) return;

  if (kind == Kind::reference) {
    int32_t f1 = 0, f2 = 0;
    uint8_t accepted = 0;
    registrar(edb, 1, &first, &last, &f1, &f2, &accepted);
    if (!accepted) {
      *key = kRefused;
      return;
    }
    int32_t jid = 0, oprc = 0;
    qor::pstr_set(start, {}, 40);
    qor::pstr_set(end, {}, 40);
    if (f1 != 0) RDA_INF_FM_FIP(edb, 1, f1, 0, &jid, start, &oprc);
    if (f2 != 0) RDA_INF_FM_FIP(edb, 1, f2, 0, &jid, end, &oprc);
    return;
  }
  if (kind == Kind::traverse) {
    // Refused by the entry: a start point that exists already will do.
    if (appkit::uif::traverse_check(edb, *trv, first.sense, start, end)) {
      *key = 0;
      return;
    }
    int32_t jid = 0, fk = 0, fip = 0;
    RD_INF_FM_ENM(edb, 101, start, &jid, &fk, &fip);
    *key = jid != 0 ? 0 : kRefused;
    return;
  }
  bool done = false;
  RSV_EPNM(edb, &first, &last, &done);
  if (done) {
    RCVR_ENM_FM_DAT(&first, start);
    RCVR_ENM_FM_DAT(&last, end);
  }
}

}  // namespace

extern "C" {

void GET_REF_EPNM(void* edb, int32_t, NMREC* rec, uint8_t* start, uint8_t* end, int32_t* key) {
  dialog(Kind::reference, MNG_EPNM, edb, rec, start, end, key);
}

void KIJ_GET_REF_EPNM(void* edb, int32_t, NMREC* rec, uint8_t* start, uint8_t* end,
                      int32_t* key) {
  dialog(Kind::reference, KIJ_MNG_EPNM, edb, rec, start, end, key);
}

void GET_EXT_EPNM(void* edb, NMREC* rec, uint8_t* start, uint8_t* end, int32_t* key) {
  dialog(Kind::registered, nullptr, edb, rec, start, end, key);
}

void GET_REF_ETNM(void* edb, int32_t vertical, const uint8_t* second, const uint8_t* first,
                  uint8_t shift, NMREC* rec, uint8_t* start, uint8_t* end, int32_t* key) {
  const appkit::uif::Traverse trv{first, second, shift, vertical};
  dialog(Kind::traverse, nullptr, edb, rec, start, end, key, &trv);
}

}  // extern "C"

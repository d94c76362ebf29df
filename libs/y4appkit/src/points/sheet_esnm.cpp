// Names on sheets: a typed cell text turned into an entity (by number or
// name after the sense of the entity kind, a choice among namesakes, the
// name edited, or a new entity with a reserved figure point), the naming
// window, the step of a name series, the filing under number and name, and
// the point behind a coordinate cell.
#include <cstring>
#include <string>

#include "clients/appkit_clients.h"
#include "console/console_internal.h"
#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/enames.h"
#include "y4appkit/entities.h"
#include "y4appkit/figures.h"
#include "y4appkit/lookups.h"
#include "y4appkit/entity_fields.h"
#include "y4appkit/point_service.h"
#include "y4appkit/sheet_names.h"

using appkit::kept_edb;
using appkit::text_upto;

namespace {

constexpr size_t kCell = 16, kName = 40;
constexpr int32_t kPointFigure = 1;

enum class Refusal { none, number_range, not_digits };

NMREC record_of(int16_t jk, uint8_t fk) {
  NMREC rec{};
  int32_t mode = 0, sense = 0;
  SET_NONM_JSENSE(jk, &mode, &sense);
  rec.mode = int16_t(mode);
  rec.JK = jk;
  rec.FK = int8_t(fk);
  rec.sense = int16_t(sense);
  return rec;
}

void set_part(NMREC& rec, const std::string& part) {
  qor::pstr_set(rec.name, std::string_view(part).substr(0, qor::safe_cut(part, kCell)), 80);
}

std::string part_of(const uint8_t* enm) {
  uint8_t p[17] = {};
  GET_NM_FM_ENAME(enm, p);
  return text_upto(p, kCell);
}

int32_t number_of(const uint8_t* enm) {
  int32_t n = 0;
  GET_NO_FM_ENAME(enm, &n);
  return n;
}

// The digits of a number-mode text; `low` is the smallest number taken.
Refusal number_text(const std::string& t, int32_t low, int32_t* number) {
  qor::PStr p(t);
  double v = 0;
  int32_t error = 0;
  SH_SETREAL(p.raw(), 1, int32_t(t.size()), &v, &error);
  if (error != 0) return Refusal::not_digits;
  if (v < low || v > 99999) return Refusal::number_range;
  *number = int32_t(v);
  return Refusal::none;
}

// The one-line window of a refused cell text.
void show_refusal(Refusal why) {
  CCB ccb{};
  qor::PStr none;
  OPN_WND2(&ccb, 1, 32, none.raw(), 2, 2);
  qor::PStr text(why == Refusal::number_range ? "入力ＮＯが大きすぎます"
                                              : "ＮＯモードで文字が入力された");
  UDSP_STR(&ccb, 0, 0, text.raw());
  int32_t oprc = -1, status = 0;
  KEY_FUNC(&ccb, 0, 29, &oprc, &status);
  CLS_WND(&ccb);
}

// A name not registered yet gets its entity, with a reserved figure point
// when it has none.
void register_new(void* edb, int16_t jk, uint8_t fk, const uint8_t* enm) {
  int32_t jid = 0, fip = 0, oprc = 0;
  REP_INF_FM_ENM(edb, jk, fk, enm, &jid, &fip, &oprc);
  if (fip != 0) return;
  DM_FDB_PNT(edb, &fip);
  WT_INF_EDB2(edb, &jid, jk, enm, fk, fip, -1);
}

// The name of a name-keyed text, with the choice among namesakes for
// sense 0; false when the choice was left.
bool by_name(void* edb, NMREC& rec, uint8_t* enm, bool* fresh) {
  int32_t rc = 0;
  GET_ENM_FM_NMREC(edb, 0, &rec, enm, &rc);
  if (rc == 255 || rc == -1) return false;
  *fresh = rec.sense == 3 || rc != 0;
  return true;
}

// The point of the record's name as the point service gives it.
void register_point(void* edb, bool powered, const uint8_t* enm, int16_t jk, int32_t* fip) {
  NMREC rec = record_of(jk, kPointFigure);
  rec.number = number_of(enm);
  set_part(rec, part_of(enm));
  NMREC second = rec;
  int32_t fip2 = 0;
  uint8_t accepted = 0;
  if (powered) MNG_EPNM_POWER(edb, 0, &rec, &second, fip, &fip2, &accepted);
  else MNG_EPNM(edb, 0, &rec, &second, fip, &fip2, &accepted);
}

// The point of a name: found by name and figure kind, else registered by
// the point service and its entity found again.
// `read_first`: the point is read first, and a reserved point without
// coordinates (its number comes back negated) is registered as well.
void resolve_point(void* edb, int16_t jk, uint8_t* enm, SHT_POINT* point, bool powered,
                   bool read_first) {
  int32_t fip = 0, oprc = 0, kind = 0, rc = 0;
  point->resolved = 1;
  if (!powered) GET_INF_NMFK(edb, enm, kPointFigure, &fip, &oprc, &kind, &rc);
  if (!powered && read_first && rc == 0 && fip > 0) {
    COD_REC cod{};
    RD_FDB_PNT(edb, &fip, &cod);
  }
  if (powered || rc != 0 || fip <= 0) {
    register_point(edb, powered, enm, jk, &fip);
    uint8_t found[41] = {};
    GET_INF_EID2(edb, kPointFigure, fip, &kind, found, &oprc, &rc);
    if (rc == 0 && found[0] != 0) std::memcpy(enm, found, sizeof found);
  }
  GET_EDB_PNT(edb, fip, &point->point, &rc);
  std::memcpy(point->enm, enm, sizeof point->enm);
  point->fip = fip;
}

}  // namespace

extern "C" {

void SHT_ESNM(void* edb, uint8_t* cell16, int16_t jk, uint8_t fk, uint8_t* enm,
              int32_t* result) {
  *result = 0;
  std::string t = text_upto(cell16, kCell);
  if (t.empty()) {
    *result = 1;
    qor::pstr_set(enm, {}, kName);
    return;
  }
  NMREC rec = record_of(jk, fk);
  if (rec.sense == 1 || rec.sense == 2) {
    const size_t colon = t.find(':');
    if (colon != std::string::npos) {
      t.resize(colon);
      t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size()
                                                               : t.find_first_not_of(' '));
    } else {
      std::string digits;
      for (char c : t)
        if (c != ' ') digits += c;
      t = digits;
    }
    int32_t number = 0;
    const Refusal why = number_text(t, 1, &number);
    rec.number = number;
    if (why != Refusal::none) {
      *result = 1;
      show_refusal(why);
      return;
    }
    set_part(rec, {});
  } else {
    set_part(rec, t);
    rec.number = 0;
  }

  uint8_t name[41] = {};
  int32_t rc = 0;
  bool fresh = false;
  switch (rec.sense) {
    case 2: {
      GET_ENM_FM_NO(edb, fk, rec.number, name, &rc);
      const std::string old_part = rc == 0 ? part_of(name) : std::string();
      fresh = rc != 0;
      set_part(rec, old_part);
      SHT_NAME_INPUT(&rec);
      RCVR_ENM_FM_DAT(&rec, name);
      if (!fresh) {
        qor::PStr was(old_part), now(part_of(name));
        RENAME_EDB(edb, jk, fk, rec.number, was.raw(), now.raw());
      }
      break;
    }
    case 1:
      GET_ENM_FM_NO(edb, fk, rec.number, name, &rc);
      fresh = rc != 0;
      if (fresh) RCVR_ENM_FM_DAT(&rec, name);
      break;
    case 0:
    case 3:
      // A namesake choice left takes nothing.
      if (!by_name(edb, rec, name, &fresh)) {
        *result = 1;
        return;
      }
      break;
    default:
      *result = 1;
      return;
  }
  if (fresh) register_new(edb, jk, fk, name);
  std::memcpy(enm, name, sizeof name);
  SHT_DISP2(jk, enm, cell16);
}

void SHT_NAME_INPUT(NMREC* rec) {
  CCB ccb{};
  qor::PStr title("名称入力");
  OPN_WND2(&ccb, 1, 22, title.raw(), 2, 2);
  uint8_t guide[81] = {};
  GET_ENAM_GUIDE(rec->FK, guide);
  CON_COLOR(&ccb, -1);
  CON_LOCATE(&ccb, 0, 0);
  SET_CON_COLOR(&ccb, 22, "1111122222122222222221");
  const std::string g = text_upto(guide, 80);
  DSP_STRING(&ccb, int32_t(g.size()), g.data());

  uint8_t name[41] = {};
  int32_t rc = 1;
  if (rec->number > 0) GET_ENM_FM_NO(kept_edb(), rec->FK, rec->number, name, &rc);
  if (rc == 0) {
    UDSP_EDB_NAME(&ccb, 0, 5, name);
  } else {
    UDSP_INT(&ccb, 0, 5, 5, rec->number);
  }

  uint8_t text[256] = {};
  qor::pstr_set(text, text_upto(rec->name, kCell), kCell);
  int16_t code = 0;
  do {
    code = UIF_STR_LMT(&ccb, 0, 11, 10, int32_t(kCell), text);
  } while (code != 0 && code != 5 && code != 7 && code != 8);
  set_part(*rec, text_upto(text, kCell));
  CLS_WND(&ccb);
}

uint8_t SHT_CNT_ENM(int16_t mode, int16_t jk, uint8_t fk, uint8_t* enm, const uint8_t* target) {
  NMREC rec = record_of(jk, fk);
  rec.sense = mode;
  const bool result = CNT_ENM(mode, fk, enm, target);
  if (number_of(enm) == 0) {
    rec.number = 0;
    set_part(rec, part_of(enm));
    RCVR_ENM_FM_DAT(&rec, enm);
    register_new(kept_edb(), jk, fk, enm);
  }
  return result ? 1 : 0;
}

void CHANGE_ENTITY_NAME(int32_t fk, uint8_t* enm) {
  if (enm[0] == 0) return;
  uint8_t found[41] = {};
  int32_t rc = 0;
  GET_ENM_FM_NO(kept_edb(), fk, number_of(enm), found, &rc);
  if (rc == 0) std::memcpy(enm, found, sizeof found);
}

void FILED_JITAI(int32_t number, const uint8_t* part16, uint8_t fk, int16_t jk, uint8_t* enm,
                 int32_t* result) {
  void* edb = kept_edb();
  NMREC rec = record_of(jk, fk);
  rec.sense = 2;
  rec.number = number;
  std::string part = text_upto(part16, kCell);
  uint8_t found[41] = {};
  int32_t rc = 0;
  GET_ENM_FM_NO(edb, fk, number, found, &rc);
  if (rc == 0 && part.find_first_not_of(' ') == std::string::npos) part = part_of(found);
  set_part(rec, part);
  GET_ENM_FM_NMREC(edb, 0, &rec, enm, &rc);
  int32_t jid = 0, kind = 0, fip = 0;
  RD_INF_FM_ENM(edb, jk, enm, &jid, &kind, &fip);
  *result = jid != 0 ? 0 : 1;
  if (*result == 0) WT_INF_EDB(edb, &jid, jk, enm, kind, fip);
}

void SHT_ZAHYO_INP(int16_t jk, uint8_t* cell16, SHT_POINT* point) {
  void* edb = kept_edb();
  uint8_t name[41] = {};
  if (point->enm[0] != 0) {
    std::memcpy(name, point->enm, sizeof name);
  } else {
    NMREC rec = record_of(jk, kPointFigure);
    const std::string t = text_upto(cell16, kCell);
    int32_t rc = 0;
    if (rec.sense == 1 || rec.sense == 2) {
      // The whole text: no blank or colon is taken away here, and 0 is a
      // number the point service may take.
      int32_t number = 0;
      const Refusal why = number_text(t, 0, &number);
      rec.number = number;
      if (why != Refusal::none) {
        point->resolved = 0;
        show_refusal(why);
        return;
      }
      GET_ENM_FM_NO(edb, kPointFigure, rec.number, name, &rc);
      if (rc != 0) RCVR_ENM_FM_DAT(&rec, name);
    } else {
      set_part(rec, t);
      bool fresh = false;
      if (!by_name(edb, rec, name, &fresh)) {
        point->resolved = 0;
        return;
      }
    }
  }
  resolve_point(edb, jk, name, point, false, point->enm[0] != 0);
  SHT_DISP2(jk, point->enm, cell16);
}

void SHT_ZAHYO_INP2(int16_t jk, uint8_t* cell16, SHT_POINT* point) {
  if (point->enm[0] == 0) return;
  uint8_t name[41] = {};
  std::memcpy(name, point->enm, sizeof name);
  resolve_point(kept_edb(), jk, name, point, true, false);
  SHT_DISP2(jk, point->enm, cell16);
}

}  // extern "C"

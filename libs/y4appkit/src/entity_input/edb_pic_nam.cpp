// Module EDBPICNM: the entity field EDB_PIC_NAM. The user types a number,
// a name or both, gives a range in a small window, or picks in the
// drawing; a typed entity that does not exist yet is registered, and in
// the number-then-name modes an existing entity's name part can be changed.
//
// The field-book database editor compiles this module into itself with
// Y4APPKIT_NONM_GET defined (its module NONM_GET). That build takes its
// input mode from the drawing-base mode table, numbers new entities with
// the next free number, ends the name field on key 5 as on Enter, derives
// a missing entity kind from the figure kind, adds the child record only
// for kinds above 99, and takes keys 5, 7 and 8 in the range window as a
// cancel. Its range window is also the editor's search by number
// (NONM_GET).
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "clients/appkit_clients.h"
#include "entity_input/entity_input_internal.h"
#include "entities/entity_internal.h"
#include "qcore/text.h"
#include "y4appkit/consrv0.h"
#include "y4appkit/entity_input.h"
#include "y4conlib/y4conlib.h"
#include "y4edbdll/y4edbdll.h"
#ifdef Y4APPKIT_NONM_GET
#include "y4cmnacs/y4cmnacs.h"
#endif

using namespace appkit;

namespace {

// The drawing-base mode item that holds the editor's input mode.
[[maybe_unused]] constexpr int32_t kModeItem = 16;

// Input state of the module, one per process.
struct InputState {
  int32_t last_key = 0;
  uint8_t current[41] = {};  // the entity name being given
  int32_t number = 0;        // typed in the first field
  uint8_t name[17] = {};
  int32_t number2 = 0;       // typed in the second (range) field
  uint8_t name2[17] = {};
  int16_t jk = 0;
  uint8_t fk = 0;
} g;

int16_t g_mode = 0;  // NO_NAME_SENC_SET

std::string_view view(const uint8_t* p) { return qor::pstr_view(p); }

// The name of a new entity: the number right-aligned in 6, "#", the name.
void build_enm(int32_t number, const uint8_t* name16, uint8_t* enm) {
  char num[16];
  std::snprintf(num, sizeof num, "%6d#", number);
  Text<16> n(name16);
  put_pstr(enm, std::string(num) + std::string(view(n.p())), 40);
}

int16_t input_mode() {
#ifdef Y4APPKIT_NONM_GET
  int32_t v = 0;
  DRFB_MODE_GET(kModeItem, &v);
  return int16_t(v);
#else
  return g_mode;
#endif
}

// The number a new entity takes when none was typed.
int32_t default_number(void* edb, uint8_t fk) {
#ifdef Y4APPKIT_NONM_GET
  int32_t n = 0;
  NEWNO(blk(edb), fk, &n);
  return n;
#else
  (void)edb;
  (void)fk;
  int32_t n = 0;
  uint8_t scratch[17] = {};
  GET_NUMNAM(4, &n, scratch);
  return n;
#endif
}

// Registers an entity name (EDB_DEFOLT_PUT): an existing entity of the
// name is written back with it, otherwise a new record of the kinds is
// appended; the entity then gets its child record of kind JK.
void EDB_DEFOLT_PUT(void* edb, int16_t jk, uint8_t fk, const uint8_t* enm) {
  uint8_t* b = blk(edb);
  Name40 name(enm);
  EDB_NSEEK(b, fk, name.p());
  int32_t eid = 0;
  EREC rec{};
  if (found_id(b, &eid)) {
    EDB_GET(b, &rec);
    std::memcpy(rec.ENM, name.p(), sizeof rec.ENM);
    E_PUT(b, reinterpret_cast<const uint8_t*>(&rec));
  } else {
#ifdef Y4APPKIT_NONM_GET
    if (jk <= 0) {
      switch (fk) {
        case 1: jk = 1; break;
        case 10: jk = 3; break;
        case 37: jk = 4; break;
        case 38: jk = 7; break;
        default: break;
      }
    }
#endif
    EDB_EOD(b);
    SET_EREC(jk, int8_t(fk), 0, -1, 0, name.p(), &rec);
    E_PUT(b, reinterpret_cast<const uint8_t*>(&rec));
    if (!found_id(b, &eid)) return;
  }
#ifdef Y4APPKIT_NONM_GET
  if (rec.JK <= 99) return;
#endif
  EDB_CSEEK(b, eid, rec.JK);
  int32_t child = 0;
  if (found_id(b, &child)) return;
  GREC g_rec{};
  SET_GREC(rec.JK, eid, -1, rec.FACE_INF, &g_rec);
  uint8_t result = 0;
  E_GADD(b, &child, reinterpret_cast<const uint8_t*>(&g_rec), &result);
}

// Gives the entity `eid` the name `enm` (EDB_NAME_CHG).
void EDB_NAME_CHG(void* edb, const uint8_t* enm, int32_t eid) {
  uint8_t* b = blk(edb);
  EDB_POS(b, eid);
  int32_t at = 0;
  if (!found_id(b, &at)) return;
  EREC rec{};
  EDB_GET(b, &rec);
  Name40 name(enm);
  std::memcpy(rec.ENM, name.p(), sizeof rec.ENM);
  E_PUT(b, reinterpret_cast<const uint8_t*>(&rec));
}

// A new entity of the typed number and name, numbered by default when no
// number was typed.
void register_new(void* edb, int16_t jk, uint8_t fk, int32_t* number, const uint8_t* name16,
                  uint8_t* enm) {
  if (*number == 0) *number = default_number(edb, fk);
  build_enm(*number, name16, enm);
  EDB_DEFOLT_PUT(edb, jk, fk, enm);
}

// The end of the name field in the number-then-name modes: register a new
// entity, or give the typed name to the entity the number found.
void name_done(void* edb, int16_t jk, uint8_t fk, int32_t* number, const uint8_t* name16,
               uint8_t* enm) {
  if (enm[0] == 0) {
    register_new(edb, jk, fk, number, name16, enm);
    return;
  }
  Name40 name(enm);
  EDB_NSEEK(blk(edb), fk, name.p());
  int32_t eid = 0;
  if (!found_id(blk(edb), &eid)) {
    EDB_DEFOLT_PUT(edb, jk, fk, enm);
    return;
  }
  std::string_view s = view(name.p());
  size_t hash = qor::find_single(s, '#');
  std::string renamed(hash == std::string_view::npos ? s : s.substr(0, hash + 1));
  Text<16> n(name16);
  renamed += view(n.p());
  put_pstr(enm, renamed, 40);
  EDB_NAME_CHG(edb, enm, eid);
}

// The name a range field starts from: the number right-aligned in 6 and
// "#", or six blanks, "#" and the name when there is no number; empty when
// neither is given.
void field_enm(int32_t number, const uint8_t* name16, uint8_t* enm) {
  enm[0] = 0;
  if (number != 0) {
    char num[16];
    std::snprintf(num, sizeof num, "%6d#", number);
    put_pstr(enm, num, 40);
  } else if (name16[0] != 0) {
    Text<16> n(name16);
    put_pstr(enm, "      #" + std::string(view(n.p())), 40);
  }
}

void show(CCB* ccb, int32_t line, int32_t column, std::string_view text) {
  uint8_t t[256] = {};
  put_pstr(t, text, 255);
  DISP_LONG_STR0(ccb, line, column, t);
}

constexpr const char* kRangeMessage = "連続名称として扱えません";

}  // namespace

extern "C" {

void NO_NAME_SENC_SET(int16_t mode) { g_mode = mode; }
int16_t GET_NONM_SENCE() { return g_mode; }

void DISP_ENTNAM(CCB* ccb, int32_t line, int32_t column, const uint8_t* enm) {
  Name40 name(enm);
  std::string_view s = view(name.p());
  if (s.empty()) {
    show(ccb, line, column, "     :          ");
    return;
  }
  std::string t(s.substr(qor::is_lead(uint8_t(s[0])) ? 2 : 1));
  size_t hash = qor::find_single(t, '#');
  if (hash != std::string::npos) t[hash] = ':';
  uint8_t f[81] = {};
  put_pstr(f, t, 80);
  STRINGFORMAT0(f, 17);
  show(ccb, line, column, view(f));
}

void GET_ENUM(CCB* ccb, int32_t line, int32_t column, int32_t* number, double* pick, int32_t* key) {
  int32_t v = *number;
  GET_INTEGER0(ccb, line, column, 5, &v, &pick[0], &pick[1], &pick[2], key);
  if (*key != 0 && *key != 18) return;
  if (v > 0) {
    *number = v;
  } else {
    BUZZER(ccb);
    *key = 9999;
  }
}

void GET_ENAM(CCB* ccb, int32_t line, int32_t column, int32_t length, uint8_t* text40,
              double* pick, int32_t* key) {
  uint8_t buf[256] = {};
  Name40 old(text40);
  std::memcpy(buf, old.p(), size_t(old.p()[0]) + 1);
  int32_t len = length;
  CON_LOCATE(ccb, line, column);
  GET_STRING_SCROOL(ccb, 10, &len, buf);
  *key = CON_RTN2(ccb, &pick[0], &pick[1], &pick[2]);
  if (*key != 0 && *key != 18) return;
  len = len < 0 ? 0 : len > length ? length : len;
  put_pstr(text40, std::string_view(reinterpret_cast<const char*>(buf + 1), size_t(len)),
           size_t(length < 40 ? length : 40));
}

void GET_EDB_NUM(CCB* ccb, void* edb, int32_t line, int32_t column, int16_t jk, uint8_t fk,
                 double* pick, int32_t* number, uint8_t* enm, int32_t* key) {
  GET_ENUM(ccb, line, column, number, pick, key);
  if (*key == 0 || *key == 18) {
    EDB_NUM_SRC0(edb, *number, fk, enm);
    if (enm[0] == 0 && jk == 0 && fk == 10) EDB_NUM_SRC0(edb, *number, 29, enm);
  } else if (*key == 9999) {
    DISP_ENTNAM(ccb, line, column, enm);
  }
}

void GET_EDB_NAM(CCB* ccb, void* edb, int32_t line, int32_t column, int16_t jk, uint8_t fk,
                 double* pick, uint8_t* name16, uint8_t* enm, int32_t* key) {
  uint8_t text[41] = {};
  copy_text(text, name16, 16);
  GET_ENAM(ccb, line, column, 16, text, pick, key);
  if (*key != 0 && *key != 18) return;
  copy_text(name16, text, 16);
  EDB_NAM_SRC0(edb, name16, fk, enm);
  if (enm[0] == 0 && jk == 0 && fk == 10) EDB_NAM_SRC0(edb, name16, 29, enm);
}

void INP_NONAME(CCB* ccb, void* edb, int32_t line, int32_t column, int16_t jk, uint8_t fk,
                double* pick, int32_t* number, uint8_t* name16, uint8_t* enm, int32_t* key) {
  *number = 0;
  name16[0] = 0;
  EDB_ENM_NUM(edb, enm, number);
  EDB_ENM_NAM(edb, enm, name16);
  DISP_ENTNAM(ccb, line, column, enm);
  const int16_t mode = input_mode();
  if (mode == 0) {
    GET_EDB_NAM(ccb, edb, line, column + 6, jk, fk, pick, name16, enm, key);
    if (*key == 0 && enm[0] == 0) {
#ifdef Y4APPKIT_NONM_GET
      *number = 0;  // always the next free number
#endif
      register_new(edb, jk, fk, number, name16, enm);
    }
    return;
  }
  if (mode == 1) {
    GET_EDB_NUM(ccb, edb, line, column, jk, fk, pick, number, enm, key);
    if (*key == 0 && enm[0] == 0) {
      uint8_t none[17] = {};
      register_new(edb, jk, fk, number, none, enm);
    }
    return;
  }
  if (mode != 2 && mode != 3) {
    *key = 0;
    return;
  }
  int step = 1;
  while (step == 1 || step == 2) {
    if (step == 1) {
      GET_EDB_NUM(ccb, edb, line, column, jk, fk, pick, number, enm, key);
    } else {
      uint8_t text[41] = {};
      copy_text(text, name16, 16);
      GET_ENAM(ccb, line, column + 6, 16, text, pick, key);
      copy_text(name16, text, 16);
    }
    const int32_t k = *key;
    if (k == 0 && step == 1) {
      step = enm[0] == 0 ? 2 : 0;
    } else if (k == 0 && step == 2) {
      name_done(edb, jk, fk, number, name16, enm);
      step = 0;
    } else if (k == 2 && step == 2) {
      step = 1;
    } else if (k == 4 && step == 1) {
      step = 2;
    } else if (k == 5) {
      if (step == 2) {
        *key = 0;
#ifdef Y4APPKIT_NONM_GET
        name_done(edb, jk, fk, number, name16, enm);
#endif
      }
      step = 0;
    } else {
      step = 0;
    }
  }
}

bool NAM_RENZOK_CHK(const uint8_t* first16, const uint8_t* last16) {
  auto head = [](const uint8_t* p) {
    Text<16> t(p);
    std::string s(view(t.p()));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.back() >= '0' && s.back() <= '9') s.pop_back();
    return s;
  };
  return head(first16) == head(last16);
}

bool FROMTO_EXIST(void* edb, int16_t jk, uint8_t fk, const uint8_t* enm, int32_t* first,
                  uint8_t* first16, int32_t* last, uint8_t* last16) {
  uint8_t label[81] = {};
  if (jk == 0)
    EDB_KNDNAM_FREP(edb, fk, label);
  else
    EDB_KNDNAM_EREP(edb, jk, label);
  STRINGFORMAT0(label, 6);
  CCB ccb{};
  CON_OPEN(&ccb, 26, 2);
  uint8_t title[81] = {};
  put_pstr(title, "データ読み込み", 80);
  DSP_TITLE(&ccb, title);
  uint8_t colours[256] = {};
  put_pstr(colours, "11111111122222122222222221", 255);
  DEF_CON_COLOR0(&ccb, 0, 0, colours);
  DEF_CON_COLOR0(&ccb, 1, 0, colours);
  show(&ccb, 0, 0, "  " + std::string(view(label)) + "[     :          ]");
  show(&ccb, 1, 0, "～" + std::string(view(label)) + "[     :          ]");

  uint8_t enm1[41] = {}, enm2[41] = {};
  copy_text(enm1, enm, 40);
  if (enm1[0] == 0) field_enm(*first, first16, enm1);
  DISP_ENTNAM(&ccb, 0, 9, enm1);
  copy_text(last16, first16, 16);
  field_enm(*last, last16, enm2);

  double pick[3] = {};
  int step = 2;
  bool cancelled = false;
  while (step == 1 || step == 2) {
    int32_t key = 0;
    if (step == 1)
      INP_NONAME(&ccb, edb, 0, 9, jk, fk, pick, first, first16, enm1, &key);
    else
      INP_NONAME(&ccb, edb, 1, 9, jk, fk, pick, last, last16, enm2, &key);
    if (key == 0 && step == 1) {
      step = 2;
    } else if (key == 0) {
      if (*first != 0 && *last != 0) break;
      if (NAM_RENZOK_CHK(first16, last16)) break;
      uint8_t msg[81] = {};
      put_pstr(msg, kRangeMessage, 80);
      if (!ERROR_KAKUNIN0(msg)) {
        last16[0] = 0;
        break;
      }
    } else if (key == 1) {
      step = 1;
    } else if (key == 18 && step == 1) {
      step = 2;
    } else if (key == 5 || key == 7 || key == 8) {
#ifdef Y4APPKIT_NONM_GET
      // A cancel: never a range of -1 to -1, nor (on 7) the first name
      // taken for a range because the last name starts as its copy.
      cancelled = true;
#endif
      break;
    }
  }
  CON_CLOSE(&ccb);
  if (cancelled) return false;
  return (*first != 0 && *last != 0) || (first16[0] != 0 && last16[0] != 0);
}

void EDB_NEXT_EID(void* edb, int32_t* jid) {
  *jid = 0;
  if (g.last_key == 18) {
    EDB_FROM_NEXT(edb, jid);
    return;
  }
  if (g.last_key != 0 && g.last_key != 6) return;
  int32_t jk = 0, fk = 0;
  while (EDB_NEXT_KIND_REP(edb, &jk, &fk)) {
    uint8_t enm[41] = {};
    EDB_ENM_GET(edb, fk, g.number, g.name, enm);
    if (enm[0] == 0) continue;
    int32_t id = 0;
    EDB_ENM_EID_GET(edb, jk, fk, enm, &id);
    if (id > 0) {
      copy_text(g.current, enm, 40);
      *jid = id;
      return;
    }
  }
}

void EDB_PIC_NAM(CCB* ccb, void* dbcb, void* edb, int32_t line, int32_t column, int16_t jk,
                 uint8_t fk, int32_t mode, int32_t* jid, uint8_t* enm, int32_t* key) {
  NO_NAME_SENC_SET(int16_t(mode));
  CHG_PCUR(ccb, 3, 3, 3);
  *jid = 0;
  g.jk = jk;
  g.fk = fk;
  for (;;) {
    copy_text(g.current, enm, 40);
    EDB_NEXT_KIND_REP_STT(edb);
    double pick[3] = {};
    int32_t k = 0;
    INP_NONAME(ccb, edb, line, column, jk, fk, pick, &g.number, g.name, g.current, &k);
    g.last_key = k;
    if (k == 18) {
      g.number2 = 0;
      g.name2[0] = 0;
      if (!FROMTO_EXIST(edb, 0, fk, g.current, &g.number, g.name, &g.number2, g.name2)) continue;
      uint8_t n1[41] = {}, n2[41] = {};
      copy_text(n1, g.name, 16);
      copy_text(n2, g.name2, 16);
      EDB_FROM_NONM(edb, 0, fk, g.number, g.number2, n1, n2);
      EDB_FROM_NEXT(edb, jid);
      copy_text(g.current, enm, 40);
      if (*jid > 0) DISP_ENTNAM(ccb, line, column, g.current);
      break;
    }
    if (k == 6 || k == 951) {
      g.number = 0;
      g.name[0] = 0;
      EDB_PIC_SELECT(dbcb, edb, 0, fk, pick[0], pick[1], pick[2], jid, g.current);
      if (*jid > 0) {
        EDB_ENM_NUM(edb, g.current, &g.number);
        EDB_ENM_NAM(edb, g.current, g.name);
        DISP_ENTNAM(ccb, line, column, g.current);
        break;
      }
      BUZZER(ccb);
      continue;
    }
    if (k == 0) {
      if (g.current[0] == 0) EDB_ENM_GET(edb, fk, g.number, g.name, g.current);
      *jid = 0;
      if (g.current[0] != 0) {
        EDB_ENM_EID_GET(edb, 0, fk, g.current, jid);
        // A D-line asked for and a curve found by the field: its id.
        if (*jid == 0 && jk == 0 && fk == 10) EDB_ENM_EID_GET(edb, 0, 29, g.current, jid);
      }
      if (*jid == 0) {
        EDB_NEXT_EID(edb, jid);
        if (*jid > 0) DISP_ENTNAM(ccb, line, column, g.current);
      }
    }
    break;
  }
  if (*jid > 0) copy_text(enm, g.current, 40);
  *key = g.last_key;
}

#ifdef Y4APPKIT_NONM_GET
bool NONM_GET(void* edb, uint8_t fk, int32_t* first, const uint8_t* name16, int32_t* last) {
  // The window starts from the number, or from the name part when there is
  // no number; the last name starts as a copy of the first.
  uint8_t first16[17] = {}, last16[17] = {};
  copy_text(first16, name16, 16);
  const uint8_t none[1] = {0};
  return FROMTO_EXIST(edb, 0, fk, none, first, first16, last, last16);
}
#endif

}  // extern "C"

// Number/name input limits, the number/name sense of an entity kind, the
// application mode table kept with the drawing (Y4CMNACS mode records) and
// the names given to new entities.
#include <cstring>

#include "clients/appkit_clients.h"
#include "entities/enames_internal.h"
#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/enames.h"
#include "y4cmnacs/y4cmnacs.h"

using namespace appkit;

namespace {

// Input limits: digits of the number field, visible width of the name field.
int32_t g_no_limit = 0;
// Both limits stay 0 until DEF_NO_NM_LIMIT sets them; they are stored unchecked and shared by
// every caller in the process.
int32_t g_nm_limit = 0;

// The drawing-base mode item that holds the drawing's number/name sense.
constexpr int32_t kSenseItem = 16;

// A mode record: default number, sense code (sense + 1; 0 not set), the
// default name (length byte and 80), reserved bytes (zero).
struct QOR_PACKED ModeRecord {
  int32_t number;
  int32_t sense_code;
  uint8_t name[81];
  uint8_t reserved[39];
};
// 4 + 4 + 81 + 39 bytes make 128. A new field has to be taken out of reserved, or the records
// exchanged through DRFB_MSUB_GET and DRFB_MSUB_PUT no longer line up.
QOR_RECORD(ModeRecord, 128);
QOR_OFFSET(ModeRecord, name, 8);

ModeRecord read_mode(int32_t mode) {
  ModeRecord r;
  DRFB_MSUB_GET(mode, reinterpret_cast<uint8_t*>(&r));
  return r;
}

// Takes the record by value, so clearing the reserved bytes does not touch the caller's copy.
void write_mode(int32_t mode, ModeRecord r) {
  std::memset(r.reserved, 0, sizeof r.reserved);
  DRFB_MSUB_PUT(mode, reinterpret_cast<const uint8_t*>(&r));
}

// A name part padded with blanks to exactly 16 characters.
std::string padded16(std::string s) {
  // The cut comes first, at a whole character: a double-byte character lying across bytes 16 and
  // 17 is dropped and byte 16 becomes a blank.
  s.resize(qor::safe_cut(s, 16));
  s.resize(16, ' ');
  return s;
}

// 0 means the kind has no mode record; callers must test for it before reading or writing one.
int32_t mode_of_kind(int32_t jk) {
  switch (jk) {
    case 1: case 111: return 5;
    case 121: return 6;
    case 101: case 201: case 301: case 311: case 331: case 341: case 401: return 4;
    case 103: case 303: case 313: case 403: return 2;
    case 105: return 3;
    case 204: case 207: case 344: return 1;
    case 351: return 35;
    case 353: return 30;
    case 360: return 37;
    case 361: return 31;
    case 365: return 26;
    case 369: return 27;
    case 370: return 36;
    case 371: return 32;
    case 379: return 28;
    case 381: return 33;
    case 383: return 29;
    default: return 0;
  }
}

int32_t drawing_sense() {
  int32_t v = 0;
  DRFB_MODE_GET(kSenseItem, &v);
  return v;
}

uint8_t* block_or_kept(void* edb) { return edb ? static_cast<uint8_t*>(edb) : kept_edb(); }

}  // namespace

namespace appkit {

void no_nm_limit(int32_t* first, int32_t* second) {
  *first = g_no_limit;
  *second = g_nm_limit;
}

}  // namespace appkit

extern "C" {

void DEF_NO_NM_LIMIT(int32_t number_digits, int32_t name_width) {
  g_no_limit = number_digits;
  g_nm_limit = name_width;
}

void REP_NO_NM_LIMIT(int32_t* number_digits, int32_t* name_width) { no_nm_limit(number_digits, name_width); }

void RCL_AP_MODE_TBL(int32_t mode, int32_t* number, int32_t* sense_code, uint8_t* name80) {
  ModeRecord r = read_mode(mode);
  *number = r.number;
  *sense_code = r.sense_code;
  qor::pstr_set(name80, text_upto(r.name, 80), 80);
}

// Replaces the whole record, sense code included, whereas PUT_NUMNAM and PUT_NAMSNC read it first
// and change only their own fields.
void DEF_AP_MODE_TBL(int32_t mode, int32_t number, int32_t sense_code, const uint8_t* name80) {
  ModeRecord r{};
  r.number = number;
  r.sense_code = sense_code;
  qor::pstr_set(r.name, text_upto(name80, 80), 80);
  write_mode(mode, r);
}

void GET_NUMNAM(int32_t mode, int32_t* number, uint8_t* name16) {
  ModeRecord r = read_mode(mode);
  *number = r.number;
  qor::pstr_set(name16, padded16(text_upto(r.name, 80)), 16);
}

void PUT_NUMNAM(int32_t mode, int32_t number, const uint8_t* name16) {
  ModeRecord r = read_mode(mode);
  r.number = number;
  qor::pstr_set(r.name, padded16(text_upto(name16, 16)), 80);
  write_mode(mode, r);
}

void GET_NAMSNC(int32_t mode, int32_t* sense) {
  int32_t code = read_mode(mode).sense_code;
  *sense = code == 0 ? 9 : code - 1;
}

void PUT_NAMSNC(int32_t mode, int32_t sense) {
  ModeRecord r = read_mode(mode);
  r.sense_code = sense == 9 ? 0 : sense + 1;
  write_mode(mode, r);
}

void SET_NONM_JSENSE(int32_t jk, int32_t* mode, int32_t* sense) {
  *mode = mode_of_kind(jk);
  int32_t s = 9;
  // The drawing's own sense applies in two cases: the kind has no mode, or its mode has no sense
  // set.
  if (*mode != 0) GET_NAMSNC(*mode, &s);
  *sense = s == 9 ? drawing_sense() : s;
}

int16_t SENSE_NO_NM_DEF(int32_t jk) {
  int32_t mode = 0, sense = 0;
  SET_NONM_JSENSE(jk, &mode, &sense);
  return int16_t(sense);
}

// Hands out the next number for a mode and saves it as the new default, so every call moves the
// stored state on. A null edb means the kept block.
void POP_DEF_NO(void* edb, int32_t mode, int32_t fk, int32_t* number) {
  int32_t n = 0;
  uint8_t name[17];
  GET_NUMNAM(mode, &n, name);
  // A default below 1 counts as 1, and the step for the name is measured from that corrected
  // value.
  if (n < 1) n = 1;
  const int32_t read = n;
  // Past 99999 the count does not go on from the default; NEWNO chooses the number instead.
  if (n > 99999) NEWNO(block_or_kept(edb), uint8_t(fk), &n);
  else NXTNO(block_or_kept(edb), uint8_t(fk), &n);
  // The name part advances by the same distance as the number: if the default was 7 and NXTNO
  // settles on 9, the name counts up by 2. The difference is formed in 64 bits so that the
  // subtraction cannot overflow.
  std::string part = name_count_up(int32_t(int64_t(n) - read), text_upto(name, 16));
  uint8_t stored[17];
  qor::pstr_set(stored, part, 16);
  PUT_NUMNAM(mode, n, stored);
  *number = n;
}

void POP_DEF_NM(void* edb, int32_t mode, int32_t fk, uint8_t* name80) {
  int32_t n = 0;
  // Advances the default first and then reads back the name saved with it, so asking for a name
  // also uses up a number.
  POP_DEF_NO(edb, mode, fk, &n);
  uint8_t name[17];
  GET_NUMNAM(mode, &n, name);
  qor::pstr_set(name80, text_upto(name, 16), 80);
}

// An unlisted kind is reported and gives -1, so callers must test for a negative result before
// using it as a job kind.
int16_t CVT_JKD_FM_FKD(int32_t fk) {
  switch (fk) {
    case 0: return 0;
    case 1: case 3: return 1;
    case 5: case 26: return 2;
    case 10: case 29: return 3;
    case 31: return 8;
    case 35: return 6;
    case 37: return 4;
    case 38: return 7;
    case 41: return 5;
    case 127: return 127;
    default:
      report_bad_value("図形種別", fk);
      return -1;
  }
}

void GET_NEW_JOBNM(int32_t jk, int32_t fk, uint8_t* enm) {
  int32_t mode = 0, sense = 0, number = 0;
  SET_NONM_JSENSE(jk, &mode, &sense);
  uint8_t part[81] = {};
  if (mode != 0) {
    POP_DEF_NO(kept_edb(), mode, fk, &number);
    POP_DEF_NM(kept_edb(), mode, fk, part);
  } else {
    NEWNO(kept_edb(), uint8_t(fk), &number);
    // Without a mode there is no default name, so the number doubles as the name part: 12 gives
    // "12".
    qor::pstr_set(part, std::to_string(number), 80);
  }
  MAKE_ENM_FM_NUMNAM(fk, number, part, enm);
}

void GET_NEW_ENTNM(int32_t fk, uint8_t* enm) {
  int16_t jk = CVT_JKD_FM_FKD(fk);
  if (jk < 0) {
    // An unlisted figure kind leaves an empty name, and no number is drawn for it.
    qor::pstr_set(enm, {}, 40);
    return;
  }
  GET_NEW_JOBNM(jk, fk, enm);
}

// Makes the number and name part of enm the default of the kind's mode, so the next POP_DEF_NO
// continues from there. Kinds without a mode are ignored.
void SET_NEW_JOBNM(int32_t jk, int32_t, const uint8_t* enm) {
  int32_t mode = 0, sense = 0;
  SET_NONM_JSENSE(jk, &mode, &sense);
  if (mode == 0) return;
  int32_t number = 0;
  uint8_t part[17];
  GET_NO_FM_ENAME(enm, &number);
  GET_NM_FM_ENAME(enm, part);
  PUT_NUMNAM(mode, number, part);
}

}  // extern "C"

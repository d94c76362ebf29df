// Road drawing and survey conditions moved between the application common
// areas and records, after the system-id check.
#include "roadcmn/conditions.h"

#include <cstring>

#include "condition_map.h"
#include "qcore/record.h"
#include "roadcmn/context.h"
#include "y4nubexd/y4nubexd.h"

namespace road {
namespace {

using map::Form;
using map::Piece;
using map::Use;

constexpr int kPenLimit = 99;

void get(int area, int offset, void* buffer, int length) {
  AP_COM_AREA_GET(area, offset, buffer, length);
}
void put(int area, int offset, const void* buffer, int length) {
  AP_COM_AREA_PUT(area, offset, buffer, length);
}

void read_piece(const Piece& p, uint8_t* record) {
  uint8_t* at = record + p.record;
  switch (p.form) {
    case Form::Bytes: get(p.area, p.offset, at, p.count); break;
    case Form::Real:
      for (int i = 0; i < p.count; ++i) {
        uint8_t b[4];
        get(p.area, p.offset + 4 * i, b, 4);
        qor::st_f64(at + 8 * i, static_cast<double>(qor::ld_f32(b)));
      }
      break;
    case Form::Pens: {
      uint16_t words[64];
      PEN_SET(p.area, p.offset, words, p.count);
      for (int i = 0; i < p.count; ++i) qor::st_u16(at + 2 * i, words[i]);
      break;
    }
  }
}

void write_piece(const Piece& p, const uint8_t* record) {
  const uint8_t* at = record + p.record;
  switch (p.form) {
    case Form::Bytes: put(p.area, p.offset, at, p.count); break;
    case Form::Real:
      for (int i = 0; i < p.count; ++i) {
        uint8_t b[4];
        qor::st_f32(b, static_cast<float>(qor::ld_f64(at + 8 * i)));
        put(p.area, p.offset + 4 * i, b, 4);
      }
      break;
    case Form::Pens: {
      uint16_t words[64];
      for (int i = 0; i < p.count; ++i) words[i] = qor::ld_u16(at + 2 * i);
      PEN_GET(p.area, p.offset, words, p.count);
      break;
    }
  }
}

// The values the writers compute after the table's pieces.
void write_computed(uint8_t kind, const uint8_t* record) {
  switch (kind) {
    case 0: {
      const uint8_t flag = (record[765] & 1) != 0 ? 1 : 0;
      put(1, 4155, &flag, 1);
      put(1, 8531, &flag, 1);
      break;
    }
    case 1: {
      // The station name, a string[3] at 9..12, widened to a string[8].
      uint8_t name[9] = {};
      std::memcpy(name, record + 9, 4);
      put(1, 4130, name, 9);
      put(1, 8488, name, 9);
      break;
    }
    case 7: {
      uint8_t b[4];
      qor::st_f32(b, 0.8f);
      put(1, 104, b, 4);
      put(1, 9175, record + 63, 1);
      put(1, 9176, record + 64, 4);
      qor::st_f32(b, qor::ld_f32(record + 64) / 2.0f);
      put(1, 9180, b, 4);
      break;
    }
    default: break;
  }
}

void check_road() {
  if (!RSYSTEM_ID_CHK()) CSYS_END();
}

void check_survey() {
  if (!SSYSTEM_ID_CHK(0)) CSYS_END();
}

// The survey condition areas of area 1 by kind.
struct SurveyArea {
  int16_t offset;
  int16_t length;
};
constexpr SurveyArea kSurvey[kSJknKinds] = {{4128, 2}, {4130, 25}, {4162, 8}, {4178, 9}, {4194, 128}};

// The mode bytes of kind 0 by mode: (record byte, caller byte, count).
struct ModeBytes {
  int16_t record, caller, count;
};
constexpr ModeBytes kMode3[] = {{748, 11, 9}, {757, 20, 8}, {728, 28, 16}, {744, 44, 4}};

std::span<const ModeBytes> mode_bytes(uint8_t mode) {
  static constexpr ModeBytes k0[] = {{765, 11, 1}};
  static constexpr ModeBytes k1[] = {{766, 11, 1}};
  static constexpr ModeBytes k2[] = {{767, 11, 1}};
  static constexpr ModeBytes k4[] = {{725, 11, 3}};
  static constexpr ModeBytes k5[] = {{724, 11, 1}};
  switch (mode) {
    case 0: return k0;
    case 1: return k1;
    case 2: return k2;
    case 3: return kMode3;
    case 4: return k4;
    case 5: return k5;
    default: return {};
  }
}

}  // namespace

void PEN_SET(int32_t area, int32_t offset, uint16_t* words, int32_t count) {
  if (words == nullptr || count <= 0 || count > 256) return;
  uint8_t bytes[256];
  get(area, offset, bytes, count);
  for (int32_t i = 0; i < count; ++i) words[i] = bytes[i];
}

void PEN_GET(int32_t area, int32_t offset, const uint16_t* words, int32_t count) {
  if (words == nullptr || count <= 0 || count > 256) return;
  uint8_t bytes[256];
  for (int32_t i = 0; i < count; ++i)
    bytes[i] = words[i] <= kPenLimit ? static_cast<uint8_t>(words[i]) : uint8_t{1};
  put(area, offset, bytes, count);
}

void RCL_GRJKN(uint8_t kind, uint8_t* record) {
  check_road();
  if (record == nullptr) return;
  for (const Piece& p : map::pieces(kind))
    if (p.use == Use::Both) read_piece(p, record);
}

void STR_GRJKN2(uint8_t kind, const uint8_t* record) {
  check_road();
  if (record == nullptr || kind >= kGrJknKinds) return;
  for (const Piece& p : map::pieces(kind))
    if (p.use != Use::FullWrite) write_piece(p, record);
  write_computed(kind, record);
}

void STR_GRJKN(uint8_t kind, const uint8_t* record) {
  check_road();
  STR_GRJKN2(kind, record);
  if (record == nullptr) return;
  for (const Piece& p : map::pieces(kind))
    if (p.use == Use::FullWrite) write_piece(p, record);
}

void CRTJKN_MODEGET(uint8_t mode, uint8_t* record) {
  uint8_t kind0[kGrJknSize] = {};
  RCL_GRJKN(0, kind0);
  if (record == nullptr) return;
  for (const ModeBytes& m : mode_bytes(mode))
    std::memcpy(record + m.caller, kind0 + m.record, static_cast<size_t>(m.count));
}

void CRTJKN_MODEPUT(uint8_t mode, const uint8_t* record) {
  uint8_t kind0[kGrJknSize] = {};
  RCL_GRJKN(0, kind0);
  if (record == nullptr) return;
  for (const ModeBytes& m : mode_bytes(mode))
    std::memcpy(kind0 + m.record, record + m.caller, static_cast<size_t>(m.count));
  STR_GRJKN(0, kind0);
}

void RCL_SJKN(uint8_t* record) {
  check_survey();
  if (record == nullptr || record[0] >= kSJknKinds) return;
  const SurveyArea& a = kSurvey[record[0]];
  get(1, a.offset, record + 1, a.length);
}

void STR_SJKN(const uint8_t* record) {
  check_survey();
  if (record == nullptr || record[0] >= kSJknKinds) return;
  const SurveyArea& a = kSurvey[record[0]];
  put(1, a.offset, record + 1, a.length);
}

void RCL_JKN(uint8_t* record) { RCL_SJKN(record); }
void STR_JKN(const uint8_t* record) { STR_SJKN(record); }

int16_t COM_NO_AREA() { return 4128; }
int16_t COM_SOK_AREA() { return static_cast<int16_t>(COM_NO_AREA() + 2); }
int16_t COM_SUCHI_AREA() { return static_cast<int16_t>(COM_SOK_AREA() + 32); }
int16_t COM_STGIA_AREA() { return static_cast<int16_t>(COM_SUCHI_AREA() + 16); }
int16_t COM_DUMMY_AREA() { return static_cast<int16_t>(COM_STGIA_AREA() + 16); }

void RCL_OPEN_DUMMY(int32_t& a, int32_t& b, int32_t& c) {
  uint8_t v[3] = {};
  get(1, 50, v, 3);
  a = v[0];
  b = v[1];
  c = v[2];
}

void STR_OPEN_DUMMY(uint8_t a, uint8_t b, uint8_t c) {
  const uint8_t v[3] = {a, b, c};
  put(1, 50, v, 3);
}

void RCL_BKOUBAI(uint8_t* value) { if (value) get(0, 752, value, 4); }
void STR_BKOUBAI(const uint8_t* value) { if (value) put(0, 752, value, 4); }
void RCL_OKIGOJKN(uint8_t* record) { if (record) get(0, 1746, record, 19); }
void STR_OKIGOJKN(const uint8_t* record) { if (record) put(0, 1746, record, 19); }
void RCL_HNAMEJKN(uint8_t* record) { if (record) get(0, 1765, record, 42); }
void STR_HNAMEJKN(const uint8_t* record) { if (record) put(0, 1765, record, 42); }
void RCL_RRNDJKN(uint8_t* record) { if (record) get(0, 1807, record, 3); }
void STR_RRNDJKN(const uint8_t* record) { if (record) put(0, 1807, record, 3); }

}  // namespace road

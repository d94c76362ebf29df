// Modules PCLRDR, WT_ENT, CAL_AP, WT_DRAFT and CHG_FNM: starting a helper
// task program with one sheet and waiting for its answer byte.
#include <cstring>
#include <string>
#include <string_view>

#include "qcore/record.h"
#include "qcore/text.h"
#include "y4appkit/helper_tasks.h"
#include "y4nubexd/y4nubexd.h"

namespace {

struct Field {
  const void* data;
  int32_t size;
};

// Opens the channel, sends the fields in order and receives one byte. Any
// failing call makes the result -1: a byte that never arrived is not an
// answer.
int32_t run_helper(const uint8_t* program, std::initializer_list<Field> fields) {
  char name[15];
  CHR_FM_STR(program, name);
  TCB tcb{};
  if (TSKOPEN(&tcb, name, " ") != 0) return -1;
  for (const Field& f : fields)
    if (P_SEND(&tcb, f.data, f.size) != 0) return -1;
  uint8_t answer = 0;
  if (P_RECV(&tcb, &answer, 1) != 0) return -1;
  return answer;
}

}  // namespace

extern "C" {

void CHR_FM_STR(const uint8_t* program, char* name15) {
  std::string_view in = qor::pstr_view(program);
  std::string s(in.substr(0, qor::safe_cut(in, 16)));
  if (s.size() < 2 || s[1] != ':') s = "A:" + s;
  if (s.find(".EXE") == std::string::npos) s += ".EXE";
  s = s.substr(0, qor::safe_cut(s, 15));
  std::memset(name15, ' ', 15);
  std::memcpy(name15, s.data(), s.size());
}

void EXEC_PCLRDR(const uint8_t* program, int32_t value, const uint8_t* sheet_rec,
                 int32_t* result) {
  uint8_t v[4];
  qor::st_i32(v, value);
  *result = run_helper(program, {{"PCLRDR  ", 8}, {v, 4}, {sheet_rec, kHelperSheetRecSize}});
}

void EXEC_WT_ENT(const uint8_t* program, const uint8_t* sheet_rec, int32_t* result) {
  *result = run_helper(program, {{"WT_ENT  ", 8}, {sheet_rec, kHelperSheetRecSize}});
}

void EXEC_CAL_AP(const uint8_t* program, const uint8_t* sheet_rec, int32_t* result) {
  *result = run_helper(program, {{"CAL_AP  ", 8}, {sheet_rec, kHelperSheetRecSize}});
}

void EXEC_WT_DRF(const uint8_t* program, const uint8_t* sheet_rec, int16_t value,
                 int32_t* result) {
  uint8_t v[2];
  qor::st_i16(v, value);
  *result = run_helper(program, {{"WT_DRAFT", 8}, {sheet_rec, kHelperSheetRecSize}, {v, 2}});
}

}  // extern "C"

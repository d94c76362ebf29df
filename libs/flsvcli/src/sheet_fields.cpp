// Fields of a sheet: form (601), user name (602, 603), note (604, 605),
// time stamp (607).
#include "flsvc_block.h"

extern "C" {

int32_t SET_SFCA(int32_t sheet, int32_t form) {
  flsvcli::Block b(601);
  b.i16(2, sheet);
  // Only the low 16 bits travel, so a form number of 65540 would arrive as 4.
  b.i16(4, form);
  return b.exchange();
}

int32_t GET_SUNA(int32_t sheet, uint8_t* name20) {
  flsvcli::Block b(602);
  b.i16(2, sheet);
  // The buffer needs 21 bytes, a length byte and up to 20 of text, and keeps its old content on
  // failure.
  return flsvcli::ask_text(b, 4, 20, name20);
}

int32_t SET_SUNA(int32_t sheet, const uint8_t* name) {
  flsvcli::Block b(603);
  b.i16(2, sheet);
  b.text(4, qor::pstr_view(name), 20);
  return b.exchange();
}

int32_t GET_SNA(int32_t sheet, uint8_t* note60) {
  flsvcli::Block b(604);
  b.i16(2, sheet);
  return flsvcli::ask_text(b, 4, 60, note60);
}

int32_t SET_SNA(int32_t sheet, const uint8_t* note) {
  flsvcli::Block b(605);
  b.i16(2, sheet);
  b.text(4, qor::pstr_view(note), 60);
  return b.exchange();
}

int32_t SET_SPDA(int32_t sheet, int32_t year, int32_t month, int32_t day, int32_t hour,
                 int32_t minute, int32_t second, int32_t hundredths) {
  flsvcli::Block b(607);
  b.i16(2, sheet);
  const int32_t stamp[7] = {year, month, day, hour, minute, second, hundredths};
  // Unlike the 16-bit sheet number, the stamp goes as 32-bit values: year at offset 4, month at 8,
  // and so on to hundredths at 4 + 4 * 6 = 28.
  for (int i = 0; i < 7; ++i) b.i32(4 + 4 * size_t(i), stamp[i]);
  return b.exchange();
}

}  // extern "C"

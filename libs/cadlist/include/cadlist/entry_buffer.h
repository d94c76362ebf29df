// The entry buffer of the district parcel list: the collected entries in the
// order of collection, in pages of 500 entries allocated when first used.
// The page table grows with the entries (the usual 200 pages hold 100000),
// so no collected entry is dropped. Module state, one buffer per process.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qcore/record.h"

namespace cadlist {

// One entry as the buffer keeps it (33 bytes): district code, parcel
// number, land-number text (length byte and up to 16 bytes), area.
struct QOR_PACKED MEN_ENTRY {
  int32_t district;
  int32_t parcel;
  uint8_t land_number[17];
  double area;
};
QOR_RECORD(MEN_ENTRY, 33);

inline constexpr int kMenPageEntries = 500;
inline constexpr int kMenPages = 200;
inline constexpr int kMenMaxEntries = kMenPageEntries * kMenPages;

// Page 1 allocated, the others absent, no entry.
void BUFF_MEN_INIT();
// Appends an entry (the land-number text cut to 16 bytes, never inside a
// two-byte character); false, and nothing kept, only when the count would
// leave 32 bits.
bool BUFF_MEN_ADD(int32_t district, int32_t parcel, std::string_view land_number, double area);
// Entry n (1 to the count); false for any other n.
bool BUFF_MEN_GET(int32_t n, int32_t* district, int32_t* parcel, std::string* land_number,
                  double* area);
int32_t BUFF_MEN_CNT();
// Page (from 1) and slot (1 to 500) of entry n.
void BUFF_MEN_COUNT(int32_t n, int32_t* page, int32_t* slot);
// Frees every page; the count becomes 0.
void BUFF_MEN_FINI();

}  // namespace cadlist

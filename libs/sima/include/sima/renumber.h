// Renumbering table ("Ｎｏ付替"): ranges of point, lot and route numbers
// moved to a new first number. Kept from the command's start to its end;
// the filing by number asks SFT_NUMBER for every number.
#pragma once

#include <cstdint>

namespace sima {

// Renumbering kinds: 1 survey points, 2 lots, 3 routes.
struct SFT_ENTRY {
  int16_t kind = 0;
  int32_t first = 0;
  int32_t last = 0;
  int32_t new_first = 0;
};

constexpr int32_t kSftCapacity = 99;

void SFT_MEM_INIT();
void SFT_MEM_FINI();
void GET_SFT_MEM_CNT(int32_t& count);
// n outside 1..99 reads an empty entry / writes nothing.
void REP_SFT_MEM(int32_t n, SFT_ENTRY& entry);
void DEF_SFT_MEM(int32_t n, const SFT_ENTRY& entry);
// Appends while fewer than 99 entries are held; the count either way.
void ADD_SFT_MEM(const SFT_ENTRY& entry, int32_t& count);
// Removes entry n (1..count).
void DEL_SFT_MEM(int32_t n);
void CLR_SFT_MEM();
// Record kind (1 points, 4 lots, 3 routes) to renumbering kind (0 none).
int16_t KIND_CONVERT(int32_t record_kind);
// The number under which a number of the record kind is filed. A result
// above 99999 keeps the number (the message once per run).
void SFT_NUMBER(int32_t record_kind, int32_t number, int32_t& new_number);

}  // namespace sima

// The drawing table of the write-out command and the check order that
// remembers in which order its entries were marked.
#pragma once

#include <cstdint>
#include <string>

#include "qcore/record.h"

namespace drwexprt {

inline constexpr int32_t kMaxEntries = 200;

// One entry of the drawing table; texts are a length byte and the bytes.
struct QOR_PACKED MemEntry {
  uint8_t mark;           // 0 or 1: marked for writing
  uint8_t uwagaki;        // 0 or 1: a file of the destination name exists
  uint8_t dst_name[17];   // destination name, up to 16 bytes; empty = none
  int16_t rno;            // drawing number 1..99; 0 = not numbered yet
  uint8_t biko[61];       // remarks, two lines of 30, padded to 60
  uint8_t src_path[81];   // full path of the drawing file
  uint8_t uname[21];      // the sheet's user name as read
  uint8_t size_text[6];   // KB rounded up, right-aligned in 5
  uint8_t date_text[9];   // "YY/MM/DD"
  int32_t date_key;       // (year - 1980) * 365 + month * 30 + day
};
QOR_RECORD(MemEntry, 203);
QOR_OFFSET(MemEntry, rno, 19);
QOR_OFFSET(MemEntry, src_path, 82);
QOR_OFFSET(MemEntry, date_key, 199);

// ---------------------------------------------------------------- MEMO
void MEM_INIT();
void MEM_FINI();
// Fills the table from the current cabinet position; count of entries.
void MAKE_MEM_TBL(int32_t* count);
int32_t MEM_COUNT();
// The entry itself (1-based index within the table), for tests and for the
// routines of the command; nullptr outside the table.
MemEntry* MEM_ENTRY(int32_t index);
// Adds one entry at the end (used by MAKE_MEM_TBL); false when full.
bool MEM_ADD(const MemEntry& entry);

void REP_SRC_UNAME(int32_t index, std::string* name);
void REP_SRC_FNAME(int32_t index, std::string* path);
void REP_DST_FNAME(int32_t index, std::string* name);
void REP_BKO(int32_t index, std::string* remarks);
void REP_DST_RNO(int32_t index, int32_t* number);
void DEF_DST_FNAME(int32_t index, const std::string& name);
void DEF_BKO(int32_t index, const std::string& remarks);
void DEF_DST_RNO(int32_t index, int32_t number);
void DEF_UWAGAKI(int32_t index, bool flag);

void CHECK_ON(int32_t index);
void CHECK_OFF(int32_t index);
bool CHECKKING(int32_t index);
bool CHECKKING_ARI();

// The 50-character list line of an entry.
void GET_DSP_INF(int32_t index, std::string* line);
bool DEF_FNAME_CHECK(int32_t index, const std::string& name);
bool DEF_RNO_CHECK(int32_t index, const std::string& name, int32_t number);
int16_t GET_NXT_RNO(const std::string& name);

void MEM_TBL_SORT();
void MEM_TBL_UWAGAKI_SORT();

// ------------------------------------------------------------ CHK_MEMO
// Slots of the order list: 256 pages of 256.
inline constexpr int32_t kChkPages = 256;
inline constexpr int32_t kChkSlotsPerPage = 256;
inline constexpr int32_t kChkSlots = kChkPages * kChkSlotsPerPage;
inline constexpr int32_t kChkBitBytes = 8192;

void CHKMEM_INIT();
void CHKMEM_FINI();
void CHKMEM_CLEAR();
void CHKMEM_ON(int32_t index);
void CHKMEM_OFF(int32_t index);
void CHKMEM_READ_START();
bool CHKMEM_READING(int32_t* index);
bool CHKMEM_SERCH(int32_t index, int32_t* position);
void CHKMEM_POS(int32_t position, int32_t* page, int32_t* slot);
// Used slots, removed slots (for tests of the list's bookkeeping).
int32_t CHKMEM_USED();
int32_t CHKMEM_REMOVED();

// ------------------------------------------------------ FLSVCCTL, DIRECT_D
bool STT_Vok_BIN_READ();
bool MDL_Vok_BIN_READ(std::string* sheet_name, std::string* path);
void END_Vok_BIN_READ();
// Reads the date words of a drawing file's header (the second record when
// the first is a continuation header); false on any I/O error.
bool DRAFT_DIRECT_REP(const std::string& path, int16_t* first, int16_t* year, int16_t* month,
                      int16_t* day);
bool KEIZOKU_DRAFT(const uint8_t* record);

// Length-prefixed field helpers of the entries.
std::string field(const uint8_t* p);
void set_field(uint8_t* p, const std::string& s, size_t capacity);

}  // namespace drwexprt

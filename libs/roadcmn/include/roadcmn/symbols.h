// The cross-section symbol library of the road programs: the lookups in
// the symbol code table (module KIGO_SRC) and the control tables that map
// each cross-section (its added distance) to its numbered symbol file
// (modules GETF_FNM and GETS_FNM). Texts are length-prefixed.
#pragma once

#include <cstdint>

#include "qcore/record.h"
#include "y4rkouzo/y4rkouzo.h"

namespace road {

// The parameters of a point's symbol.
struct QOR_PACKED KIGO_PARAM {
  int16_t no;     // symbol number; negative for the reversed form
  int16_t group;  // group of the drawing part
  int16_t part;   // part within the group
  float p1, p2;   // parameters 1 and 2
  uint8_t chr;    // character parameter; a blank when there is none
  float p3, p4;   // parameters 3 and 4
};
QOR_RECORD(KIGO_PARAM, 23);

// ------------------------------------------------------- symbol code table

// Status 1, then 0 when "KIGOCODE.FIL" is in the pattern folder.
void KIGO_DATA_INIT(int32_t& status);
// The lookup all others use: by code (blank-padded to four) when the code
// is not empty, else by number; false for an empty code with number 0.
bool KIGOF_SERCH(const uint8_t* code, int32_t number, KIGO_CODE_REC& rec);
bool KIGO_CODE_SERCH(const uint8_t* code);
void KIGONO_TO_NAME(int32_t number, uint8_t* name80);
void KIGO_CODE_SRC(int32_t number, uint8_t* code4);
void KIGO_NO_SRC(const uint8_t* code, int32_t& number);
void PRM_DEF_CGET(const uint8_t* code, uint8_t& form);
void PRM_DEF_NGET(const uint8_t* code, uint8_t* name16);
// A code of exactly three characters ending in "L", "R", "S" or "E" loses
// that side mark; "R" and "E" mark the reversed form. `code` is a text of
// any capacity, changed in place.
void CHK_YOYAKU_CHAR(bool& reversed, uint8_t* code);
// lrmark set and the code begins with "HB", "HT", "HR" or "TK".
bool CHK_ONEPNT_LR_CHAR(bool lrmark, const uint8_t* code);
// Equal after blanks and side marks are taken off.
bool ST_4_SAME(const uint8_t* a, const uint8_t* b);
// Number (signed), group and part of a code; false when it is unknown.
bool CODE_TO_PARADATA(const uint8_t* code, bool lrmark, int32_t& number, int32_t& group, int32_t& part);
// Status 1, or 0 with number, group, part and the four defaults filled in
// (the character parameter is not written).
void PRM_DEF_ALLGET(const uint8_t* code, KIGO_PARAM& param, int32_t& status);

// ------------------------------------------------------- control tables

// One record of "ODNKIGOF.CTL" / "ODNKIGOS.CTL".
struct QOR_PACKED KIGO_CTL_REC {
  double key;      // the section's added distance
  uint16_t file;   // symbol file number
  uint8_t flags;   // bit 0: in use
};
QOR_RECORD(KIGO_CTL_REC, 11);

inline constexpr int kKigoSlots = 500;

// Opens the library: mode 0 the S set, any other the F set. Status 0 when
// the code table is there, 1 otherwise; the control table is open both
// ways.
void KIGO_OPN(uint8_t mode, int32_t& status);
// Closes the table of the open mode.
void KIGO_CLS();

void FCTL_INIT();
void FCTL_EXIT();
void FCTL_DATA_INIT();
bool FCTL_SIZE_OK();
void FCTL_DATA_SORT();
void CHK_F_AKINO(int32_t& no);
bool FCTL_SERCH(double key, int32_t& idx);
void FCTL_KIGOUNM_GET(double key, uint8_t* fname16);
void FCTL_KIGOUNM_PUT(const uint8_t* fname16);
void FCTL_NO_ERASE(double key);
void FCTL_ERASE(double key);
void FKIGO_ERASE(double key);

void SCTL_INIT();
void SCTL_EXIT();
void SCTL_DATA_INIT();
bool SCTL_SIZE_OK();
void SCTL_DATA_SORT();
void CHK_S_AKINO(int32_t& no);
bool SCTL_SERCH(double key, int32_t& idx);
void SCTL_KIGOUNM_GET(double key, uint8_t* fname16);
void SCTL_KIGOUNM_PUT(const uint8_t* fname16);
void SCTL_NO_ERASE(double key);
void SCTL_ERASE(double key);

// ------------------------------------------------------- symbol entries

// One symbol entry of a section: its parameters, its memo text and flags.
struct QOR_PACKED KIGO_ENTRY {
  KIGO_PARAM param;
  uint8_t memo[33];  // up to 32 characters
  uint8_t flags;     // bit 0: in use
};
QOR_RECORD(KIGO_ENTRY, 57);

inline constexpr int32_t kKigoEntries = 300;
inline constexpr int32_t kKigoPage = 25;

// Starts editing the section of `key` (added distance): its symbol file
// (or nothing) copied into a work file of 300 entries under a work name of
// this run, page 0 loaded. Status 0, or 1 when the work file cannot be had.
void FKIGO_STT(double key, int32_t& status);
// Ends it: the page written back, the work file closed and removed; with
// `writeback` the entries in use go to the section's symbol file, which
// is then recorded in the control table. Status 0, or 1 when the work file
// could not be written.
void FKIGO_END(bool writeback, int32_t& status);
void F_ONEREC_INI(KIGO_ENTRY& e);
void FPAGE_NO_GET(int32_t n, int32_t& page, int32_t& place);
void SPAGE_NO_GET(uint8_t kind, int32_t n, int32_t& page, int32_t& place);
int16_t GET_DNO();
int16_t GET_DEL_DNO();

// Status of the entry calls: 0 done, 1 entry outside 1..300 (nothing
// done), 2 (reads) read but not in use.
void FKIGO_GET(int32_t n, KIGO_PARAM& param, int32_t& status);
void FKIGO_GET2(int32_t n, KIGO_PARAM& param, uint8_t* memo80, int32_t& status);
void FKIGO_ONEREC_GET(int32_t n, KIGO_ENTRY& e, int32_t& status);
void FKIGO_PUT2(int32_t n, const KIGO_PARAM& param, const uint8_t* memo32, int32_t& status);
void FKIGO_ONEREC_PUT(int32_t n, const KIGO_ENTRY& e);
void FPAGE_CHG(int32_t n);
// Inserts an empty entry at n; status 1 also when entries 299 and 300 are
// both in use (nothing would be left of entry 300).
void FKIGO_INS(int32_t n, int32_t& status);
void FKIGO_DEL(int32_t n, int32_t& status);
bool SAME_FK_DATA(const KIGO_PARAM& a, const KIGO_PARAM& b);
// The S set has no work file of its own: its entries read as not in use.
void SKIGO_GET(uint8_t kind, int32_t n, KIGO_PARAM& param, int32_t& status);

// The slots of the F set (tests): count, then slot i from 1.
int32_t fctl_count();
KIGO_CTL_REC fctl_slot(int32_t i);

}  // namespace road

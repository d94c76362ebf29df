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
// Reads page `page` (0..11) into the page buffer / writes the buffer as it.
void FKIGO_INP_DATA_GET(int32_t page);
void FKIGO_INP_DATA_PUT(int32_t page);
int16_t GET_DNO();
int16_t GET_DEL_DNO();

// Status of the entry calls: 0 done, 1 entry outside 1..300 (nothing
// done), 2 (reads) read but not in use. The modules FKGO_GET, FKGO_GT2,
// FKGO_PT2, FKGO_INS and FKGO_DEL are these FKIGO_ calls, FKGO_PUT is
// FKIGO_PUT below.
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

// ------------------------------------------------------- memo texts
// A symbol with its parameters as a short text: the code, parameter 1,
// "W" parameter 2, "L" parameter 3, "R" parameter 4, a character at the
// end ("HB1.5W0.3"); a parser ignores "&" and what follows it.

// Writes the parameters of entry n with the memo built from them (cut to
// 32 characters) and writes the page. Status 0, or 1 for n outside 1..300.
void FKIGO_PUT(int32_t n, const KIGO_PARAM& param, int32_t& status);
// The memo text of a parameter record (at most 16 characters but for
// parameters 1 and 2), or the symbol's name.
void FKIGO_MEMO_MAKE(bool nameonly, const KIGO_PARAM& param, uint8_t* memo80);
// The stored memo (or one built, or the name) of entry n; empty when the
// entry is not in use.
void FKIGO_MEMO_GET(bool nameonly, int32_t n, uint8_t* memo80);
void SKIGO_MEMO_GET(bool nameonly, uint8_t kind, int32_t n, uint8_t* memo80);
void PRM_GET(uint8_t form, bool& show1, bool& show2, bool& show3, bool& show4);
void STR_TO_REA(int32_t index, bool show, double value, uint8_t* s80);
void REA_TO_MEMO(int32_t index, bool show, double value, uint8_t* memo80);
// The parameter record of a memo text: number, group and part 0 and no
// parameters for an unknown code.
void MEMODATA_GET_NO(const uint8_t* memo80, bool lrmark, KIGO_PARAM& param);
// Takes the symbol code off the front of `text` (changed in place).
void STR_TO_CODE(uint8_t* text, uint8_t* code4);
void CODE_CHRCHG(uint8_t* s);
void PRM_BUNKAI(const uint8_t* code4, const uint8_t* text80, KIGO_PARAM& param);
// Takes a number (digits and points) off the front of `text`.
void MEMO_TO_MREA(uint8_t* text, float& value);
// Appends the entry of a memo text as the next entry of the section.
void MEMODATA_PUT(const uint8_t* memo80, bool lrmark, uint8_t* head10, bool& special, double& value, bool& special23);
void MEMODATA_BEFORE_PUT_DELETE();
// Removes one trailing "&", "." or digit.
void LAST_NUM_DEL(uint8_t* s);

// ------------------------------------------------------- tables in memory

// One entry of the cross-section symbol list.
struct QOR_PACKED OUDAN_KIGOU_REC {
  int16_t no;
  uint8_t code[5];
  int16_t group;
  int16_t part;
  uint8_t name[17];
  uint8_t value1[4];
  uint8_t value2[4];
};
QOR_RECORD(OUDAN_KIGOU_REC, 36);

inline constexpr int32_t kKigoTable = 200;

// 0 when "EPART01.GRP" is in the pattern folder, 1 when the folder's drive
// is not ready, 3 when the file is missing.
int32_t EPARTS_CHECK();
// Loads the symbol table (entry i the code record of index i, those of
// usage 1 or 2; at most 200), only when the parts check is 0.
void KIGOU_DB_INIT();
void KIGOU_DB_DONE();
void GET_GRP_PRT(int32_t number, int32_t& group, int32_t& part);
bool KNO_HA_MOJIKIGO(int32_t number);
// The cross-section symbol list, loaded the same way.
void OUDAN_KIGOU_FILE_INIT();
void OUDAN_KIGOU_FILE_DONE();
int16_t OUDAN_KIGOU_FILE_CNT();
void OUDAN_KIGOU_FILE_GET(int32_t i, OUDAN_KIGOU_REC& rec, bool& ok);
void OUDAN_KIGOU_FILE_CODENO(int32_t number, int32_t& index, uint8_t* code4, int32_t& group, int32_t& part,
                             bool& found);
void OUDAN_KIGOU_FILE_PARTS(int32_t group, int32_t part, int32_t& index, int32_t& number, uint8_t* code4,
                            bool& found);
// A symbol text "remark/CODE value1 W value2" split and its code looked up.
void OUDAN_KIGOU_FILE_CODE(const uint8_t* text80, int32_t& index, uint8_t* code4, int32_t& group, int32_t& part,
                           double& value1, double& value2, uint8_t* remark80, bool& found);

// The slots of the F set (tests): count, then slot i from 1.
int32_t fctl_count();
KIGO_CTL_REC fctl_slot(int32_t i);

}  // namespace road

// The keyed work table of the district parcel list: a relational table in
// the work folder, ordered by district code and land-number text, that keeps
// the first entry of every key and gives the entries back in key order.
// Module state, one table per process at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cadlist {

// Results of RDB_MEMO_INIT and RDB_MEMO_DEF.
enum class MemoStatus {
  Ok,
  Kept,         // the key was there already: the first entry stays
  Refused,      // the district code does not fit the key's five columns
  TableFailed,  // the relational-table library refused the table or record
};

// The message for a refused district code.
inline constexpr const char* kDistrictKeyMessage = "地区コードが５桁に収まりません";

// Makes the table under a fresh work-file name, opens it and sets the order
// by district code and land-number text. TableFailed when it cannot be made
// (nothing is open then).
MemoStatus RDB_MEMO_INIT();
// Files an entry unless its key is there already.
MemoStatus RDB_MEMO_DEF(int32_t district, std::string_view land_number, int32_t parcel,
                        double area);
// Positions on the first record in key order.
void RDB_MEMO_REP_STT();
// The current record (the land-number text without trailing blanks) and a
// move to the next one; false at the end or when a record cannot be read.
bool RDB_MEMO_REP(int32_t* district, std::string* land_number, int32_t* parcel, double* area);
// Order off, close, end of access; the work file is removed.
void RDB_MEMO_FINI();

// The seek key: the district code right-aligned in five columns, then the
// land-number text. False when the code takes more than five columns.
bool MAKE_KEY(int32_t district, std::string_view land_number, std::string* key);

}  // namespace cadlist

// The field book of the editor (module RDBSRV): the angle table
// "角度ＤＢ.DBF", the distance table "距離ＤＢ.DBF" and, for the site
// attribute, the point-attribute table; one field-book line read and
// written as a YACYOU_REC; deletes with the clean-up of shared distance
// records and of points no longer referenced; the count and cursor of the
// filtered record list (the list itself is RDB_MEMO's).
//
// Statuses are the relational-table library's (0 done); -1 from the list
// walks when the list has no such entry.
#pragma once

#include <cstdint>

#include "y4rdbhea/y4rdbhea.h"

namespace fbdbedit {

// One field-book line in memory. The site attribute is a length-prefixed
// text (room for 80 characters; 4 are used).
struct YACYOU_REC {
  int32_t backsight;
  int32_t instrument;
  int32_t target;
  double horizontal;            // packed D.MMSS
  double corrected_horizontal;  // packed D.MMSS
  uint8_t site[81];
  double vertical;  // packed D.MMSS
  double slope;
  double instrument_height;
  double target_height;
  double provisional_elevation;
  double spherical;
  double scale;
  double corrected_distance;
  int32_t stake;
};

// Table files and their index keys.
inline constexpr const char* kAngleTableName = "角度ＤＢ.DBF";
inline constexpr const char* kAngleIndexName = "角度ＤＢ.IDX";
inline constexpr const char* kAngleKey = "器械点名,後視点名,視準点名";
inline constexpr const char* kDistanceTableName = "距離ＤＢ.DBF";
inline constexpr const char* kDistanceIndexName = "距離ＤＢ.IDX";
inline constexpr const char* kDistanceKey = "器械点名,視準点名";

// Opens both tables (each made when missing) with their indexes, the
// point-attribute table and the record list, and builds the list under the
// current conditions. `status` (may be null): 0, or the status of the first
// table that could not be made or opened; the tables that did open stay
// usable and the others answer the library's "no table".
void SSRDB_STT(int32_t* status = nullptr);
void SSRDB_END();

// The list under the current list conditions; the cursor on its first line.
void SSRDB_FILTER();
void SSRDB_CLR();

void SSRDB_SEK(int32_t backsight, int32_t instrument, int32_t target, int32_t* status);
void SSRDB_SEK2(const uint8_t* key80, int32_t* status);
// The current line with its distances and its target's attributes; the
// status is that of the line's read (a line without a distance or
// attribute record is read all the same, those values empty).
void SSRDB_GET(YACYOU_REC* rec, int32_t* status);
void SSRDB_GET2(int32_t* backsight, int32_t* instrument, int32_t* target, int32_t* status);
void SSRDB_BKS_NUMGET(int32_t* backsight, int32_t* instrument, int32_t* target, int32_t* status);
// The n-th line of the list; nothing is read (status as given) when n
// exceeds the list, nor (the seek's status, `rec` cleared) when the entry's
// line is no longer in the table; otherwise the status of the line's read,
// as SSRDB_GET.
void SSRDB_READ(int32_t n, YACYOU_REC* rec, int32_t* status);

void SSRDB_ADD(const YACYOU_REC* rec, int32_t* status);
// Rewrites instrument, backsight, target and the two horizontal angles of
// the current line; its stored site-attribute text is kept.
void SSRDB_CHG(const YACYOU_REC* rec, int32_t* status);
// The distance record of a line (written only when it carries a vertical
// angle or a slope distance) and the target's site attribute.
void SSLNG_CHG(const uint8_t* key80, const YACYOU_REC* rec);

void SSRDB_DEL_START();
void SSRDB_DEL_END();
void SSRDB_DEL(int32_t* status);
void SSRDB_DEL_NOT_NAME_DEL(int32_t* status);
void SSRDB_DEL_NAME_ONLY(int32_t number, int32_t* status);

void SSRDB_TOP(int32_t* status);
void SSRDB_SKP(int32_t n, int32_t* status);
void SSRDB_DMAX(int32_t* n);
void SSRDB_RMAX(int32_t* n);
// The current list index (1-based).
int32_t SSRDB_INDEX();

void SSRDB_KNOFROM(int32_t a, int32_t b, int32_t* count);
void SSRDB_BNOFROM(int32_t instrument, int32_t a, int32_t b, int32_t* count);
void SSRDB_SNOFROM(int32_t instrument, int32_t backsight, int32_t a, int32_t b, int32_t* count);

void SSRDB_RECNUM(int32_t backsight, int32_t instrument, int32_t target, int32_t* record,
                  int32_t* status);
void SSRDB_RECNUM_SET(int32_t record);

// The backsight list of a target: the instrument and backsight of the line
// the user chose (both 0 unless `status` is 0).
void SSRDB_BS_LIST(int32_t* instrument, int32_t* backsight, int32_t target, int32_t* status);

void REC_INT(YACYOU_REC* rec);
void DAT_TBL_INT(uint8_t* buffer512);

// The open angle table's block (the record list and the backsight list
// walk copies of it).
RDB_TABLE_BLOCK* SSRDB_ANGLE_TABLE();
RDB_TABLE_BLOCK* SSRDB_DISTANCE_TABLE();

}  // namespace fbdbedit

// The small modules the area-results programs share: the parcel attributes
// from the land-register code tables (ZOKU_GET), the district of a parcel
// (CKUGET), the packed angle of the sheets (ANG_CHO) and the text helpers
// (ZOKU_GET's RTRIM, SPACE's SPACE_CUT). Texts are length-prefixed code
// page 932 strings.
#pragma once

#include <cstdint>

#include "arearslt/records.h"

namespace arearslt {

// Which address the second-address field (item 41) takes: the free-print
// programs read the owner's address of the parcel's address number, the
// sheet editions and the parcel reader the taxpayer's address number 0.
enum class SecondAddress { OwnerAddressNo, TaxpayerFirst };

// True when the parcel of the entity name (kind 204) has a boundary line
// of kind 1 (an arc); false too when there is no such parcel. CHK_KAIHO
// the same for kind 3.
bool CHK_ARC(void* edb, const uint8_t* name);
bool CHK_KAIHO(void* edb, const uint8_t* name);
// Face number of the parcel of a name; 0 when none.
int32_t CHG_ENM_TO_FID(void* edb, const uint8_t* name);
// True when every vertex of the face can be read.
bool CHK_MEN_ELEMENT(void* edb, int32_t face);
// CHK_MEN_ELEMENT of the parcel's face; false when the name has none.
bool CHK_MEN(void* edb, const uint8_t* name);

// A picked entity id turned into its level-0 entity (`id`) and that
// entity's name (41-byte text); true when the list programs accept it: a
// face (figure kind 37 or 38) without arc boundary lines, whose vertices
// can be read and whose face record can be read (OPEN_FACE).
bool ACCEPT_PICK(void* edb, int32_t* id, uint8_t* name41);
// The same without the face tests, as the sheet editions accept a pick:
// the parcel reader refuses an unusable face itself.
bool ACCEPT_PARCEL(void* edb, int32_t* id, uint8_t* name41);

// Removes trailing half-width blanks.
void RTRIM(uint8_t* text);
// Removes leading half-width blanks.
void SPACE_CUT(uint8_t* text);
// Does nothing.
void DEBUG(const uint8_t* text);

// Radian angle to the packed DDD.MMSSss form of the sheets: nudged away
// from zero (5e-9 rad for up to two decimals of the seconds, a tenth as
// much for every further decimal, so that an angle exact in its digits
// keeps them), normalised to [0, 2π) when mode is 1, then degrees,
// packed with the seconds rounded to `digits` (60 seconds carried into the
// minutes), rounded by MAR_RTN and divided by 10000.
void ANG_CHO(int32_t mode, int32_t digits, uint8_t method, double* angle);

// The angle forms of the sheet editions. Mode 1: a packed DDD.MMSSss
// angle back to radians (DMS_RAD). Any other mode: radians to the packed
// form with Y4APPKIT's DEG_DMS2 (the whole seconds rounded half up, their
// fraction kept), divided by 10000.
void ANG_CHG(int32_t mode, double* angle, int32_t digits, uint8_t method);

// A radian angle sum to the packed DDD.MMSSss form: degrees, packed, the
// seconds rounded to four decimals by `method` (the digit count is not
// used), divided by 10000. A full turn gives 360.0.
void RADDEG_TUIKA(double* angle, int32_t digits, uint8_t method);

// Clears and fills the parcel attributes of the parcel entity name `name`
// (length-prefixed, up to 40) from the code tables, and its district code
// and name (21-byte text). Lookups that find nothing leave their fields
// cleared.
void ZOK_GET2(const uint8_t* name, ATTR_REC* attr, int32_t* district, uint8_t* district_name,
              SecondAddress second);

// District code and name (31-byte text) of the parcel of `name`; 0 and
// empty when the parcel or its district is not in the tables.
void GET_CKUDAT(const uint8_t* name, int32_t* district, uint8_t* district_name);

}  // namespace arearslt

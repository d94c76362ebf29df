// The document texts of the sheet with figure: the document name by form,
// the header fields (land number, owner, district, land category, scale,
// double area, area) and the table rows of the boundary points.
#pragma once

#include <cstdint>
#include <string>

namespace cashfig1 {

struct Rounding;  // ksn_srv.h

// Paper kind of an output form: "06288_14" 11, "06288_13" 5, "06288_15" 4,
// any other 99.
int32_t ZMN_KIND_GET2(const std::string& form);
// The document-name prefix of a paper kind.
std::string ZMN_NAME_REP(int32_t kind);
// The prefix, the name part of the parcel's entity name (41-byte name)
// without trailing blanks, blanks; exactly 20 bytes, never ending inside a
// character.
std::string document_name(const std::string& form, const uint8_t* parcel);

// The district text of a code: the main district's name followed by the
// sub-district's; empty when the main district is missing.
std::string CKU_NAM_DIVGET(int32_t code);
// The point name of a table row by the point-name display condition.
std::string point_label(std::string name, int condition);
// The point-name display condition (page 6, item 1).
int GET_NONM_SENC();

// MENSEKI_MARUME_RTN: the double area `d` rounded as a hand calculation
// does it, on its fraction alone: to twice the coordinate digits half up,
// then to the double-area digits by the double-area method.
double MENSEKI_MARUME_RTN(double d, const Rounding& r);

// Writers on the document of `context`. ZOKU_SEI_PUT writes items 1, 6, 5
// and 2 itself (the steps CHIBAN_PUT, MAN_NAM_PUT, CKU_NAM_PUT and
// CMK_NAM_PUT).
void ZOKU_SEI_PUT(int32_t* context, const uint8_t* parcel);
void SCALE_OUT(int32_t* context, int32_t scale);
void MEISAI_PRINT(int32_t* context, void* edb, int32_t row);

}  // namespace cashfig1

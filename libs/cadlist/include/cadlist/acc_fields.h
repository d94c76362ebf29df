// What the lists of the accuracy-control programs print alike: the area
// decimals of the calculation conditions, the unit X of the tolerance,
// the difference of two split sums, the date of the footer and its names,
// and the user-defined characters of rules and the area unit.
#pragma once

#include <cstdint>
#include <string>

#include "cadlist/acc_sheet.h"
#include "cadlist/split_sum.h"

namespace cadlist {

// The rule character and the unit sign of areas (user-defined characters).
inline constexpr const char* kRule = "\xF0\xD7";
inline constexpr const char* kUnit = "\xF0\xD6";

// The area decimals: the first byte of item 10 of calculation-condition
// page 3 (GET_JOKEN_MEN).
int32_t GET_JOKEN_MEN();

// One unit of the d-th decimal: 1.0 divided by 10, d times.
double unit_of(int32_t d);

// A - B of two split sums, each normalised to d decimals first (the
// fraction rounded half up, its whole part carried): (whole A - whole B) +
// (fraction A - fraction B).
double kousa_value(int32_t d, const SplitSum& a, const SplitSum& b);

// "yyyy 年 mm 月 dd 日" of the head record: the year in 4 columns (blanks for
// 9999), month and day in 3 (blanks outside 1 to 12 and 1 to 31).
std::string date_text(const HEAD_REC& head);

// A text appended to the line of the free-format list.
void free_text(const std::string& text);

// A writer or checker name cut to 16 bytes by whole characters.
std::string person_text(const uint8_t* name17);

// The name of `code` in the district code table, exactly 20 bytes: cut by
// whole characters and padded with blanks. False (the name left alone)
// when the table has no such code.
bool district_name20(int32_t code, std::string* name);

}  // namespace cadlist

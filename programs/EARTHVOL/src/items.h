// The earthwork volume table's item names and display rules, the table's
// name and title, the confirmation text of a computation and the zoom
// steps: the parts of the command that need no console or server.
#pragma once

#include <cstdint>
#include <string>

#include "qcore/record.h"
#include "roadcmn/section_set.h"

namespace earthvol {

// Up to 15 names of one kind: a count, then names of a length byte and up
// to 20 characters.
struct QOR_PACKED ITEM_NAME_LIST {
  uint8_t count;
  uint8_t name[15][21];
};
QOR_RECORD(ITEM_NAME_LIST, 316);

// Cut, fill, slope, pavement.
struct QOR_PACKED ITEM_NAME_TABLE {
  ITEM_NAME_LIST kind[4];
};
QOR_RECORD(ITEM_NAME_TABLE, 1264);

// The list of a road drawing condition record of kinds 3 to 6: its count
// (at most 15) and names (a length byte above 20 taken as 20); the names
// after the count are emptied.
ITEM_NAME_LIST item_list(const uint8_t* condition);

// The name as the item line shows it: 10 bytes, cut as the list does (to 9
// when the cut text counts more than 5 characters and its 10th byte is one
// of 0x80-0xA0, 0xDE-0xFF), shorter names padded with blanks.
std::string shown_name(const uint8_t* pstr21);

// The decimals of a kind (1 cut, 2 fill: the word at 57; 3 slope: 61; 4
// pavement: 59; the second byte, 7 or more taken as 6) of the kind-1
// conditions.
int32_t kind_decimals(const uint8_t* kind1, int32_t kind);

// The table name: "OHyo" + the added distance (width 7, 3 decimals) + a
// blank, cut to 16.
std::string table_name(double added);
// The table title: the text at 9 of the kind-1 conditions, the station and
// "+" with the plus distance (blanks removed; left out when the plus is 0
// and the two default distances are equal); `long_name` (the station name
// of the longitudinal data) replaces it when given. Trailing blanks
// removed.
std::string table_title(const uint8_t* kind1, int32_t station, float plus, const std::string* long_name);

// The confirmation's subject: "測点(" station "+" plus ")" in station mode,
// else "追距(" added ")".
std::string subject_text(bool station_mode, int32_t station, float plus, double added);
// The five lines and their colour digits of the computation's confirmation.
std::string confirmation_text(const std::string& subject);
std::string confirmation_colours(bool station_mode);

// The next window scale: 2.5, 2.0, 1.5, 1.0, then 2.5 again.
float next_scale(float scale);

// The set name of a station's drawn cross section (roadcmn/section_set.h).
using road::section_set_name;

// The added distance in a picked set's name (16 bytes): none when the name
// holds "主要点" or "測", or "標断" in its first four bytes; bytes 5 to 15
// with "- " removed once and all blanks removed, when only "-", ".", digits
// remain.
bool distance_of_set_name(const std::string& name16, double& added);

}  // namespace earthvol

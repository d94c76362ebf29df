// What the host tells a person after a road program has ended, from what
// the program stored: the cross sections of the field book where a value
// was taken by default or a sight stands for the centre (XSLEVINP), and the
// stations whose cross-section set the drawing lacks (EARTHVOL).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "roadcmn/rdb_tables.h"

namespace qorhost {

// One section of the field book as stored: its header and its point rows.
struct FieldBookSection {
  road::ODAN_HEAD head{};
  std::vector<std::array<uint8_t, road::kFxRow>> rows;
};

// The lines of the report on the stored sections (code page 932), empty when no
// value took a default: a blank centre height (the section levelled from
// 0 m), a blank instrument height or reading (taken as 0), a sight at
// distance 0 (it stands for the centre in the ground line), and a station
// name that fills the 16 characters a name keeps (a longer one was cut).
std::vector<std::string> field_book_notes(const std::vector<FieldBookSection>& sections);

// The sections of the workspace's field book (the relational tables, read
// in this process), in added-distance order.
std::vector<FieldBookSection> stored_field_book();

// The set names (16 characters each) of the drawing's sets.
std::vector<std::string> drawing_set_names(const std::string& drawing);

// The lines of the report after EARTHVOL (code page 932): each station
// (added distance) whose set `names` lacks, with the name it is looked for
// by; empty when every one is there.
std::vector<std::string> missing_set_notes(const std::vector<double>& stations, const std::vector<std::string>& names);

// After a road program has ended: prints the report of XSLEVINP (the
// field book) or EARTHVOL (the sets of the lent drawing `drawing`, code
// page 932) when it has lines; nothing for another program.
void report_road_task(const std::string& program, const std::string& drawing);

}  // namespace qorhost

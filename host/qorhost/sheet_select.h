// What the CAD host does when the user picks the routes, set-ups or parcels
// whose input sheets a sheet and list program works on: selection buffer
// 7 filled with one item a sheet, each naming a new operation record of
// the program's own number whose value is the sheet's number; for a route
// of the radial traverse or of the traverse books also the route's element
// (kind 105) in the drawing's entity store, whose operation record that is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorhost {

// Fills selection buffer 7 for `program` with the stored sheets
// `numbers`; false with the reason (a program that reads no input sheets
// so, a sheet not stored or on another form, a route sheet without its
// route) before anything is changed.
bool select_input_sheets(const std::string& program, const std::vector<int32_t>& numbers, std::string& err);

}  // namespace qorhost

// The elements of one line of a definition file (KINDNAME.INF and its
// kind), as every reader of those files splits them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qor {

// Elements are separated by a comma, a blank or a tab. Blanks, tabs and
// zero bytes before an element are skipped and one comma after it is
// dropped, so two commas in a row give an empty element. An element that
// starts with a double quote runs to the next double quote (or to the end
// of the line) and loses every double quote, so it may hold blanks and
// commas.
std::vector<std::string> definition_elements(std::string_view line);

}  // namespace qor

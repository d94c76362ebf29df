// The builder's run: the words after the program name to the exit code.
#pragma once

#include <string>
#include <vector>

namespace prndb {

int run(const std::vector<std::string>& words);

}  // namespace prndb

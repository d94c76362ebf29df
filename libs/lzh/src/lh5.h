// The "-lh5-" coder of the writer.
#pragma once

#include <string>
#include <string_view>

namespace lzh {

// The packed form of `data` (empty for empty data).
std::string PackLh5(std::string_view data);

}  // namespace lzh

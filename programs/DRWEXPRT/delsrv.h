// The deletion screen of the destination's drawing files (module DELSRV).
#pragma once

#include <cstdint>
#include <string>

namespace drwexprt::del {

// Runs the screen over the file list (fnmsrv.h); result -1 when the list is
// empty (no screen), else 0 once the screen was left.
void SELECT_FILEDEL(const std::string& drive_name, const std::string& folder, int32_t& result);

}  // namespace drwexprt::del

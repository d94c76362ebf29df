// The call log of Y4RABDRG in this process: while it is on, every call is
// noted as one line, its name and its arguments after the control block
// ("VO_RABDRG_RECT 1 1 10 20 3 10 20 0 0"; reals as %g). For tests that
// check the order of a command's rubber-band calls.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace y4rabdrg {

void call_log_on();
void call_log_off();
std::vector<std::string> call_log();
// The parameter sets band `band` holds (x, y, reference x, reference y of
// each VO_RABDRG_PARAM since the band was last cleared, at most 8), for
// tests that check what a band carries.
std::vector<std::array<double, 4>> band_sets(int32_t band);

}  // namespace y4rabdrg

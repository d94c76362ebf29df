// Calculation-condition server stand-in ("JKN_SRV "): the user's rounding
// and display conditions, grouped into pages 0 to 8. Each page has
// sub-pages 1 to 9 (stored sets of the page) and one current sub-page;
// sub-page 0 in a request names the current one.
//
// Messages are JKN_MSG of 56 bytes each way (jkn_srv/records.h):
//   1  fetch: the page of that sub-page (0: the current one); the answer
//      holds the sub-page served at byte 4 and the page at 5..55
//   2  store: the page under that sub-page (0: the current one)
//   10 ask: the current sub-page at byte 4
//   11 set: makes the sub-page current (0 keeps the current one)
// The answer's bytes 0-1 hold the result: 0 done, -1 refused (a message
// that is not 56 bytes, an unknown command, a page outside 0 to 8, a
// sub-page outside 0 to 9); a refused message changes nothing.
//
// State: settings/jkn_srv.dat in the workspace (the conditions are the
// user's and outlive a session), guarded by run/jkn_srv.lock. Until a page
// is stored every sub-page holds the default set (docs/servers.md).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "jkn_srv/records.h"

namespace jkn_srv {

// Serves one message on the workspace's state and gives the answer.
std::array<uint8_t, sizeof(JKN_MSG)> serve(const uint8_t* message, size_t length);

// The state file (a host path) of the open workspace.
std::string state_file();

// The default set: the page every sub-page of a page number starts with.
JKN_PAGE default_page(int page);

// Set-up and inspection (the host, the tests): page of a stored sub-page
// (1 to 9), the current sub-page of a page.
JKN_PAGE stored_page(int page, int sub_page);
int current_sub_page(int page);
void put_page(int page, int sub_page, const JKN_PAGE& data);

}  // namespace jkn_srv

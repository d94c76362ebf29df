// File-and-folder service stand-in (FLSVC): the drawing cabinet.
//
// The service answers where the suite's folders are (by folder kind) and
// keeps the cabinet of forms and sheets: each form has a type (FTAP, also
// the folder kind of its sheets' data), an application name, a form name,
// two FPSA values, a data file name and a list of parts; each sheet has a
// form, a user name, a note, a time stamp, a data name, a type value and a
// list of data-file entries, and sits at a place of the cabinet.
//
// Requests are 1026-byte blocks: the 16-bit request code at offset 0, the
// fields from offset 2; the answer replaces the block. The state lives in
// the workspace (settings/flsvc.ini, guarded by run/flsvc.lock), so the
// host and every task of a session see the same cabinet. See
// docs/servers.md for the request table and the file layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flsvc {

inline constexpr const char* kServerName = "FLSVC   ";
inline constexpr size_t kBlockSize = 1026;

// Serves one request block (1026 bytes) on the workspace's cabinet.
void serve(uint8_t* block);

// The cabinet file of the open workspace.
std::string cabinet_file();

// Set-up of the cabinet (the host, workspace set-up and the tests).
struct Form {
  int16_t ftap = 0;
  std::string app_name;   // up to 8
  std::string form_name;  // up to 20
  int32_t fpsa1 = 0, fpsa2 = 0;
  std::string data_name;  // up to 12
  std::vector<std::string> parts;  // each up to 15
};
struct Sheet {
  int16_t form = 0;
  std::string user_name, note, data_name;  // 20, 60, 12
  int16_t type = 0;                        // SDTA
  std::vector<std::string> files;          // each up to 15
};
void set_folder(int16_t kind, const std::string& suite_path);
std::string folder(int16_t kind);
void put_form(int16_t number, const Form& f);
void put_sheet(int16_t number, const Sheet& s);
Sheet get_sheet(int16_t number);
bool has_sheet(int16_t number);
// Places a sheet at entry position (top, inner) of the cabinet and makes
// that position the current one.
void place_sheet(int16_t top, int16_t inner, int16_t sheet);
void set_position(int16_t top, int16_t inner);

}  // namespace flsvc

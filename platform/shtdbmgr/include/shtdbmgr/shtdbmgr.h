// The sheet-database manager stand-in "SHTDBMGR": form layouts from the
// workspace's form file, sheets kept in the workspace, and the set-up and
// inspection calls of the host and the tests. The requests themselves are
// served by the server (shtdbmgr/server.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "shtdbmgr/records.h"

namespace shtdbmgr {

// A sheet-data database of a form: reached by its label, records of a
// fixed length, and the field-map texts of its fields (from field 1).
struct DbLayout {
  int16_t label = 0;
  int16_t record_length = 0;
  std::vector<std::string> fields;  // code page 932, at most 80 bytes each
};

// A form: its items (1 to items), the records per page of each item, and
// its databases in label order of the file.
struct Form {
  std::string name;                // the form or sheet name, blanks trimmed
  int items = 0;
  std::vector<int16_t> per_page;   // per_page[i - 1] for item i
  std::vector<DbLayout> dbs;
};

// The default form of a name the form file does not know: 64 items of 50
// records per page, no databases.
inline constexpr int kDefaultItems = 64;
inline constexpr int16_t kDefaultPerPage = 50;
inline constexpr int kMaxItems = 999;
Form default_form(std::string_view name);

// The form file, settings/shtdbmgr.ini of the workspace.
std::filesystem::path forms_file();
// The layout of a name (blanks trimmed, case-insensitive), the default
// when the file has none.
Form form_of(std::string_view name);
// Writes the form into the form file (replacing what it held for the name).
bool put_form(const Form& form);

// The test setting of the form file, read at each request:
//   [test]
//   failreads=M8861FOM,06288_00   sheets of these forms refuse item and
//                                 record reads (opens and writes work)
//   zerorows=06288_00             these forms answer 0 records per page
//   failopens=06288_00            sheets of these forms refuse to open
bool test_reads_fail(std::string_view form);
bool test_zero_rows(std::string_view form);
bool test_opens_fail(std::string_view form);

// One record of an item: status 0 = no data, 2 or 3 = data present (3 when
// written with mode 2).
struct ItemRecord {
  uint8_t status = 0;
  std::string data;  // at most 201 bytes
};

struct ItemState {
  int16_t per_page = kDefaultPerPage;
  int16_t format = 0;      // display format (change kind 0)
  int16_t kind7 = 0;       // the kind-7 value
  std::vector<ItemRecord> records;  // record n at records[n - 1]
};

struct DbState {
  DbLayout layout;
  std::vector<std::string> records;  // each record_length bytes
};

// A sheet as the server keeps it and stores it.
struct Sheet {
  std::string form;        // the form name it was laid out by
  int32_t number = -1;     // its number on the form server
  std::vector<ItemState> items;
  std::vector<DbState> dbs;
};

Sheet new_sheet(const Form& form);

// Stored sheets: settings/shtdbmgr/S<number>.SHT (numbers above 0 only),
// each written whole through a temporary under the server's lock.
std::filesystem::path sheet_file(int32_t number);
std::optional<Sheet> load_sheet(int32_t number);
bool store_sheet(const Sheet& sheet);

// Results of the server.
inline constexpr uint8_t kDone = 0;
inline constexpr uint8_t kRefused = 2;  // never 1: codes 108 and 109 answer 1 for success

}  // namespace shtdbmgr

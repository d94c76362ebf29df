// The description file of a list: its window title, button set, keyed
// table's file name, items, dictionary and the records to store.
//
// A code page 932 text, one entry a line, fields separated by "|"; blank
// lines and lines starting with "#" are passed over:
//   title|TEXT                the window title
//   buttons|N                 the button set, 0 to 3
//   short|0 or 1              short-title mode may be switched on
//   file|NAME                 the keyed table's file name
//   item|K|W|D|U|LO|HI|F|L|TITLE[|SHORT]       a displayed item: kind, width,
//                             decimals, unset value, limits, dictionary
//                             entries first and last, title, short title
//   stored|K|W|D|U|LO|HI|F|L|TITLE             an item that is never shown
//   dic|CODE|TEXT[|SHORT]     a dictionary entry
//   record|V1|V2|...          a record: one value per item (an empty value
//                             is the item's unset value)
// An item's screen texts follow its title: the list text blanks, the input
// text "[" blanks "]", colours 1 and 2.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "y4listct/y4listct.h"

namespace listhost {

struct ListFile {
  std::string title;
  int16_t button_set = 0;
  std::vector<ITEM_VALUES> records;
};

// Fills the form from the file and gives the rest; an empty text when
// done, else the reason (the file, its line and what is wrong).
std::string read_list_file(const std::string& suite_path, FORM_TABLE* form, ListFile* out);

}  // namespace listhost

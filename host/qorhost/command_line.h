// The host's command line (docs/host.md), read and checked as a whole before
// the host touches the workspace.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qorhost {

struct Options {
  std::string workspace, from, bin;
  bool init = false;
  std::string command;  // "run", "sheet", "serve", "convert", "print", "pdf", "road-file", "road-show",
                        // "road-route", "sheet-file", "sheet-show", "sheet-template" or empty
  std::string name;     // the program of `run` and `sheet`, the export of `convert`
  std::vector<std::string> values;  // the export's values (`convert`)
  bool x_build = false;             // --x: `convert` runs an export of the X build
  std::string events_file;  // --events: the events `sheet` plays
  int32_t print_sheet = 0, print_item = 0;  // `print`: the stored sheet and its list item
  // `sheet-file FORM NUMBER FILE`, `sheet-show NUMBER`, `sheet-template FORM`
  std::string sheet_form, sheet_text_file;  // UTF-8; the text file a host path
  int32_t sheet_number = 0;
  std::string pdf_document, pdf_file;       // `pdf`: the sheet document and the PDF (UTF-8 suite paths)
  int32_t pdf_first = 0, pdf_last = 0;      // --pages: the range; 0 and 0 every page
  bool pdf_pages = false;                   // --pages was given
  std::string printer;                      // --printer: the PDF printer (UTF-8); empty: the service's
  bool printer_given = false;
  std::string road_route, road_kind, road_file;  // road-file, road-show, road-route: route (UTF-8), kind, text file
  int32_t type = 0, part = 0;
  std::string send_file;
  std::vector<std::string> fields;  // run NAME FIELD=VALUE...: the task's record, readable
  std::vector<int32_t> recvs;                                    // expected answer lengths
  std::vector<std::pair<int16_t, uint8_t>> commands;             // kind, flag
  int32_t timeout_ms = 10000;
  bool timeout_given = false;  // --timeout was on the command line
  bool tty = false;            // --tty: the task uses the host's terminal
  bool window = false;         // --window: the task's console and the view in a window
  std::vector<std::pair<uint8_t, std::vector<int32_t>>> selections;  // buffer, operation ids
  std::vector<int32_t> picks;  // --pick: the entities picked in the drawing (selection buffer 2)
  std::vector<int32_t> work_sheets;  // --work-sheets: the work sheets picked (selection buffer 7)
  std::vector<std::pair<int16_t, int16_t>> modes;                    // mode item, value
  std::vector<std::pair<int32_t, std::string>> sysmem;  // --sysmem: slot, host file
  std::vector<std::pair<std::string, int32_t>> sheets;  // --sheet: name (UTF-8), number
  std::string drawing;  // UTF-8 as given; empty when not given
  int32_t view_width = 0, view_height = 0;  // window 1; 0 when no view
  std::string png, device_log;              // host paths; empty when not given
  int32_t pause_after = -1;                 // --pause-after: drawing calls before the Pause key; -1 never
};

// Reads the arguments (without the program's own name). False with one line
// in `err` that names the argument when one is unknown, lacks its value, or
// has a value that is malformed or out of range.
bool parse_command_line(const std::vector<std::string>& args, Options& o, std::string& err);

}  // namespace qorhost

// `qorhost sheet NAME --events FILE`: the host plays the sheet task. It
// starts the program NAME as the sheet task does (the program's channel is
// the sheet's message channel), sends the events of the file as 311-byte
// sheet messages, answers the program's requests and prints every message
// it receives as one line (docs/host.md, "Sheet task").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "command_line.h"

namespace qorhost {

// One step of the events file.
struct SheetStep {
  enum Kind { Open, Buttons, Start, Event, Close } kind = Event;
  int16_t code = 0, sub = 13;        // the message of an event
  int16_t page = 1, item = 1, line = 1;
  std::string text;                  // code page 932
  bool text_given = false;
  std::vector<uint8_t> buttons;      // Buttons: the answer to 112
  std::string name;                  // Open: the sheet's name
  int32_t number = -1;               // Open: its number
};

// Reads the events file. False with one line in `err` naming the file and
// the line when a line is malformed.
bool read_sheet_events(const std::string& file, std::vector<SheetStep>& steps, std::string& err);

// Plays the steps with the program opt.name; the host's exit code (0 when
// every event was answered and the program ended).
int play_sheet(const Options& opt, const std::vector<SheetStep>& steps);

}  // namespace qorhost

// What the stores of the lent drawing hold after a SIMA load, for the
// host's report when SIMAXCHG has ended: how many points, lots and routes
// are stored, and a message file for the drawing writer SECLNDRW that draws
// their figures into the drawing, with the command that runs it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qorhost {

// The figures the entity store of the lent drawing holds (the data
// folder's own store without one): what every SIMA load into it left.
struct StoredFigures {
  std::vector<int32_t> points, lots, routes;
  bool empty() const { return points.empty() && lots.empty() && routes.empty(); }
};

// The ids of the points (figure kind 1), lots (37) and routes (10 and 29)
// of the store; none when it cannot be opened.
StoredFigures stored_figures();

// The drawing writer's messages for `figures`: each batch of at most 500
// ids as request 11 (code, count, ids), then the end request 99. One
// answer byte comes for each request; `answers` gets their number.
std::string drawing_writer_messages(const StoredFigures& figures, const std::string& drawing, int& answers);

// Prints what the stores hold and, when they hold any figure, writes the
// drawing writer's messages to `message_file` (whole) and prints the
// command that draws them. False when the file cannot be written (said on
// standard output).
bool report_sima_load(const StoredFigures& figures, const std::filesystem::path& workspace,
                      const std::string& drawing, const std::filesystem::path& message_file);

// Tells the loads whose last section had no end record, one line each,
// from the session's note (`note`, sima::kOpenSectionNote: the SIMA file, a
// tab and the section's start record): the section was read as far as it
// goes, its points stored and its lot or route not made. Nothing without
// a note.
void report_open_sections(const std::filesystem::path& note);

}  // namespace qorhost

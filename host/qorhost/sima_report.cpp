/*
 * Collects the ids of the figures in the entity store, turns them into a message file for the
 * drawing writer and prints the command that sends it. stored_figures sorts the ids by kind;
 * report_sima_load passes them through drawing_writer_messages, whose request count becomes the
 * number of --recv options. Without figures or without a drawing it prints one line and writes no
 * file. report_open_sections works apart from this, from the session's note.
 */
#include "sima_report.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "lot_faults.h"
#include "qcore/file_replace.h"
#include "terminal_out.h"
#include "y4edbdll/entity_store.h"

namespace qorhost {

namespace {

constexpr size_t kBatch = 500;  // the most ids SECLNDRW takes in one request

std::shared_ptr<qor::edb::EntityStore> lent_store() {
  const auto dir = qor::edb::EntityStore::default_dir();
  std::error_code ec;
  // A missing folder gives a null store here, so open is not asked for a folder that does not
  // exist.
  if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return nullptr;
  return qor::edb::EntityStore::open(dir);
}

// A word of a shell command line, quoted when it needs it.
std::string shell_word(const std::string& w) {
  if (!w.empty() && w.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-=") ==
                        std::string::npos)
    return w;
  std::string q = "'";
  // A quote inside the word closes the quoted part, adds an escaped quote and opens it again: it's
  // becomes 'it'\''s'. An empty word becomes ''.
  for (char c : w) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string counted(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

StoredFigures stored_figures() {
  StoredFigures out;
  auto store = lent_store();
  if (!store) return out;
  const int32_t last = store->max_id();
  // Ids start at 1. Ids without a readable record are skipped, as are records whose FIP is 0, and
  // each list comes out in rising order.
  for (int32_t id = 1; id <= last; ++id) {
    EREC rec{};
    if (!store->entity(id, rec) || rec.FIP == 0) continue;
    switch (rec.FK) {
      case 1: out.points.push_back(id); break;
      case 37: out.lots.push_back(id); break;
      case 10:
      case 29: out.routes.push_back(id); break;
      default: break;  // triangle sets, route groups: drawn with their members
    }
  }
  return out;
}

// Points come first, then lots, then routes, and a batch may hold ids of more than one group. 1200
// ids make three requests of 500, 500 and 200 ids and the end request, so `answers` becomes 4.
std::string drawing_writer_messages(const StoredFigures& figures, const std::string& drawing, int& answers) {
  std::vector<int32_t> ids = figures.points;
  ids.insert(ids.end(), figures.lots.begin(), figures.lots.end());
  ids.insert(ids.end(), figures.routes.begin(), figures.routes.end());
  std::string m = "# The figures of the SIMA loads into " + drawing + ": " + counted(figures.points.size(), "point", "points") +
                  ", " + counted(figures.lots.size(), "lot", "lots") + ", " +
                  counted(figures.routes.size(), "route", "routes") + "\n";
  answers = 0;
  for (size_t at = 0; at < ids.size(); at += kBatch) {
    const size_t n = std::min(kBatch, ids.size() - at);
    m += "i16 11\ni16 " + std::to_string(n) + "\nhex";
    char b[16];
    for (size_t i = at; i < at + n; ++i) {
      const uint32_t v = uint32_t(ids[i]);
      // Low byte first, four bytes an id: 300 is 0x12C and is written as 2C 01 00 00.
      std::snprintf(b, sizeof b, " %02X %02X %02X %02X", v & 0xFF, v >> 8 & 0xFF, v >> 16 & 0xFF, v >> 24);
      m += b;
    }
    m += "\n";
    ++answers;
  }
  m += "i16 99\n";
  ++answers;
  return m;
}

void report_open_sections(const std::filesystem::path& note) {
  std::ifstream in(note, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    // A line without a tab has no start record to tell of and is passed over.
    if (tab == std::string::npos) continue;
    const std::string file = line.substr(0, tab), start = line.substr(tab + 1);
    // The start record's first character picks the wording and the name of the end record: D gives
    // D99. An empty start record gives a blank here.
    const char kind = start.empty() ? ' ' : start[0];
    const char* read = kind == 'D'   ? "its points are stored, the lot is not made"
                       : kind == 'F' ? "its points are stored, the route is not made"
                                     : "its records are read";
    std::printf("SIMA load: the last section of %s, \"%s\", has no end record (%c99): %s\n",
                terminal_text(file).c_str(), terminal_text(start).c_str(), kind, read);
  }
}

bool report_sima_load(const StoredFigures& figures, const std::filesystem::path& workspace,
                      const std::string& drawing, const std::filesystem::path& message_file) {
  if (figures.empty()) {
    std::printf("SIMA load: no points, lots or routes are stored\n");
    return true;
  }
  const std::string what = counted(figures.points.size(), "point", "points") + ", " +
                           counted(figures.lots.size(), "lot", "lots") + ", " +
                           counted(figures.routes.size(), "route", "routes");
  if (drawing.empty()) {
    // The data folder's own stores, which no drawing of a person shows.
    std::printf("SIMA load: %s are stored without a drawing; load with --drawing PATH to draw them\n",
                what.c_str());
    return true;
  }
  std::printf("SIMA load: %s are stored with the drawing %s\n", what.c_str(), drawing.c_str());
  if (!figures.lots.empty()) {
    // What a person picks in the drawing for the area programs.
    std::string ids;
    for (int32_t id : figures.lots) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    std::printf("SIMA load: the lots are the entities %s (run the area programs with --pick %s)\n", ids.c_str(),
                ids.c_str());
    for (const std::string& line : lot_fault_lines(lot_faults(figures.lots)))
      std::printf("%s\n", terminal_text(line).c_str());
  }
  int answers = 0;
  const std::string msgs = drawing_writer_messages(figures, drawing, answers);
  std::error_code ec;
  // The error is not tested here: when the folder cannot be made, the write below fails and is
  // reported.
  std::filesystem::create_directories(message_file.parent_path(), ec);
  if (!qor::replace_whole(message_file, msgs, ".tmp")) {
    std::printf("SIMA load: cannot write %s\n", message_file.c_str());
    return false;
  }
  std::string cmd = "qorhost --workspace " + shell_word(workspace.string()) + " --drawing " + shell_word(drawing) +
                    " run SECLNDRW --send " + shell_word(message_file.string());
  // One --recv for each request, the end request included, since each is answered with one byte.
  for (int i = 0; i < answers; ++i) cmd += " --recv 1";
  std::printf("a load draws nothing; the drawing writer draws them into the drawing:\n  %s\n", cmd.c_str());
  return true;
}

}  // namespace qorhost

// The blocks of the converter's log that say what a DXF conversion could
// not keep: the elements of one kind the DXF writer left out of its file
// (also those on a layer the drawing has no record of), and what the DXF
// reader cut (texts, layer names) with the elements it wrote; and how a
// reader of the log finds them again (the host tells a person).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace cnvrtr {

// The converter's log: "CNVRTR.LOG" in folder 0 for the standard build,
// folder 44 for the X build.
inline constexpr char kLogFileName[] = "CNVRTR.LOG";
inline constexpr int log_folder(bool standard_build) { return standard_build ? 0 : 44; }

// Log code of the block.
inline constexpr int32_t kLogKindsLeftOut = 30102;
// The element kind of a filled area.
inline constexpr int kKindFill = 16;

// The block's message.
inline std::string left_out_message(int kind, int32_t count) {
  return "DXF: kind " + std::to_string(kind) + " not written: " + std::to_string(count) + " elements";
}

// The kind and count of a log line "MSGS,S080,<message>"; false for any
// other line.
inline bool left_out_of_line(const std::string& line, int& kind, int32_t& count) {
  char tail = 0;
  return std::sscanf(line.c_str(), "MSGS,S080,DXF: kind %d not written: %d elements%c", &kind, &count, &tail) >= 2;
}

// The writer: elements on a layer without a layer record (the writer
// writes only the layers the drawing has records of).
inline constexpr int32_t kLogNoLayerRecord = 30103;
inline std::string no_layer_record_message(int32_t count) {
  return "DXF: no layer record: " + std::to_string(count) + " elements not written";
}
inline bool no_layer_record_of_line(const std::string& line, int32_t& count) {
  return std::sscanf(line.c_str(), "MSGS,S080,DXF: no layer record: %d elements", &count) == 1;
}

// The reader's blocks: the entities read and the elements the drawing
// holds after the run; texts longer than a text element takes (their
// count, the bytes kept, the longest text's bytes); layer names longer
// than a drawing layer's name (their count, the bytes kept); drawing layer
// names that two or more DXF layers came to share after the cut.
inline constexpr int32_t kLogReadCounts = 30110;
inline constexpr int32_t kLogTextsCut = 30111;
inline constexpr int32_t kLogNamesCut = 30112;
inline constexpr int32_t kLogNamesAlike = 30113;

inline std::string read_counts_message(int32_t entities, int32_t elements) {
  return "DXF: " + std::to_string(entities) + " entities read, " + std::to_string(elements) +
         " elements in the drawing";
}
inline bool read_counts_of_line(const std::string& line, int32_t& entities, int32_t& elements) {
  return std::sscanf(line.c_str(), "MSGS,S080,DXF: %d entities read, %d elements", &entities, &elements) == 2;
}
inline std::string texts_cut_message(int32_t count, int32_t kept, int32_t longest) {
  return "DXF: " + std::to_string(count) + " texts cut to " + std::to_string(kept) + " bytes (longest " +
         std::to_string(longest) + ")";
}
inline bool texts_cut_of_line(const std::string& line, int32_t& count, int32_t& kept, int32_t& longest) {
  return std::sscanf(line.c_str(), "MSGS,S080,DXF: %d texts cut to %d bytes (longest %d)", &count, &kept,
                     &longest) == 3;
}
inline std::string names_cut_message(int32_t count, int32_t kept) {
  return "DXF: " + std::to_string(count) + " layer names cut to " + std::to_string(kept) + " bytes";
}
inline bool names_cut_of_line(const std::string& line, int32_t& count, int32_t& kept) {
  return std::sscanf(line.c_str(), "MSGS,S080,DXF: %d layer names cut to %d bytes", &count, &kept) == 2;
}
// The shared name (code page 932, at most 16 bytes) ends the line.
inline std::string names_alike_message(int32_t count, const std::string& name) {
  return "DXF: " + std::to_string(count) + " layers named " + name;
}
inline bool names_alike_of_line(const std::string& line, int32_t& count, std::string& name) {
  int at = 0;
  if (std::sscanf(line.c_str(), "MSGS,S080,DXF: %d layers named %n", &count, &at) != 1 || at == 0) return false;
  name = line.substr(static_cast<size_t>(at));
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
  return true;
}

}  // namespace cnvrtr

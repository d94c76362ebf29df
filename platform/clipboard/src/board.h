// The clipboard's file: its formats, owner, sequence and registered names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace qclip {

struct Board {
  int32_t owner = 0;
  uint32_t sequence = 0;
  std::vector<std::pair<uint32_t, std::string>> formats;  // in the order put
  std::vector<std::pair<uint32_t, std::string>> names;    // registered

  std::string* find(uint32_t format);
};

// The clipboard's folder and files in the open workspace.
std::filesystem::path folder();
// Reads the file (an empty board when it is missing or not ours).
Board read_board();
// Writes it whole; false when it cannot.
bool write_board(const Board& b);

// Bytes <-> board (exposed for tests of damaged files).
Board parse_board(const std::string& bytes);
std::string serialize_board(const Board& b);

}  // namespace qclip

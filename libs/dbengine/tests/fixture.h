// Drawing files for the engine's tests and benchmark.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace dbeng::testing {

// A new, empty drawing file of a size class (0: 4000 pages).
std::vector<uint8_t> new_drawing(int size_class = 0);
// Sets the version stamp of a drawing image.
void set_stamp(std::vector<uint8_t>& img, int32_t date, const char* text);
// Writes bytes to a host file.
void write_file(const std::filesystem::path& p, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> read_file(const std::filesystem::path& p);

// A 736-byte command block with its control block.
struct Block {
  uint8_t b[736] = {};
  uint8_t redrawn = 0;
  int32_t copy_back = 0;
  void code(int16_t c);
  uint8_t* dbcb() { return b + 2; }
  uint8_t* at(int off) { return b + off; }
  uint8_t rtn1() const { return b[2 + 259]; }
  uint8_t state() const { return b[2 + 258]; }
  int32_t id() const;
  uint16_t leng() const;
  uint16_t pos() const;
};

// The device log's lines (y4newosg), each split into its words; empty lines
// left out.
std::vector<std::vector<std::string>> device_log(const std::filesystem::path& p);

// An element of kind 1 (or `kind`) on a layer with `body` bytes after the
// 8-byte header, its bytes following from `seed`.
std::vector<uint8_t> element(int16_t kind, int16_t layer, size_t body, uint8_t seed);

}  // namespace dbeng::testing

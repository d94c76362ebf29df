/*
 * Makes drawing images and elements in memory, carries whole files to and from disk, and decodes
 * command block fields and device logs. No state is kept between calls. A stamp changes only the
 * image in memory, so it must be set before write_file for the file to carry it.
 */
#include "fixture.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "drawfile/format.h"
#include "qcore/record.h"

namespace dbeng::testing {

std::vector<uint8_t> new_drawing(int size_class) { return drawfile::new_file_image(size_class); }

void set_stamp(std::vector<uint8_t>& img, int32_t date, const char* text) {
  // Zeroed first, so text bytes past the length don't vary between runs.
  drawfile::VersionStamp s{};
  s.value = date;
  s.len = uint8_t(std::strlen(text));
  std::memcpy(s.text, text, s.len);
  qor::st_rec(img.data() + drawfile::kStampOff, s);
}

void write_file(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(p.parent_path());
  // Truncation keeps a shorter image from leaving the tail of a longer one; the stream closes on
  // return, so the file can be opened right after.
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> read_file(const std::filesystem::path& p) {
  // A file that can't be opened reads as an empty vector.
  std::ifstream f(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

void Block::code(int16_t c) { qor::st_i16(b, c); }
// Offsets count from the control block, which follows the two-byte command code: 260 is byte 262
// of the block.
int32_t Block::id() const { return qor::ld_i32(b + 2 + 260); }
uint16_t Block::leng() const { return qor::ld_u16(b + 2 + 264); }
uint16_t Block::pos() const { return qor::ld_u16(b + 2 + 266); }

std::vector<uint8_t> element(int16_t kind, int16_t layer, size_t body, uint8_t seed) {
  std::vector<uint8_t> e(8 + body);
  qor::st_i16(e.data(), kind);
  qor::st_i16(e.data() + 2, layer);
  qor::st_i16(e.data() + 4, 0);
  qor::st_i16(e.data() + 6, 1);
  // Wraps past 255: seed 250 with 8 bytes gives 250 to 255, then 0 and 1.
  for (size_t i = 0; i < body; ++i) e[8 + i] = uint8_t(seed + i);
  return e;
}

std::vector<std::vector<std::string>> device_log(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::vector<std::string>> lines;
  for (std::string s; std::getline(in, s);) {
    std::vector<std::string> w;
    std::istringstream ws(s);
    for (std::string t; ws >> t;) w.push_back(t);
    // Blank lines are dropped, so an index here may differ from the line's place in the file.
    if (!w.empty()) lines.push_back(std::move(w));
  }
  return lines;
}

}  // namespace dbeng::testing

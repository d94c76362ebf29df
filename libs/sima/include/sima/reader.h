// SIMA record reader: one comma-separated line of a SIMA common-format
// survey file into one parsed record, the file read through a work copy,
// and the two questions asked of a file before a load (version and job
// title, records without a name).
//
// Limits: a line is at most 255 bytes (the rest of a longer line is
// dropped), a field at most 80 after trimming, numbers 6 and names 16
// (cut without splitting a double-byte character). Any bytes end in time
// proportional to their size: the line and the field are the only buffers.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

namespace sima {

// Record kinds: letter x 100 + number of the code (A01 = 101, ...); 2600 for
// comments (Z00) and every line whose code does not start with "A".."Z".
enum Kind : int16_t {
  kA00 = 100, kA01 = 101, kA99 = 199,
  kB01 = 201, kB03 = 203,
  kC00 = 300, kC01 = 301, kC02 = 302, kC03 = 303, kC99 = 399,
  kD00 = 400, kD99 = 499,
  kE00 = 500, kE01 = 501, kE03 = 503, kE99 = 599,
  kF00 = 600, kF03 = 603, kF99 = 699,
  kG00 = 700,
  kComment = 2600,
};

// An observation the line left empty.
constexpr double kUnset = -400.0;

// One parsed line. Only the fields of its kind are meaningful.
struct SimaRecord {
  int16_t kind = kComment;
  // A01, B01, D00, F00
  std::string number;  // at most 6
  std::string name;    // at most 16
  double x = 0, y = 0, h = 0;
  bool has_xy = false, has_h = false;
  // B03, F03: values[0]; C02: A, R1, R2; C03: length, direction; E03: sides
  // 1-2, 2-3, 3-1, height, base. Unset ones are kUnset (C03, E03).
  double values[5] = {0, 0, 0, 0, 0};
  // C01
  uint8_t side = 0;
  double radius = 0;
  // D00 lot kind, F00 route kind
  uint8_t kind_code = 0;
  // F00
  int32_t group = 0;
  // E01: the three corners
  std::string corner_number[3], corner_name[3];
  // G00
  uint8_t version = 0;
  std::string title;  // at most 80
};

// Cuts the next field off the line (trimmed, at most 80 bytes): false when
// the line has no comma left and its rest is blank.
bool MOJ_GET(std::string& line, std::string& field);
// The record kind of a code field.
int16_t GET_DATA_KBN(const std::string& field);
// Parses one line (consumed); true when the record is usable.
bool READ_SIMA(std::string& line, SimaRecord& record);

// Reads the usable records of a stream, line by line.
class SimaLines {
 public:
  explicit SimaLines(std::istream& in) : in_(in) {}
  // The next usable record; false at the end of the stream.
  bool next(SimaRecord& record);
  // One line of at most 255 bytes (without its line end); false at the end.
  bool read_line(std::string& line);

 private:
  std::istream& in_;
  std::string line_;  // the line being read, its room kept from line to line
};

// The process's one open SIMA file, read through a work copy: TXT_OPN
// copies the file (a suite path) to a fresh work file and opens the copy;
// it is false when the file is missing or the copy failed (nothing is read
// then). TXT_CLS closes and removes the work copy.
bool TXT_OPN(const std::string& file_name);
bool TXT_READ(SimaRecord& record);
void TXT_CLS();

// Version and job title of the file's G00 record (comments before it are
// passed over; any other record first: version 0, empty title).
void GET_SIMA_INF(const std::string& file_name, int32_t& version, std::string& title);
// True when the file holds a point, lot, route or triangle record whose
// name is empty.
bool NO_NAME_EXIST(const std::string& file_name);

}  // namespace sima

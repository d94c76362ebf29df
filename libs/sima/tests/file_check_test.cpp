// The check of a SIMA file before a load: whole files pass (and an open
// last section is named), cut, empty, binary and foreign ones are refused
// with the fault named.
#include <gtest/gtest.h>

#include <string>

#include "sima/file_check.h"

namespace {

using sima::FileFault;

const std::string kWhole =
    "G00,03,現場\r\n"
    "A00,\r\nA01,1,P1,0.000,0.000,10.5,\r\nA01,2,P2,0.000,10.000,\r\nA99,\r\n"
    "D00,1,画地1,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nE00,\r\nE01,1,P1,2,P2,1,P1,\r\nE99,\r\nD99,\r\n";

// Cut is a last line without its line end (a record cut off, a
// double-byte character cut); strays after the last section and a last
// section without its end record are whole files.
TEST(SimaFileCheck, FaultsOfWholeCutAndForeignFiles) {
  struct Case {
    const char* what;
    std::string bytes;
    FileFault fault;
    std::string open;  // the open last section's start record
  } cases[] = {
      {"whole", kWhole, FileFault::kNone, ""},
      {"without G00, LF ends, comments after the end", "A00,\nA01,1,P1,0,0,\nA99,\nZ00,end\n\n", FileFault::kNone, ""},
      {"an end record last without its end of line", "A00,\r\nA99,", FileFault::kNone, ""},
      {"a DOS end mark last", kWhole + "\x1A", FileFault::kNone, ""},
      {"strays after the closed sections", kWhole + "B01,9,P9,\r\nE01,1,P1,2,P2,1,P1,\r\nX12,?\r\n \r\n",
       FileFault::kNone, ""},
      {"a stray start of a triangle block last", kWhole + "E00,\r\n", FileFault::kNone, ""},
      {"ends after a whole record: the lot left open", kWhole.substr(0, kWhole.find("E00")), FileFault::kNone,
       "D00,1,画地1,1,"},
      {"ends after the triangles: the lot left open", kWhole.substr(0, kWhole.find("D99")), FileFault::kNone,
       "D00,1,画地1,1,"},
      {"the coordinates left open", "A00,\r\nA01,1,P1,0,0,\r\n", FileFault::kNone, "A00,"},
      {"a route left open, LF ends", "A00,\nA99,\nF00,1,7,R1,1,\nB01,1,P1,\n", FileFault::kNone, "F00,1,7,R1,1,"},
      {"a header alone", "G00,03,現場\r\n", FileFault::kNone, ""},
      {"cut inside a record", kWhole.substr(0, kWhole.find("A01,2,P2") + 12), FileFault::kCut, ""},
      {"cut in its end record", kWhole.substr(0, kWhole.size() - 4), FileFault::kCut, ""},
      {"cut before the line end of its end record", kWhole.substr(0, kWhole.size() - 1), FileFault::kNone, ""},
      {"a comment last without its end of line", kWhole + "Z00,end", FileFault::kCut, ""},
      {"an end record and more last without its end of line", "A00,\r\nA99,x", FileFault::kCut, ""},
      {"cut inside a double-byte character", std::string("A00,\r\nA01,1,\x89", 13), FileFault::kCut, ""},
      {"cut after a double-byte character", "A00,\r\nA01,1,測", FileFault::kCut, ""},
      {"empty", "", FileFault::kNotSima, ""},
      {"blank lines only", "\r\n \r\n", FileFault::kNotSima, ""},
      {"binary", std::string("\x00\x82\xFF,A01,\x00\n\x81", 11) + std::string(50, '\x9F'), FileFault::kNotSima, ""},
      {"a broken double-byte character", "A00,\r\nA01,1,\x89\x0D\nA99,\r\n", FileFault::kNotSima, ""},
      {"DXF", "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n", FileFault::kNotSima, ""},
      {"lower-case code first", "a00,\r\nA99,\r\n", FileFault::kNotSima, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sima::check_sima_bytes(c.bytes), c.fault) << c.what;
    if (c.fault == FileFault::kNone) {
      EXPECT_EQ(sima::open_last_section(c.bytes), c.open) << c.what;
    }
  }
}

TEST(SimaFileCheck, EachFaultHasItsMessage) {
  EXPECT_EQ(sima::fault_message(FileFault::kNone), "");
  EXPECT_NE(sima::fault_message(FileFault::kCut), sima::fault_message(FileFault::kNotSima));
  EXPECT_NE(sima::fault_message(FileFault::kCut).find("読み込めません"), std::string::npos);
}

}  // namespace

// The TUF text exchange format: one definition shared by the TUF writer
// and the TUF reader.
//
// A TUF file is code page 932 text, one record a line, every line ending
// in CR LF. A record is a keyword and its fields, separated by commas.
// Numbers are written by truncation in 8-byte reals (2.3 is 2.29999 in
// real-5), never by rounded formatted output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cnvrtr::tuf {

// ------------------------------------------------------------ the file

inline constexpr const char* kVersion = "1.03";       // "VER,1.03"
inline constexpr const char* kSystem = "Velmar+";     // "SYSTEM,"Velmar+""
inline constexpr const char* kLineEnd = "\r\n";
// The longest line the reader takes (bytes, line end not counted).
inline constexpr size_t kLineMax = 255;
// The face name written when the drawing cannot name its font.
inline constexpr const char* kDefaultFace = "ＭＳ ゴシック";
// The name of a contour-line set and its two opening records.
inline constexpr const char* kContourSet = "等高線";

// Keywords. Drawing and table records.
inline constexpr const char* VER = "VER";
inline constexpr const char* SYSTEM = "SYSTEM";
inline constexpr const char* ZUMEN = "ZUMEN";
inline constexpr const char* ZUMENKIND = "ZUMENKIND";
inline constexpr const char* LAY = "LAY";
inline constexpr const char* BIMG = "BIMG";
// Symbol definitions.
inline constexpr const char* SYMBS = "SYMBS";
inline constexpr const char* BPOINT = "BPOINT";
inline constexpr const char* BRECT = "BRECT";
inline constexpr const char* PLINE = "PLINE";
inline constexpr const char* PARC = "PARC";
inline constexpr const char* PCIRC = "PCIRC";
inline constexpr const char* SYMBE = "SYMBE";
// Current settings.
inline constexpr const char* SOU = "SOU";
inline constexpr const char* PEN = "PEN";
inline constexpr const char* WIDTHV = "WIDTHV";
inline constexpr const char* CLRV = "CLRV";
inline constexpr const char* SEN = "SEN";
inline constexpr const char* SENEX = "SENEX";
inline constexpr const char* FONT = "FONT";
inline constexpr const char* FONTEX = "FONTEX";
inline constexpr const char* MOJISIZE = "MOJISIZE";
inline constexpr const char* CMOJISIZE = "CMOJISIZE";
inline constexpr const char* MOJISIZEHI = "MOJISIZEHI";
inline constexpr const char* FONTFLAG = "FONTFLAG";
inline constexpr const char* MOJIPNT = "MOJIPNT";
inline constexpr const char* MOJIANG = "MOJIANG";
inline constexpr const char* CMOJIANG = "CMOJIANG";
inline constexpr const char* SYMBANG = "SYMBANG";
inline constexpr const char* SYMBSIZE = "SYMBSIZE";
inline constexpr const char* PMK = "PMK";
inline constexpr const char* PMSIZE = "PMSIZE";
inline constexpr const char* YKIND = "YKIND";
inline constexpr const char* YPOS = "YPOS";
inline constexpr const char* YSIZE = "YSIZE";
inline constexpr const char* PCOL = "PCOL";
inline constexpr const char* PPAT = "PPAT";
// Figures.
inline constexpr const char* DOWN = "DOWN";
inline constexpr const char* LINE = "LINE";
inline constexpr const char* ARC = "ARC";
inline constexpr const char* CIR = "CIR";
inline constexpr const char* POLYS = "POLYS";
inline constexpr const char* POLYE = "POLYE";
inline constexpr const char* MOJI = "MOJI";
inline constexpr const char* CMOJI = "CMOJI";
inline constexpr const char* MARK = "MARK";
inline constexpr const char* HIKI = "HIKI";
inline constexpr const char* SUNPO = "SUNPO";
inline constexpr const char* ASUNPO = "ASUNPO";
inline constexpr const char* CONTAS = "CONTAS";
inline constexpr const char* CONTAE = "CONTAE";
inline constexpr const char* CLOTH = "CLOTH";
inline constexpr const char* SYMB = "SYMB";
inline constexpr const char* PIMG = "PIMG";
inline constexpr const char* FILLS = "FILLS";
inline constexpr const char* FILL_LINE = "FILL_LINE";
inline constexpr const char* FILL_ARC = "FILL_ARC";
inline constexpr const char* FILL_CIR = "FILL_CIR";
inline constexpr const char* FILLE = "FILLE";
// Sets.
inline constexpr const char* SETS = "SETS";
inline constexpr const char* CONTAH = "CONTAH";
inline constexpr const char* BPOLYS = "BPOLYS";
inline constexpr const char* BPOLYE = "BPOLYE";
inline constexpr const char* SETE = "SETE";
// Records that only the reader takes ("PCIR" a circular fill; "PPATEX" and
// "PMOJI" are recognised and have no effect).
inline constexpr const char* PCIR = "PCIR";
inline constexpr const char* PPATEX = "PPATEX";
inline constexpr const char* PMOJI = "PMOJI";
// The reader skips every line that holds this text anywhere.
inline constexpr const char* kSkipMark = "EOV";
// A line without a keyword comma is read as a keyword when it holds one of
// these (block openings and ends written without fields).
inline constexpr const char* kBareKeywords[] = {"BPOLY", "SETE", "POLY", "CONTA", "FILL"};

// Initial current values shared by writer and reader.
inline constexpr double kInitMojiSize = 1.2;
inline constexpr double kInitCMojiSize = 4.0;
inline constexpr double kInitSymbSize = 2.0;
inline constexpr double kInitMarkSize = 1.5;
inline constexpr double kInitArrowSize = 1.3;
inline constexpr int kInitArrowKind = 3;
inline constexpr int kInitArrowPos = 2;
inline constexpr int kInitMark = 3;

// ----------------------------------------------------- field formats

// real-d: truncated toward zero to d decimals, exactly d digits after the
// point ("-" only below 0 after the truncation).
std::string real(double v, int decimals);
inline std::string real5(double v) { return real(v, 5); }
inline std::string real2(double v) { return real(v, 2); }
inline std::string real3(double v) { return real(v, 3); }
// Angle: ten decimals digit by digit, "-" whenever the value is negative.
std::string angle(double v);
// A 4-byte real (widened unchanged) times 100 truncated: "SENEX" lengths.
std::string hundredths(float v);
// A 4-byte real times 100 rounded to a 4-byte real, then truncated:
// "WIDTHV".
std::string width_hundredths(float v);
std::string flag(bool v);
// A text between double quotes. A double quote inside the text would end
// it early for the reader: it is written as the full-width "”" and the
// change is noted in the converter log.
std::string quoted(std::string_view cp932);
// A "$$SXF" line-type name as written in "SENEX" (the prefix removed, the
// standard's Japanese names by their English names); other names as
// they are.
std::string line_type_name(std::string_view cp932);
// The reverse, for the reader: an English name of a standard line type as
// the drawing's "$$SXF" name ("continuous" as no name); others unchanged
// (compared exactly).
std::string CONV_SXF_LINE_NAME(std::string_view cp932);

// ----------------------------------------------------- record writer

// Builds one record: the keyword, then each field after a comma.
//   Record(tuf::LINE).pt(x1, y1).pt(x2, y2).write();
class Record {
 public:
  explicit Record(std::string_view keyword) : line_(keyword) {}
  Record& field(std::string_view text);       // as it stands
  Record& num(int64_t v) { return field(std::to_string(v)); }
  Record& r5(double v) { return field(real5(v)); }
  Record& r2(double v) { return field(real2(v)); }
  Record& ang(double v) { return field(angle(v)); }
  // ZAHYOU_WRITE
  Record& pt(double x, double y) { return r5(x).r5(y); }
  Record& text(std::string_view cp932) { return field(quoted(cp932)); }
  const std::string& str() const { return line_; }
  // Writes the record as one line to the open TUF file.
  void write() const;

 private:
  std::string line_;
};

// Writes one line (CR LF added) to the open TUF file and answers the
// bytes written. A line over kLineMax bytes is cut at a character
// boundary and the cut is noted in the converter log (the reader would
// lose the tail anyway; this way the loss is on record).
int32_t write_line(std::string_view line);

// The TUF file of the run: one per process, open from create to close.
// create answers false when the file cannot be made; close answers false
// when any write of the run failed.
bool create(const std::string& suite_name);
bool close();
bool is_open();
// Sends the lines to a string instead of a file (tests of the writers);
// nullptr ends it.
void capture(std::string* sink);

}  // namespace cnvrtr::tuf

// The library's picture of one SXF file: the seven tables (an unreadable
// record is an empty one), the assemblies with their features, the open
// texts and the log lines. Both readers
// (feature comments and part 21) fill it through `Builder`.
#pragma once

#include <common_lib/sxf_records.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace sxf::lib {

// One feature: its structure and the entries behind its growable arrays.
struct Feature {
  std::string name;            // "LINE", "CIRCLE", ...
  std::vector<uint8_t> bytes;  // the structure
  std::vector<double> a, b;    // x and y values
  std::vector<int32_t> holes;  // hole curve numbers
  int off_a = -1, off_b = -1, off_holes = -1;
  // Hatchings name their curves by instance number until the file is read.
  int off_outline = -1;
  uint32_t outline_ref = 0;
  std::vector<uint32_t> hole_refs;
  uint32_t source = 0;  // instance number, for the log

  // The structure with its arrays pointing at this feature's entries.
  void* bind();
  template <class T>
  T& as() { return *reinterpret_cast<T*>(bytes.data()); }
};

template <class T>
Feature make_feature(const char* name, const T& rec, uint32_t source) {
  Feature f;
  f.name = name;
  f.bytes.resize(sizeof(T));
  std::memcpy(f.bytes.data(), &rec, sizeof(T));
  f.source = source;
  return f;
}

struct Assembly {
  int kind = 0;
  int number = 0;  // what the assembly reader answers (above 0)
  std::vector<uint8_t> record;
  std::vector<Feature> features;
  // Features mapped when they are read (`Drawing::source`): the instance
  // each comes from, and the instance that owns the assembly.
  bool mapped_on_read = false;
  std::vector<uint32_t> members;
  uint32_t owner = 0;
};

struct Drawing;

// Maps the features of assemblies whose features are not held, one when it
// is read, the same feature every time it is asked for.
class FeatureSource {
 public:
  virtual ~FeatureSource() = default;
  // The feature of member `k` of `a`; false when it cannot be mapped.
  virtual bool feature(const Assembly& a, size_t k, Feature& out) = 0;
};

struct Drawing {
  std::vector<std::vector<uint8_t>> tables[8];  // by table number 1..7
  std::vector<Assembly> assemblies[4];          // by assembly kind 1..3
  std::string texts[4];                         // file name, author, organisation, system
  std::vector<std::string> log;
  std::unique_ptr<FeatureSource> source;
  // Composite curve numbers by the curve's instance number, ascending.
  std::vector<std::pair<uint32_t, int32_t>> curve_numbers;
};

// The next feature of `a` after `cursor` (which it advances), mapped now
// when the assembly's features are not held; false at the end.
bool next_feature(Drawing& d, Assembly& a, size_t& cursor, Feature& out);

// Maps the features of every assembly into the assembly (as a reader that
// holds them would have left them).
void hold_features(Drawing& d);

class Builder {
 public:
  explicit Builder(Drawing& d) : d_(d) {}

  // From now on features are not held: an assembly keeps the instance of
  // each and what its hatchings name, for the checks at the end.
  void map_on_read() { on_read_ = true; }

  // Tables, as long as the file gives them. Each answers the code of the
  // new entry (order of definition; user colours from 17, user line kinds
  // from 17).
  int layer(std::string_view name, int display, uint32_t src);
  int predefined_colour(std::string_view name, uint32_t src);
  int user_colour(int r, int g, int b, uint32_t src);
  int predefined_line_kind(std::string_view name, uint32_t src);
  int user_line_kind(std::string_view name, const std::vector<double>& pitches, uint32_t src);
  int line_width(double width, uint32_t src);
  int font(std::string_view name, uint32_t src);

  // A table record that could not be read: logged, and kept at its place
  // so that the records after it keep their codes; the table reader
  // answers it with the error code of a file that breaks the rules.
  void unreadable(int table, uint32_t src, std::string_view entity, std::string_view why);

  // A feature of the assembly being gathered (it belongs to the next
  // assembly closed).
  void feature(Feature f);
  // Assemblies close the features gathered since the last one; `owner` is
  // the instance that draws the curve.
  void curve(const CurveRecord& rec, uint32_t src, uint32_t owner = 0);
  void figure(const FigureRecord& rec, uint32_t src);
  void sheet(const SheetRecord& rec, uint32_t src);

  // One log line for an entity that could not be mapped.
  void skip(uint32_t src, std::string_view entity, std::string_view why);
  // Marks the file as breaking the rules (the open answers -10003).
  void broken(uint32_t src, std::string_view entity, std::string_view why);

  // Ends the reading: resolves the curves the hatchings name, checks the
  // file's rules. Answers 0 or -10003.
  int finish();

 private:
  int add_table(int table, const void* rec, size_t size, int first_code);
  Assembly& close(int kind, const void* rec, size_t size, uint32_t src);
  void check_curves(Feature& f);

  // What the end checks need of a hatching whose feature is not held.
  struct Fill {
    int kind = 0;          // of its assembly, set when the assembly closes
    size_t assembly = 0;
    Feature refs;          // name, source and curve references, no structure
  };

  Drawing& d_;
  bool on_read_ = false;
  std::vector<Feature> pending_;
  std::vector<uint32_t> pending_members_;
  std::string first_pending_name_;
  std::vector<Fill> fills_;
  size_t fills_closed_ = 0;
  std::vector<uint32_t> curve_sources_;  // instance number of each curve
  bool broken_ = false;
};

// Copies a text into a 257-byte field, cut without splitting a character.
// False when it had to be cut.
bool put_text(char* field, std::string_view text);

}  // namespace sxf::lib

// The exchange structure (clear-text encoding of part 21): header and data
// sections, instances and their parameters.
//
// `parse_exchange` reads a whole file held in memory into a tree of values;
// `index_exchange` keeps only where each data instance begins, its number
// and its name, and parses an instance again when it is asked for, so that
// a large file is never held as values whole. Strings come out as
// code page 932 bytes: the doubled apostrophe and backslash, "\S\", "\X\hh",
// "\X2\...\X0\" and "\X4\...\X0\" are decoded, bytes of 0x80 and above are
// kept as they stand (files written in code page 932). Comments are handed
// to the caller's sink with the offset of their first byte, so that the
// feature-comment reader sees them in file order.
//
// Time and memory grow with the size of the input only: parameters nest at
// most kMaxDepth deep, and an instance that does not parse is passed over
// up to its terminating ";" and reported to the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sxf::p21 {

constexpr int kMaxDepth = 64;

struct Value {
  enum Kind : uint8_t { Omitted, Derived, Integer, Real, String, Enum, Binary, Ref, List, Typed };
  Kind kind = Omitted;
  int64_t integer = 0;  // Integer; Ref: the instance number
  double real = 0;      // Real (and Integer as a real)
  std::string text;     // String (code page 932), Enum name, Binary digits, Typed name
  bool text_ok = true;  // String: every character was decoded
  std::vector<Value> items;  // List entries; Typed: its parameters

  bool is_number() const { return kind == Integer || kind == Real; }
};

struct Instance {
  uint32_t id = 0;        // 0 in the header section
  std::string name;       // upper case as written (simple instances)
  std::vector<Value> params;
  // A complex instance ("#5=(A(..)B(..));"): its parts, each a Typed value.
  std::vector<Value> parts;
  size_t offset = 0;      // of the "#" in the file
};

struct Exchange {
  std::vector<Instance> header;
  std::vector<Instance> data;
  std::unordered_map<uint32_t, size_t> index;  // instance number -> data position
  const Instance* find(uint32_t id) const {
    auto it = index.find(id);
    return it == index.end() ? nullptr : &data[it->second];
  }
};

// A problem met while reading, with the offset of the instance.
struct Problem {
  size_t offset = 0;
  uint32_t id = 0;
  std::string what;
};

enum class ParseResult { Ok, NotExchange };

// The data instances of a file held elsewhere: each instance's number, the
// offset of its "#" and its entity name (by code), in file order.
class Index {
 public:
  static constexpr uint32_t kNoName = 0xFFFFFFFFu;
  struct Entry {
    uint32_t id;
    uint32_t offset;
    uint32_t name;  // code of the entity name; 0 for a complex instance
  };
  std::vector<Instance> header;
  std::vector<Entry> data;

  const Entry* find(uint32_t id) const;
  // The code of an entity name, kNoName when no instance has it.
  uint32_t code_of(std::string_view name) const;
  const std::string& name(const Entry& e) const { return names_[e.name]; }
  // Entity names by code (0, a complex instance, has none).
  size_t name_count() const { return names_.size(); }
  const std::string& name_at(uint32_t code) const { return names_[code]; }
  // The instance parsed from the file.
  void parse(const Entry& e, Instance& out) const;

 private:
  friend ParseResult index_exchange(std::string_view bytes, Index& out, std::vector<Problem>& problems);
  std::string_view bytes_;
  std::vector<std::string> names_;
  std::vector<uint32_t> by_id_;  // positions in `data` by instance number
};


using CommentSink = std::function<void(std::string_view body, size_t offset)>;


// Reads `bytes`. NotExchange when the file does not begin with
// "ISO-10303-21;", its header section does not parse, or it has no data
// section. Instances that do not parse, duplicate instance numbers and an
// unterminated last section are reported in `problems` and left out.
ParseResult parse_exchange(std::string_view bytes, Exchange& out, std::vector<Problem>& problems,
                           const CommentSink& comments = nullptr);

// As parse_exchange (no comments), into an index of `bytes`, which must
// outlive it; NotExchange also for 4 GiB and more.
ParseResult index_exchange(std::string_view bytes, Index& out, std::vector<Problem>& problems);

// Parses one instance "#n = NAME(params)" (also without the trailing ";"),
// as feature comments hold them. False with the reason in `why`.
bool parse_instance(std::string_view text, Instance& out, std::string& why);

// Decodes the body of a string literal (between its apostrophes). False
// when an escape is malformed or a decoded character has no code page 932
// form; `out` holds the best effort.
bool decode_string(std::string_view body, std::string& out);

}  // namespace sxf::p21

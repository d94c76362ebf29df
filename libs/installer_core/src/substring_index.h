// Whether any of a set of lines holds a text, answered in the time of the
// text's length whatever the number of lines: a suffix automaton over the
// lines, each followed by a line end (so a text without a line end is
// found only inside one line). Internal to the library.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace inst {

class SubstringIndex {
 public:
  SubstringIndex();
  void Add(std::string_view line);
  // True when some line added holds `text` (always for an empty text once
  // a line is there).
  bool Contains(std::string_view text) const;
  bool Empty() const { return lines_ == 0; }

 private:
  struct Edge {
    uint8_t byte;
    int32_t to;
    int32_t next;  // the state's next edge, -1 at the end
  };
  struct State {
    int32_t len = 0;
    int32_t link = -1;
    int32_t first = -1;  // first edge
  };
  int32_t Next(int32_t state, uint8_t byte) const;
  void SetNext(int32_t state, uint8_t byte, int32_t to);
  void Extend(uint8_t byte);

  std::vector<State> states_;
  std::vector<Edge> edges_;
  int32_t last_ = 0;
  size_t lines_ = 0;
};

}  // namespace inst

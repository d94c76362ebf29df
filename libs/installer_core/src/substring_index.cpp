#include "substring_index.h"

namespace inst {

SubstringIndex::SubstringIndex() { states_.emplace_back(); }

int32_t SubstringIndex::Next(int32_t state, uint8_t byte) const {
  for (int32_t e = states_[size_t(state)].first; e >= 0; e = edges_[size_t(e)].next)
    if (edges_[size_t(e)].byte == byte) return edges_[size_t(e)].to;
  return -1;
}

void SubstringIndex::SetNext(int32_t state, uint8_t byte, int32_t to) {
  for (int32_t e = states_[size_t(state)].first; e >= 0; e = edges_[size_t(e)].next) {
    if (edges_[size_t(e)].byte == byte) {
      edges_[size_t(e)].to = to;
      return;
    }
  }
  edges_.push_back(Edge{byte, to, states_[size_t(state)].first});
  states_[size_t(state)].first = int32_t(edges_.size() - 1);
}

void SubstringIndex::Extend(uint8_t byte) {
  const int32_t cur = int32_t(states_.size());
  states_.push_back(State{states_[size_t(last_)].len + 1, -1, -1});
  int32_t p = last_;
  while (p >= 0 && Next(p, byte) < 0) {
    SetNext(p, byte, cur);
    p = states_[size_t(p)].link;
  }
  if (p < 0) {
    states_[size_t(cur)].link = 0;
  } else {
    const int32_t q = Next(p, byte);
    if (states_[size_t(p)].len + 1 == states_[size_t(q)].len) {
      states_[size_t(cur)].link = q;
    } else {
      const int32_t clone = int32_t(states_.size());
      states_.push_back(State{states_[size_t(p)].len + 1, states_[size_t(q)].link, -1});
      for (int32_t e = states_[size_t(q)].first; e >= 0; e = edges_[size_t(e)].next)
        SetNext(clone, edges_[size_t(e)].byte, edges_[size_t(e)].to);
      while (p >= 0 && Next(p, byte) == q) {
        SetNext(p, byte, clone);
        p = states_[size_t(p)].link;
      }
      states_[size_t(q)].link = clone;
      states_[size_t(cur)].link = clone;
    }
  }
  last_ = cur;
}

void SubstringIndex::Add(std::string_view line) {
  for (char c : line) Extend(uint8_t(c));
  Extend('\n');
  ++lines_;
}

bool SubstringIndex::Contains(std::string_view text) const {
  if (lines_ == 0) return false;
  int32_t s = 0;
  for (char c : text) {
    if (c == '\n') return false;  // never inside one line
    s = Next(s, uint8_t(c));
    if (s < 0) return false;
  }
  return true;
}

}  // namespace inst

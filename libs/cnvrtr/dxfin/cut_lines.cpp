// The register of DXF lines cut to a value's length (dxfin/cut_lines.h).
#include "dxfin/cut_lines.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

#include "dxfin/pairs.h"

namespace cnvrtr::dxfin {

namespace {

std::mutex g_mu;
// The lengths of the lines cut to each kept value, in the file's order.
// Lines are taken in that order; the last stays for a value read again (a
// block's text at each of its inserts).
std::unordered_map<std::string, std::deque<size_t>> g_cut;

}  // namespace

void cut_lines_clear() {
  std::lock_guard lock(g_mu);
  g_cut.clear();
}

void cut_line_note(std::string_view kept, size_t bytes) {
  std::lock_guard lock(g_mu);
  g_cut[std::string(kept)].push_back(bytes);
}

size_t cut_line_bytes(std::string_view kept) {
  // Only a value cut on a character can be one: it lies within a
  // character of the length a value keeps.
  if (kept.size() + 1 < kDxfLineMax) return kept.size();
  std::lock_guard lock(g_mu);
  const auto it = g_cut.find(std::string(kept));
  if (it == g_cut.end()) return kept.size();
  std::deque<size_t>& lines = it->second;
  const size_t bytes = lines.front();
  if (lines.size() > 1) lines.pop_front();
  return bytes;
}

}  // namespace cnvrtr::dxfin

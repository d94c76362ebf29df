// Settings of one SIMA load and what it has to report at its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sima {

struct LoadSettings {
  // Same-number rule 1: an existing element of the same number (or name)
  // is rebuilt from the file; rule 2 leaves an existing lot or route.
  bool addition_first = false;
  // Combining rule 1: elements are matched by number; 2: by name.
  bool by_number = true;
};

struct LoadReport {
  // Numbers outside 0..99999 as read (each once), filed as 99999.
  std::vector<std::string> out_of_range;
  // Entity names of lots cut to 2000 points (the first 10).
  std::vector<std::string> over2000;
  // Routes that found no place in the route table (groups beyond the 10th).
  int32_t routes_without_group = 0;
};

LoadSettings& settings();
LoadReport& report();
// Settings from the two rules (1 or 2 each), the report emptied.
void start_run(int32_t same_number_rule, int32_t combining_rule);
// The end-of-load messages, one list of lines per error window: numbers out
// of range (listed), entries the work tables could not hold, routes beyond
// the tenth group. Empty when nothing was hit. The lots over 2000 points
// have a window of their own (their list, then over2000_lines()).
std::vector<std::vector<std::string>> end_of_load_messages();
std::vector<std::string> over2000_lines();

}  // namespace sima

// The drafting-standard tables as read from the workspace's table file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "y4_scals/road_layers.h"

namespace scals {

struct Kind {
  std::string key1, key2, kind, name;  // code page 932
};
struct Layer {
  std::string key1, key2, kind, name, colour_name;
  int red = 0, green = 0, blue = 0, line_kind = 0, group = 0;
};
struct PaletteEntry {
  int number = 0;
  uint8_t red = 0, green = 0, blue = 0;
};
struct Tables {
  std::string def_key1, def_prefix, def_key2, def_kind;
  std::vector<Kind> kinds;
  std::vector<Layer> layers;
  std::vector<PaletteEntry> palette;
  std::vector<RoadLayer> road_layers;
};

// The tables of the open workspace, read on first use and again whenever
// the workspace changes; empty when the file is missing.
const Tables& tables();
// Forgets the tables so that the next use reads the file again.
void forget();

// The position of the kind (0-based) or -1.
int find_kind(const std::string& key1, const std::string& key2, const std::string& kind);
// The layers of a kind, in table order.
std::vector<const Layer*> layers_of(const std::string& key1, const std::string& key2, const std::string& kind);

}  // namespace scals

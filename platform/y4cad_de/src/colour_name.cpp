// The standard colour names: the colours of the standard palettes that have
// a short name of their own.
#include "y4cad_de/colour_name.h"

#include "qcore/text.h"

namespace {

struct Named {
  uint8_t r, g, b;
  const char* name;
};
constexpr Named kNames[] = {
    {0, 0, 0, "黒"},         {255, 255, 255, "白"},    {255, 0, 0, "赤"},       {0, 255, 0, "緑"},
    {0, 0, 255, "青"},       {255, 255, 0, "黄"},      {255, 0, 255, "紫"},     {0, 255, 255, "水色"},
    {192, 0, 128, "赤紫"},   {192, 128, 64, "茶"},     {255, 128, 0, "橙"},     {128, 192, 128, "薄緑"},
    {0, 128, 255, "空色"},   {128, 64, 255, "青紫"},   {192, 192, 192, "灰"},   {128, 128, 128, "濃灰"},
    {128, 0, 0, "栗色"},     {0, 128, 0, "深緑"},      {0, 0, 128, "紺"},       {128, 128, 0, "オリーブ"},
};

}  // namespace

extern "C" {

void MAKE_COLOR_NAME(const uint8_t* rgb, uint8_t* name) {
  name[0] = 0;
  for (const Named& n : kNames) {
    if (rgb[0] == n.r && rgb[1] == n.g && rgb[2] == n.b) {
      qor::pstr_set(name, n.name, 80);
      return;
    }
  }
}

}  // extern "C"

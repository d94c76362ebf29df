// The symbol code table the embedded workspace ships in its road pattern
// folder: number, code, name, group, part and form of each symbol the road
// programs' texts name, with its default sizes.

#include "y4rkouzo/y4rkouzo.h"

namespace y4rkouzo {

std::vector<KIGO_CODE_REC> default_table() {
  return {
      record(1, "HB", "法面", 1, 1, 2, {1.5f, 0.3f, 0, 0}),
      record(2, "HT", "法肩", 1, 2, 1),
      record(3, "HR", "法尻", 1, 3, 1),
      record(4, "TK", "天端", 1, 4, 1),
      record(5, "SD", "側溝", 4, 1, 4, {0.3f, 0.5f, 0, 0}),
      record(6, "MM", "文字記号", 99, 19, 7),
      record(7, "RMS", "道路中心始点", 99, 20, 0),
      record(8, "RME", "道路中心終点", 99, 21, 0),
      record(9, "PM", "杭", 99, 22, 1),
      record(10, "LM", "境界", 99, 23, 1),
  };
}

}  // namespace y4rkouzo

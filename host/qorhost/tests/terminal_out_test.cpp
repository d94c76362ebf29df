// What `print` gives a terminal of a list's lines.
#include <gtest/gtest.h>

#include <string>

#include "../terminal_out.h"

namespace {

TEST(ListLine, PrinterSequencesAndControlsAreLeftOutAndDoubleBytesKept) {
  struct Case {
    std::string line, shown;
  };
  const Case cases[] = {
      {"ab\x1B(1TITLE\x1B(0z", "abTITLEz"},                   // the title's character size
      {"\x1B(1\x1B(2  P.1", "  P.1"},                         // two sizes in a row
      {"a\tb\rc\x07" "d\x7F", "a\tbcd"},                        // only the tab stays
      {"\x93\x79\x1B(0\x92\x6E", "\x93\x79\x92\x6E"},         // 土地 around a sequence
      {"\x83\x1B(1x", "\x83x"},                                // no trail byte: ESC is still a sequence
      {"x\x1B", "x"},                                          // a sequence cut by the line's end
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(qorhost::line_for_terminal(c.line), c.shown) << c.line;
}

}  // namespace

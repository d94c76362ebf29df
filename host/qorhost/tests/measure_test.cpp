// The host's measuring commands: the script's measure lines, the answers by
// code, the length slot and the hand-over file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../measure.h"
#include "qcore/paths.h"
#include "qcore/record.h"
#include "qortest/tempdir.h"
#include "y4dir_lo/y4dir_lo.h"
#include "y4nubexd/nubex.h"

using qorhost::Measurement;

TEST(Measure, LinesOfTheScript) {
  // Three of the lines survive: 12.5, the one with records, and 7.25 despite its extra blanks.
  const auto m = qorhost::measurements_in(
      "type 1\n"
      "measure 12.5\n"
      "measure 3 1.5 10 20 1.5 11 21\n"
      "measure nan\n"         // not finite
      "measure 4 1 2\n"       // a record not whole
      "measure 1e999\n"       // out of range
      "measure 2x\n"
      "  measure   7.25  \n");
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].value, 12.5);
  EXPECT_TRUE(m[0].records.empty());
  // The first number, 3, is the value and stays out of the records. The other six make two records
  // of three, whereas "measure 4 1 2" leaves only two numbers.
  EXPECT_EQ(m[1].records, (std::vector<double>{1.5, 10, 20, 1.5, 11, 21}));
  EXPECT_EQ(m[2].value, 7.25);
}

TEST(Measure, AnswersByCode) {
  qortest::TempWorkspace ws;
  std::vector<Measurement> left = qorhost::measurements_in("measure 9.5 9.5 100 200\nmeasure 4.25\n");
  // An unknown code gives -1 and uses up no measurement.
  EXPECT_EQ(qorhost::answer_command("1234", left), -1);
  EXPECT_EQ(left.size(), 2u);
  EXPECT_EQ(qorhost::answer_command("7118", left), 0);
  uint8_t slot[9] = {};
  // The slot is a flag byte and a double: 1 + 8 = 9 bytes.
  nubex::sysmem_take(0xFC10, slot, 9);
  EXPECT_EQ(slot[0], 1);
  EXPECT_EQ(qor::ld_f64(slot + 1), 9.5);
  const std::string file = qortest::read_file(qor::host_path(qor::dirs::folder(100) + "JYUSIN_F.WF$").path);
  // One record of three doubles, 9.5 100 200, makes 24 bytes, so offset 8 holds 100.
  ASSERT_EQ(file.size(), 24u);
  EXPECT_EQ(qor::ld_f64(file.data() + 8), 100.0);
  EXPECT_EQ(qorhost::answer_command("8573", left), 0);
  nubex::sysmem_take(0xFC10, slot, 9);
  EXPECT_EQ(qor::ld_f64(slot + 1), 4.25);
  // Two answers have used up both measurements.
  EXPECT_EQ(qorhost::answer_command("7119", left), 1);  // none left
}

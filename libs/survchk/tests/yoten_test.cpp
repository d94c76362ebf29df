// Known points from the known-point sheets of the work package: the current
// index, the search of every index, the name cap, heights from the figure
// database, and more sheets than the list takes.
#include <gtest/gtest.h>

#include "check_fixture.h"
#include "survchk/yoten.h"

namespace {

using checktest::en;

class Yoten : public checktest::CheckServers {
 protected:
  std::vector<std::string> names(int first, int count) {
    std::vector<std::string> v;
    for (int n = first; n < first + count; ++n) v.push_back(en(n, "K" + std::to_string(n)));
    return v;
  }
  survchk::KnownPoints collect(bool heights = false, int32_t* result = nullptr) {
    survchk::KnownPoints k;
    int32_t r = survchk::YOTEN_SYORI(&PROGRAM_OCB, heights, &k);
    if (result) *result = r;
    return k;
  }
};

TEST_F(Yoten, SheetsOfTheCurrentIndexOnly) {
  work_record(6452, 1, 1, 10);                 // another program's work
  known_sheet(1, {en(1, "A"), en(2, "B")}, 1, 11);
  known_sheet(2, {en(3, "C")}, 2, 21);         // another package: not looked at
  oplogsrv::set_current_index(1);
  const survchk::KnownPoints k = collect();
  EXPECT_EQ(k.names, (std::vector<std::string>{en(1, "A"), en(2, "B")}));
  EXPECT_TRUE(survchk::YOTEN_CHECKG(k, en(2, "B")));
  EXPECT_FALSE(survchk::YOTEN_CHECKG(k, en(3, "C")));
  EXPECT_FALSE(survchk::YOTEN_CHECKG(k, en(2, "Bx")));  // whole names compared
}

TEST_F(Yoten, NoSheetInTheCurrentIndexSearchesEveryIndex) {
  work_record(6452, 1, 1, 10);
  work_record(6452, 1, 2, 20);
  known_sheet(3, {en(7, "G")}, 3, 31);
  oplogsrv::set_current_index(1);
  EXPECT_EQ(collect().names, std::vector<std::string>{en(7, "G")});
}

TEST_F(Yoten, TwoHundredNamesAreTakenAndTwiceListedPointsHeldTwice) {
  known_sheet(1, names(1, 150), 1, 11);
  std::vector<std::string> second = names(151, 150);
  second[0] = en(5, "K5");  // listed on both sheets
  known_sheet(2, second, 1, 12);
  oplogsrv::set_current_index(1);
  const survchk::KnownPoints k = collect();
  ASSERT_EQ(k.names.size(), 200u);
  EXPECT_EQ(k.names[150], en(5, "K5"));
  EXPECT_EQ(k.names[199], en(200, "K200"));
  EXPECT_TRUE(survchk::YOTEN_CHECKG(k, en(5, "K5")));
}

TEST_F(Yoten, HeightsComeFromTheFigureDatabase) {
  const std::string a = point(1, "A", 10, 20, 35.125);
  known_sheet(1, {a, en(2, "NOFIGURE")}, 1, 11);
  oplogsrv::set_current_index(1);
  const survchk::KnownPoints k = collect(true);
  EXPECT_EQ(k.heights, (std::vector<double>{35.125, 0.0}));
}

TEST_F(Yoten, MoreSheetsThanTheListTakesStopWithoutCollecting) {
  known_sheet(1, {en(1, "A")}, 1, 1);
  for (int w = 2; w <= survchk::kKnownSheets + 1; ++w) work_record(8801, 1, 1, w);
  oplogsrv::set_current_index(1);
  int32_t result = 0;
  const survchk::KnownPoints k = collect(false, &result);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(k.names.empty());
}

TEST_F(Yoten, OperationInfoOfWorkNumbers) {
  oplogsrv::set_command_name(6452, "FBOOK");
  const int32_t id = work_record(6452, 0, 1, 10);
  std::string named(42, '\0');
  named[0] = 2;
  qor::st_i16(named.data() + 1, 8801);
  named.replace(21, 7, std::string("\x06SHEETA"));
  const int32_t id2 = oplogsrv::add_record(named);
  oplogsrv::add_work_entry(1, id2, 11);
  survchk::OPINF_OPEN(&PROGRAM_OCB);
  struct {
    int32_t work, id, program;
    const char* name;
  } cases[] = {{10, id, 6452, "FBOOK"}, {11, id2, 8801, "SHEETA"}, {99, -1, 0, ""}};
  for (const auto& c : cases) {
    const survchk::OpInfo info = survchk::OPINF_GET(&PROGRAM_OCB, c.work);
    EXPECT_EQ(info.id, c.id) << c.work;
    EXPECT_EQ(info.program_number, c.program) << c.work;
    EXPECT_EQ(info.name, c.name) << c.work;
  }
  survchk::OPINF_CLOSE(&PROGRAM_OCB);
}

}  // namespace

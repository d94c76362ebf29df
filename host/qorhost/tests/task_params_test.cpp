// The tasks' parameter records built from readable fields: the bytes each
// message carries, and the results read back from the answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../task_params.h"
#include "qcore/record.h"

namespace {

TEST(TaskParams, NetworkAdjustmentRecordsCarryTheSheetsAndTheVariant) {
  qorhost::TaskRecord rec;
  std::string err;
  ASSERT_TRUE(qorhost::build_task_record("a:trnetadj.exe", {"input=TRVIN:5", "list=TRVLIST:7", "variant=11"}, rec,
                                         err))
      << err;
  ASSERT_EQ(rec.messages.size(), 3u);
  EXPECT_EQ(rec.messages[0], "QORHOST ");
  ASSERT_EQ(rec.messages[1].size(), 28u);
  ASSERT_EQ(rec.messages[2].size(), 28u);
  EXPECT_EQ(qor::ld_i32(reinterpret_cast<const uint8_t*>(rec.messages[1].data()) + 24), 5);  // the sheet's number
  EXPECT_EQ(qor::ld_i32(reinterpret_cast<const uint8_t*>(rec.messages[2].data()) + 24), 11);  // the variant
  ASSERT_EQ(rec.sheets.size(), 2u);
  EXPECT_EQ(rec.sheets[0], (std::pair<std::string, int32_t>{"TRVIN", 5}));
  EXPECT_EQ(rec.sheets[1], (std::pair<std::string, int32_t>{"TRVLIST", 7}));
  EXPECT_EQ(rec.answers, std::vector<int32_t>{1});

  // The server parts of the opened sheets go in front of each word.
  std::array<uint8_t, 24> a{}, b{};
  a.fill(0xA1);
  b.fill(0xB2);
  qorhost::fill_sheet_parts(rec, {a, b});
  EXPECT_EQ(rec.messages[1].substr(0, 24), std::string(24, '\xA1'));
  EXPECT_EQ(rec.messages[2].substr(0, 24), std::string(24, '\xB2'));
  EXPECT_EQ(qor::ld_i32(reinterpret_cast<const uint8_t*>(rec.messages[2].data()) + 24), 11);
}

TEST(TaskParams, OwnRecordsAreLaidOutByteForByte) {
  qorhost::TaskRecord rec;
  std::string err;
  // The compaction request: two length-prefixed paths of 81 bytes, the mode
  // and the result the task fills in.
  ASSERT_TRUE(qorhost::build_task_record("DBSQUEEZ", {"source=B:\\A.DRW", "target=B:\\B.DRW", "mode=3"}, rec, err))
      << err;
  ASSERT_EQ(rec.messages.size(), 1u);
  const std::string& m = rec.messages[0];
  ASSERT_EQ(m.size(), 165u);
  EXPECT_EQ(m[0], 8);
  EXPECT_EQ(m.substr(1, 8), "B:\\A.DRW");
  EXPECT_EQ(m.substr(9, 72), std::string(72, '\0'));
  EXPECT_EQ(m[81], 8);
  EXPECT_EQ(m[162], 3);
  EXPECT_EQ(m.substr(163), std::string(2, '\0'));
  EXPECT_EQ(rec.answers, std::vector<int32_t>{165});

  // The converter task: a message per field; defaults fill what is not given.
  ASSERT_TRUE(qorhost::build_task_record("XSLEVCNV", {"all=0", "from=20", "to=40.5", "mode=1"}, rec, err)) << err;
  ASSERT_EQ(rec.messages.size(), 6u);
  EXPECT_EQ(rec.messages[0], "QORHOST ");
  EXPECT_EQ(rec.messages[2], std::string(1, '\0'));
  EXPECT_EQ(qor::ld_f64(reinterpret_cast<const uint8_t*>(rec.messages[4].data())), 40.5);
  EXPECT_EQ(rec.messages[5], std::string("\x01\0\0\0", 4));

  // The field book's settings: texts blank padded at their offsets, the
  // sketch switch at 91, the bytes it does not read zero.
  ASSERT_TRUE(qorhost::build_task_record("XSOBSSHT", {"year=2026", "title12b=RECORDER", "sketch=1"}, rec, err))
      << err;
  ASSERT_EQ(rec.messages.size(), 11u);
  const std::string& settings = rec.messages[2];
  ASSERT_EQ(settings.size(), 857u);
  EXPECT_EQ(settings.substr(0, 9), std::string("\x04") + "2026    ");
  EXPECT_EQ(settings.substr(28, 13), std::string("\x08") + "RECORDER    ");
  EXPECT_EQ(settings[91], 1);
  EXPECT_EQ(settings.substr(92), std::string(765, '\0'));

  // A text field takes a double-byte text up to its width, never cut.
  ASSERT_TRUE(qorhost::build_task_record("SAMPLMPE", {"tag=\xE8\xA8\x88\xE7\xAE\x97", "kind=-1", "form=9"}, rec, err))
      << err;
  EXPECT_EQ(rec.messages[0], "\x8C\x76\x8E\x5A    ");
  EXPECT_EQ(rec.messages[1], "\xFF");
  EXPECT_FALSE(qorhost::build_task_record("SAMPLMPE", {"tag=\xE8\xA8\x88\xE7\xAE\x97\xE8\xA8\x88\xE7\xAE\x97X"}, rec,
                                          err));
  EXPECT_NE(err.find("field tag="), std::string::npos) << err;
}

TEST(TaskParams, HelperRecordsAreLaidOutAsTheirStartersSendThem) {
  qorhost::TaskRecord rec;
  std::string err;
  // The selection program's one 128-byte start message: the byte, two
  // 16-bit values, zeros.
  ASSERT_TRUE(qorhost::build_task_record("OPTPICK", {"mode=1", "first=-2", "second=300"}, rec, err)) << err;
  ASSERT_EQ(rec.messages.size(), 1u);
  const auto* m = reinterpret_cast<const uint8_t*>(rec.messages[0].data());
  ASSERT_EQ(rec.messages[0].size(), 128u);
  EXPECT_EQ(m[0], 1);
  EXPECT_EQ(qor::ld_i16(m + 1), -2);
  EXPECT_EQ(qor::ld_i16(m + 3), 300);
  EXPECT_EQ(rec.messages[0].substr(5), std::string(123, '\0'));
  EXPECT_TRUE(rec.answers.empty());

  // The section list: blank tag, spare byte, kind 2, and the plus as a
  // 4-byte real.
  ASSERT_TRUE(qorhost::build_task_record("XSDRAW01", {"distance=20", "station=3", "plus=1.5"}, rec, err)) << err;
  ASSERT_EQ(rec.messages.size(), 7u);
  EXPECT_EQ(rec.messages[0], std::string(8, ' '));
  EXPECT_EQ(rec.messages[2], "\x02");
  ASSERT_EQ(rec.messages[5].size(), 4u);
  float plus = 0;
  std::memcpy(&plus, rec.messages[5].data(), 4);
  EXPECT_EQ(plus, 1.5f);
  EXPECT_EQ(rec.answers, (std::vector<int32_t>{8, 4, 4, 2}));

  // The route converter's hand-off: one message per byte, the file
  // required and length-prefixed in 81 bytes.
  EXPECT_FALSE(qorhost::build_task_record("HWYSIMCV", {}, rec, err));
  EXPECT_NE(err.find("field file is missing"), std::string::npos) << err;
  ASSERT_TRUE(qorhost::build_task_record("HWYSIMCV", {"file=B:\\A.SIM", "first=5"}, rec, err)) << err;
  ASSERT_EQ(rec.messages.size(), 9u);
  EXPECT_EQ(rec.messages[2], "\x01");
  EXPECT_EQ(rec.messages[3], "\x05");
  EXPECT_EQ(rec.messages[5].substr(0, 9), "\x08" "B:\\A.SIM");
  EXPECT_EQ(rec.messages[5].size(), 81u);

  // The code-table sample's request: one text blank padded to 24 bytes.
  ASSERT_TRUE(qorhost::build_task_record("CODESAMP", {"request=CKU 1"}, rec, err)) << err;
  ASSERT_EQ(rec.messages.size(), 1u);
  EXPECT_EQ(rec.messages[0], "CKU 1" + std::string(19, ' '));
  EXPECT_EQ(rec.answers, std::vector<int32_t>{24});
}

TEST(TaskParams, ResultsAreReadFromTheAnswerThatCarriesThem) {
  int32_t code = 0;
  bool failed = false;
  std::string text;
  std::string squeeze(165, '\0');
  squeeze[163] = 1;
  ASSERT_TRUE(qorhost::task_result("DBSQUEEZ", 0, squeeze, code, failed, text));
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(failed);
  EXPECT_EQ(text, "nothing written, or stopped");
  squeeze[163] = 0;
  ASSERT_TRUE(qorhost::task_result("DBSQUEEZ", 0, squeeze, code, failed, text));
  EXPECT_FALSE(failed);
  // A one-byte answer: 0 is done, anything else a failure.
  ASSERT_TRUE(qorhost::task_result("TRNETADJ", 0, std::string(1, '\x01'), code, failed, text));
  EXPECT_TRUE(failed);
  ASSERT_TRUE(qorhost::task_result("RADTRAV2", 0, std::string(1, '\x07'), code, failed, text));
  EXPECT_EQ(code, 7);
  EXPECT_TRUE(failed);
  // The sketch task answers its file name first, its result second.
  EXPECT_FALSE(qorhost::task_result("XSSHTDRW", 0, std::string(81, ' '), code, failed, text));
  EXPECT_TRUE(qorhost::task_result("XSSHTDRW", 1, std::string(1, '\0'), code, failed, text));
  // A sample's answer is a value of its own; an answer of another length,
  // or a task without a record, says nothing.
  EXPECT_FALSE(qorhost::task_result("SAMPLCAL", 0, std::string(1, '\x07'), code, failed, text));
  EXPECT_FALSE(qorhost::task_result("DBSQUEEZ", 0, std::string(2, '\0'), code, failed, text));
  EXPECT_FALSE(qorhost::task_result("NUBTASK", 0, std::string(1, '\0'), code, failed, text));
  // A 16-bit result, negative codes included.
  ASSERT_TRUE(qorhost::task_result("CNDWORK", 0, std::string("\xFF\xFF", 2), code, failed, text));
  EXPECT_EQ(code, -1);
  EXPECT_TRUE(failed);
  EXPECT_EQ(text, "the page cannot be fetched");
}

TEST(TaskParams, UsageListsEveryFieldOfTheTask) {
  const std::string u = qorhost::task_usage("TRNETADJ");
  for (const char* f : {"tag=", "input=NAME:NUMBER", "input-word=", "list=NAME:NUMBER", "variant=", "required"})
    EXPECT_NE(u.find(f), std::string::npos) << f << "\n" << u;
  EXPECT_NE(qorhost::task_usage("NUBTASK").find("takes no parameter record"), std::string::npos);
  // A helper whose record only its starter has names the starter and how
  // a person starts that.
  const std::string h = qorhost::task_usage("A:ATTRWORK.EXE");
  EXPECT_NE(h.find("ATTRCHNG"), std::string::npos) << h;
  EXPECT_NE(h.find("run ATTRCHNG"), std::string::npos) << h;
  EXPECT_NE(qorhost::task_usage("OPTPICK").find("It answers nothing."), std::string::npos);
}

// A program named with its drive or folder: the bare name upper-cased
// character by character, a double-byte character kept whole ("表" ends in
// the byte of "\", "ッ" in that of "b").
TEST(TaskParams, BareNameKeepsDoubleByteCharactersWhole) {
  const struct {
    const char* program;
    const char* bare;
  } cases[] = {
      {"a:simaxchg.exe", "SIMAXCHG"},
      {"B:\\TOOLS\\Xslevcnv.EXE", "XSLEVCNV"},
      {"B:\\表ッ.exe", "表ッ"},
      {"A:\\表\\ッb", "ッB"},
  };
  for (const auto& c : cases) EXPECT_EQ(qorhost::bare_name(c.program), c.bare) << c.program;
}

}  // namespace

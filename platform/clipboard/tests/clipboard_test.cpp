// The file-backed clipboard: formats, owner and sequence, registered
// names, damaged files, and the tool qorclip from other processes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "board.h"
#include "clipboard/clipboard.h"
#include "qcore/process.h"
#include "qortest/run.h"
#include "qortest/tempdir.h"

namespace {

std::string get(uint32_t format) {
  const int64_t n = qor_clip_get(format, nullptr, 0);
  if (n < 0) return "<none>";
  std::string s(size_t(n), '\0');
  qor_clip_get(format, s.data(), s.size());
  return s;
}

TEST(Clipboard, FormatsOwnerAndSequence) {
  qortest::TempWorkspace ws;
  EXPECT_EQ(qor_clip_set(QOR_CF_TEXT, "x", 1), 0);  // not open
  EXPECT_EQ(qor_clip_get(QOR_CF_TEXT, nullptr, 0), -1);
  ASSERT_EQ(qor_clip_open(77), 1);
  const uint32_t seq = qor_clip_sequence();
  EXPECT_EQ(qor_clip_empty(), 1);
  EXPECT_EQ(qor_clip_set(QOR_CF_ENHMETAFILE, "EMF", 3), 1);
  EXPECT_EQ(qor_clip_set(QOR_CF_TEXT, "AB\0", 3), 1);
  EXPECT_EQ(qor_clip_set(QOR_CF_ENHMETAFILE, "EMF2", 4), 1);  // replaced in place
  EXPECT_EQ(qor_clip_enum(0), QOR_CF_ENHMETAFILE);
  EXPECT_EQ(qor_clip_enum(QOR_CF_ENHMETAFILE), QOR_CF_TEXT);
  EXPECT_EQ(qor_clip_enum(QOR_CF_TEXT), 0u);
  EXPECT_EQ(qor_clip_close(), 1);
  EXPECT_EQ(qor_clip_owner(), 77);
  EXPECT_EQ(qor_clip_sequence(), seq + 4);
  EXPECT_EQ(qor_clip_available(QOR_CF_ENHMETAFILE), 1);
  EXPECT_EQ(qor_clip_available(2), 0);
  ASSERT_EQ(qor_clip_open(5), 1);
  EXPECT_EQ(get(QOR_CF_ENHMETAFILE), "EMF2");
  char small[2];
  EXPECT_EQ(qor_clip_get(QOR_CF_TEXT, small, 2), 3);  // the size; two bytes copied
  EXPECT_EQ(std::string(small, 2), "AB");
  EXPECT_EQ(qor_clip_close(), 1);
  EXPECT_EQ(qor_clip_owner(), 77);  // only an empty changes the owner
}

TEST(Clipboard, RegisteredNamesKeepTheirNumbers) {
  qortest::TempWorkspace ws;
  const uint32_t a = qor_clip_register("Tessara Shapes");
  EXPECT_GE(a, 0xC000u);
  EXPECT_EQ(qor_clip_register("TESSARA SHAPES"), a);
  EXPECT_EQ(qor_clip_register("Other"), a + 1);
  EXPECT_EQ(qor_clip_register(""), 0u);
  char name[8];
  EXPECT_EQ(qor_clip_format_name(a, name, sizeof name), 14);
  EXPECT_STREQ(name, "Tessara");  // cut to the buffer
  ASSERT_EQ(qor_clip_open(0), 1);
  qor_clip_empty();  // names outlive an empty
  EXPECT_EQ(qor_clip_register("Other"), a + 1);
  qor_clip_close();
  EXPECT_EQ(qor_clip_format_name(a + 1, nullptr, 0), 5);
}

TEST(Clipboard, ADamagedFileIsAnEmptyClipboard) {
  qortest::TempWorkspace ws;
  qclip::Board b;
  b.sequence = 9;
  b.formats.emplace_back(1, "hello");
  std::string bytes = qclip::serialize_board(b);
  EXPECT_EQ(qclip::parse_board(bytes).formats.size(), 1u);
  for (size_t cut = 0; cut < bytes.size(); ++cut) EXPECT_TRUE(qclip::parse_board(bytes.substr(0, cut)).formats.empty()) << cut;
  bytes[24] = '\xFF';  // a size beyond the file
  EXPECT_TRUE(qclip::parse_board(bytes).formats.empty());
  qortest::write_file(qclip::folder() / "clipboard.dat", "garbage");
  EXPECT_EQ(qor_clip_available(1), 0);
}

class Tool : public ::testing::Test {
 protected:
  qortest::TempWorkspace ws;
  std::string tool = std::string(std::getenv("QOR_BIN") ? std::getenv("QOR_BIN") : "") + "/qorclip";
  int run(const std::vector<std::string>& args, std::string* out = nullptr) {
    std::vector<std::string> argv{tool};
    argv.insert(argv.end(), args.begin(), args.end());
    return qortest::run_to(argv, out);
  }
};

TEST_F(Tool, ListPutTextAndGet) {
  const auto emf = ws.root() / "a.emf", back = ws.root() / "b.emf";
  qortest::write_file(emf, std::string("\x01\0\0\0EMF bytes", 13));
  ASSERT_EQ(run({"put", "14", emf.string()}), 0);
  std::string out;
  ASSERT_EQ(run({"list"}, &out), 0);
  EXPECT_EQ(out, "14\n");
  ASSERT_EQ(run({"get", "14", back.string()}), 0);
  EXPECT_EQ(qortest::read_file(back), qortest::read_file(emf));
  EXPECT_EQ(run({"get", "1", back.string()}), 1);
  ASSERT_EQ(run({"text", "AB\nCD"}), 0);
  ASSERT_EQ(qor_clip_open(0), 1);
  EXPECT_EQ(get(QOR_CF_TEXT), std::string("AB\nCD", 6));
  EXPECT_EQ(get(QOR_CF_ENHMETAFILE), "<none>");  // the text replaced it
  qor_clip_close();
  ASSERT_EQ(run({"put", "My Format", emf.string()}), 0);
  ASSERT_EQ(run({"list"}, &out), 0);
  EXPECT_EQ(out, std::to_string(qor_clip_register("my format")) + " My Format\n");
  EXPECT_EQ(run({"bogus"}), 2);
}

TEST_F(Tool, TwoProcessesPutWholeClipboards) {
  const auto a = ws.root() / "a.bin", b = ws.root() / "b.bin", back = ws.root() / "back.bin";
  qortest::write_file(a, std::string(200000, 'a'));
  qortest::write_file(b, std::string(150000, 'b'));
  for (int round = 0; round < 4; ++round) {
    const pid_t p1 = qor::proc::spawn({tool, "put", "14", a.string()});
    const pid_t p2 = qor::proc::spawn({tool, "put", "14", b.string()});
    EXPECT_EQ(qor::proc::wait(p1, 10000), 0);
    EXPECT_EQ(qor::proc::wait(p2, 10000), 0);
    ASSERT_EQ(run({"get", "14", back.string()}), 0);
    const std::string got = qortest::read_file(back);
    EXPECT_TRUE(got == qortest::read_file(a) || got == qortest::read_file(b)) << got.size();
  }
}

}  // namespace

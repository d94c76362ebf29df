/*
 * Checks the name rules on their own, then whole archives in temporary folders. Archives made by
 * WriteArchive go back through ListArchive and ExtractArchive, and through lha and bsdtar where
 * both are installed, once for each packing method. Names and damage that WriteArchive would not
 * produce come from RawMember, whose members are joined and closed with one 0 byte. Those tests
 * look at the returned result and also at the disk, since a refusal must leave nothing behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "lzh/lzh.h"
#include "lzh_raw_member.h"
#include "qortest/tempdir.h"

namespace {

namespace fs = std::filesystem;

using lzhtest::RawMember;

TEST(Names, RefusedAndAccepted) {
  // The lone 0x83 is a lead byte with no trail byte after it, and the empty name yields no part,
  // so both are refused.
  const struct {
    const char* name;
    bool ok;
  } cases[] = {{"A.TXT", true},          {"SUB\\B.DAT", true},     {"\\ETC\\X", false}, {"/etc/x", false},
               {"..\\x", false},         {"SUB\\..\\..\\x", false}, {"C:X", false},      {"", false},
               {"ソ表\\能.TXT", true},   {"\x83", false}};
  for (const auto& c : cases) {
    fs::path rel;
    EXPECT_EQ(lzh::SafeMemberPath(c.name, rel), c.ok) << c.name;
  }
  // Holds only when plain literals are compiled to code page 932 while the u8 ones stay UTF-8. All
  // three characters end in 0x5C there, yet just the real backslash may split the name.
  fs::path rel;
  ASSERT_TRUE(lzh::SafeMemberPath("ソ表\\能.TXT", rel));
  EXPECT_EQ(rel, fs::path(u8"ソ表") / u8"能.TXT") << "the trail bytes 0x5C split nothing";
}

TEST(Names, MemberNamesOfHostNames) {
  const struct {
    const char* what;
    std::string host;
    bool ok;
    std::string member;
  } cases[] = {
      {"ASCII", "PLAN.DRW", true, "PLAN.DRW"},
      {"UTF-8", reinterpret_cast<const char*>(u8"表.TXT"), true, "表.TXT"},
      {"code page 932 bytes with a 0x5C trail byte", "\x95\x5C.TXT", true, "\x95\x5C.TXT"},
      {"half-width kana bytes", "\xB1\xB2", true, "\xB1\xB2"},
      {"no code page 932 form", reinterpret_cast<const char*>(u8"\U0001F600.TXT"), false, ""},
      {"a lead byte without its trail", "A\x83", false, ""},
      {"bytes that are no text", "\xFF\xFE.TXT", false, ""},
      {"a backslash, which would make a folder", "A\\B", false, ""},
  };
  for (const auto& c : cases) {
    // Starts out filled, so that a refusal is also seen to empty it.
    std::string name = "left";
    EXPECT_EQ(lzh::MemberNameOf(c.host, name), c.ok) << c.what;
    EXPECT_EQ(name, c.member) << c.what;
  }
}

class Methods : public ::testing::TestWithParam<lzh::Method> {};

TEST_P(Methods, RoundTripWithDoubleByteNames) {
  qortest::TempDir tmp;
  const fs::path src = tmp.path() / "src";
  qortest::write_file(src / "README.TXT", "hello\r\n");
  qortest::write_file(src / "empty.dat", "");
  std::string big;
  // 200000 bytes are more than three pieces of 65536, so the check sum and the packer must carry
  // their state from one read to the next. The pattern shifts by one every 512 bytes.
  for (int i = 0; i < 200000; ++i) big += static_cast<char>(i * 7 + (i >> 9));
  qortest::write_file(src / "big.bin", big);
  qortest::write_file(src / "sub" / "x.txt", "in a folder");
  // Listing keeps this order, and the checks below use the indexes. SUB is a folder on disk, so it
  // becomes a "-lhd-" member, stored with a closing separator that ListArchive takes off again.
  // The empty file is stored under either method, because a member counts as packed only when its
  // size is above 0.
  std::vector<lzh::Entry> entries = {{"README.TXT", src / "README.TXT"},
                                     {"empty.dat", src / "empty.dat"},
                                     {"ソ表\\能.TXT", src / "big.bin"},
                                     {"SUB", src / "sub"},
                                     {"SUB\\X.TXT", src / "sub" / "x.txt"}};
  const fs::path arc = tmp.path() / "A.LZH";
  ASSERT_EQ(lzh::WriteArchive(arc, entries, GetParam()), lzh::Result::Ok);

  std::vector<lzh::Member> members;
  ASSERT_EQ(lzh::ListArchive(arc, members), lzh::Result::Ok);
  ASSERT_EQ(members.size(), 5u);
  EXPECT_EQ(members[2].name, "ソ表\\能.TXT");
  EXPECT_EQ(members[2].size, big.size());
  EXPECT_TRUE(members[3].folder);

  const fs::path out = tmp.path() / "out";
  ASSERT_EQ(lzh::ExtractArchive(arc, out), lzh::Result::Ok);
  EXPECT_EQ(qortest::read_file(out / "README.TXT"), "hello\r\n");
  EXPECT_TRUE(fs::is_regular_file(out / "empty.dat"));
  EXPECT_EQ(qortest::read_file(out / fs::path(u8"ソ表") / fs::path(u8"能.TXT")), big);
  EXPECT_EQ(qortest::read_file(out / "SUB" / "X.TXT"), "in a folder");
}

TEST_P(Methods, OtherToolsReadOurArchives) {
  // The shell answers non-zero when either tool is missing, and the test is then skipped rather
  // than failed.
  if (std::system("command -v lha >/dev/null && command -v bsdtar >/dev/null") != 0)
    GTEST_SKIP() << "lha or bsdtar missing";
  qortest::TempDir tmp;
  qortest::write_file(tmp.path() / "a.txt", "alpha\n");
  std::string bin(70000, '\0');
  for (size_t i = 0; i < bin.size(); ++i) bin[i] = static_cast<char>(i % 251);
  qortest::write_file(tmp.path() / "b.bin", bin);
  // Text with repeats and bytes of every value, past several blocks.
  std::string text;
  // A fixed seed and unsigned wrap-around give the same text on each run, so a failure can be
  // repeated.
  uint32_t seed = 1;
  for (int i = 0; i < 120000; ++i) {
    seed = seed * 1103515245u + 12345u;
    // About one byte in five is pseudo-random (52 of the 256 top-byte values divide by 5); the
    // rest repeats a line of 23 characters, which lets the text shrink.
    text += (seed >> 24) % 5 == 0 ? static_cast<char>(seed >> 16) : "ABCDEFGH line of text\r\n"[i % 23];
  }
  qortest::write_file(tmp.path() / "c.txt", text);
  const fs::path arc = tmp.path() / "T.LZH";
  ASSERT_EQ(lzh::WriteArchive(arc,
                              {{"a.txt", tmp.path() / "a.txt"},
                               {"DIR\\b.bin", tmp.path() / "b.bin"},
                               {"c.txt", tmp.path() / "c.txt"}},
                              GetParam()),
            lzh::Result::Ok);
  // Japanese names (0x5C trail bytes in the folder and the file name):
  // bsdtar reads them as code page 932 when told so.
  const fs::path jp = tmp.path() / "J.LZH";
  ASSERT_EQ(lzh::WriteArchive(jp, {{"ソ表\\能.TXT", tmp.path() / "a.txt"}, {"図面.DAT", tmp.path() / "c.txt"}}, GetParam()),
            lzh::Result::Ok);
  // The commands are joined with &&, so a failure in any step makes the result non-zero.
  ASSERT_EQ(std::system(("cd '" + tmp.path().string() + "' && mkdir j && cd j && bsdtar -xf ../J.LZH --options hdrcharset=CP932").c_str()), 0);
  EXPECT_EQ(qortest::read_file(tmp.path() / "j" / fs::path(u8"ソ表") / fs::path(u8"能.TXT")), "alpha\n");
  EXPECT_EQ(qortest::read_file(tmp.path() / "j" / fs::path(u8"図面.DAT")), text);
  std::vector<lzh::Member> members;
  ASSERT_EQ(lzh::ListArchive(arc, members), lzh::Result::Ok);
  // Index 2 is c.txt, whose repeats make it shrink. Without that the writer would fall back to
  // "-lh0-" even when asked for Lh5.
  if (GetParam() == lzh::Method::Lh5) {
    EXPECT_EQ(members[2].method, "-lh5-");
  }
  ASSERT_EQ(lzh::ExtractArchive(arc, tmp.path() / "o"), lzh::Result::Ok);
  EXPECT_EQ(qortest::read_file(tmp.path() / "o" / "c.txt"), text);
  const std::string t = tmp.path().string();
  // Each tool unpacks into a folder of its own, so files written by one cannot hide a failure of
  // the other.
  ASSERT_EQ(std::system(("cd '" + t + "' && mkdir l b && cd l && lha xq ../T.LZH").c_str()), 0);
  ASSERT_EQ(std::system(("cd '" + t + "/b' && bsdtar -xf ../T.LZH").c_str()), 0);
  for (const char* dir : {"l", "b"}) {
    EXPECT_EQ(qortest::read_file(tmp.path() / dir / "a.txt"), "alpha\n") << dir;
    EXPECT_EQ(qortest::read_file(tmp.path() / dir / "DIR" / "b.bin"), bin) << dir;
    EXPECT_EQ(qortest::read_file(tmp.path() / dir / "c.txt"), text) << dir;
  }
}

INSTANTIATE_TEST_SUITE_P(Archive, Methods, ::testing::Values(lzh::Method::Stored, lzh::Method::Lh5));

TEST(Archive, HostileMembersWriteNothing) {
  // The absolute case splits its literal after the first \xFF because a hex escape takes in all
  // hex digits that follow, and the e of etc is one.
  const struct {
    const char* what;
    std::string folder_ff, file;
  } cases[] = {{"climbs", std::string("..\xFF"), "x"},
               {"absolute", std::string("\xFF" "etc\xFF"), "x"},
               {"climbs inside", std::string("a\xFF..\xFF..\xFF"), "x"},
               {"file name climbs", "", "../x"}};
  for (const auto& c : cases) {
    qortest::TempDir tmp;
    const fs::path arc = tmp.path() / "H.LZH";
    // A harmless member first: it must not be written either.
    qortest::write_file(arc, RawMember("", "ok.txt", "fine") + RawMember(c.folder_ff, c.file, "evil") + std::string(1, '\0'));
    // The destination lies two levels down, so a climbing name would land in d or in the temporary
    // folder, where the checks below look. It does not exist yet and must not be created, as names
    // are checked before any folder is made.
    const fs::path out = tmp.path() / "d" / "out";
    EXPECT_EQ(lzh::ExtractArchive(arc, out), lzh::Result::UnsafeName) << c.what;
    EXPECT_FALSE(fs::exists(out)) << c.what;
    EXPECT_FALSE(fs::exists(tmp.path() / "d" / "x")) << c.what;
    EXPECT_FALSE(fs::exists(tmp.path() / "x")) << c.what;
  }
}

// An archive unpacked into its own folder with a member of its own name
// (also through a sub-folder's ".." path or a link to it): refused before
// anything is written, the archive as it was.
TEST(Archive, AMemberOverTheArchiveItselfIsRefused) {
  qortest::TempDir tmp;
  const fs::path arc = tmp.path() / "MAIN.DAT";
  // ok.txt comes first and is acceptable by itself; its absence afterwards shows that the refusal
  // came before the writing pass.
  const std::string bytes = RawMember("", "ok.txt", "fine") + RawMember("", "MAIN.DAT", "member") + std::string(1, '\0');
  qortest::write_file(arc, bytes);
  fs::create_directories(tmp.path() / "real");
  fs::create_symlink(tmp.path(), tmp.path() / "real" / "up");
  // The second spelling leads to the same folder by another path text, so comparing paths as
  // strings would miss it.
  for (const fs::path& into : {tmp.path(), tmp.path() / "real" / ".."}) {
    SCOPED_TRACE(into.string());
    EXPECT_EQ(lzh::ExtractArchive(arc, into), lzh::Result::UnsafeName);
    EXPECT_EQ(qortest::read_file(arc), bytes);
    EXPECT_FALSE(fs::exists(tmp.path() / "ok.txt"));
  }
  // Here the destination is another folder, and the member's path reaches the archive only through
  // the link.
  fs::create_symlink(arc, tmp.path() / "real" / "MAIN.DAT");
  EXPECT_EQ(lzh::ExtractArchive(arc, tmp.path() / "real"), lzh::Result::UnsafeName) << "a link to the archive";
  EXPECT_EQ(qortest::read_file(arc), bytes);
}

TEST(Archive, LinkInDestinationAndDamage) {
  qortest::TempDir tmp;
  const fs::path out = tmp.path() / "out";
  fs::create_directories(out);
  fs::create_directories(tmp.path() / "elsewhere");
  // The name L\x passes the name check, as nothing in its text is wrong. Only the look at each
  // part on disk, made in the writing pass, finds that L is a link out of the destination.
  fs::create_directory_symlink(tmp.path() / "elsewhere", out / "L");
  const fs::path arc = tmp.path() / "A.LZH";
  qortest::write_file(arc, RawMember("L\xFF", "x", "evil") + std::string(1, '\0'));
  EXPECT_EQ(lzh::ExtractArchive(arc, out), lzh::Result::UnsafeName);
  EXPECT_FALSE(fs::exists(tmp.path() / "elsewhere" / "x"));

  // A wrong check sum: the member is not kept.
  std::string raw = RawMember("", "y", "data");
  // Changes the last data byte and keeps the length at 4, so the check sum alone gives the damage
  // away.
  raw[raw.size() - 1] = 'X';
  qortest::write_file(arc, raw + std::string(1, '\0'));
  EXPECT_EQ(lzh::ExtractArchive(arc, out), lzh::Result::Damaged);
  EXPECT_FALSE(fs::exists(out / "y"));
  // No member is found in this text, which counts as not opened rather than damaged.
  qortest::write_file(arc, "not an archive at all");
  EXPECT_EQ(lzh::ExtractArchive(arc, out), lzh::Result::NotOpened);
}

}  // namespace

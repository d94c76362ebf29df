// The close writes a changed drawing whole (never into the file in place)
// and leaves an unchanged one alone.
#include <sys/stat.h>

#include <vector>

#include "common.h"

using namespace dfatest;
namespace fs = std::filesystem;

namespace {

void append_element(char c) {
  Open o;
  ASSERT_EQ(o.rc, 0);
  db_eof(&o.cb);
  const uint8_t element[12] = {1, 0, 1, 0, 0, 0, 1, 0, uint8_t(c), 'b', 'c', 'd'};
  db_put(&o.cb, element, sizeof element);
  db_skp(&o.cb);
}

ino_t inode_of(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

std::vector<std::string> temporaries() {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(host().parent_path()))
    if (e.path().filename().string().rfind("T.DRW.", 0) == 0) out.push_back(e.path().filename().string());
  return out;
}

}  // namespace

// A changed drawing is replaced by a new file that keeps the bytes after its
// last whole page; a temporary a crash left is gone and none stays. An open
// that only reads, walking to the end, writes nothing.
TEST(Saves, ChangedDrawingIsReplacedWholeUnchangedOneIsLeftAlone) {
  qortest::TempWorkspace ws;
  make_current();
  append_element('a');  // the element area has its page
  const std::string tail(100, '\xAB');  // a partial last page
  qortest::write_file(host(), bytes_of() + tail);
  qortest::write_file(host().string() + ".~sv.99999.1", "left by a crash");
  const std::string before = bytes_of();
  const ino_t first = inode_of(host());

  {
    Open o;
    ASSERT_EQ(o.rc, 0);
    EXPECT_TRUE(temporaries().empty()) << "removed at open";
    int32_t n = 0;
    for (uint8_t r = db_head(&o.cb); r == 0; r = db_skp(&o.cb)) ++n;
    EXPECT_EQ(n, 1);
  }
  EXPECT_EQ(inode_of(host()), first) << "nothing was written";
  EXPECT_EQ(bytes_of(), before);

  append_element('e');
  EXPECT_NE(inode_of(host()), first) << "a new file in place of the drawing";
  std::string after = bytes_of();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(after.size() - tail.size()), tail);
  EXPECT_NE(after, before);
  EXPECT_TRUE(temporaries().empty());
  Open o;
  ASSERT_EQ(o.rc, 0);
  int32_t n = 0;
  for (uint8_t r = db_head(&o.cb); r == 0; r = db_skp(&o.cb)) ++n;
  EXPECT_EQ(n, 2) << "the new element is there";
}

// A close whose save cannot be put in place (the drawing's folder is gone)
// answers a failure, not 0; a close with nothing changed answers 0.
TEST(Saves, ASaveThatCannotBePutInPlaceIsAnsweredAsAFailure) {
  qortest::TempWorkspace ws;
  const char* path = "B:\\SUB\\T.DRW";
  fs::create_directories(host(path).parent_path());
  make_current(0, path);
  {
    dfa_dbcb cb{};
    ASSERT_EQ(db_open_ex(&cb, path, 0, 0), 0);
    EXPECT_EQ(db_close(&cb), 0) << "nothing changed";
  }
  dfa_dbcb cb{};
  ASSERT_EQ(db_open_ex(&cb, path, 0, 0), 0);
  db_eof(&cb);
  const uint8_t element[12] = {1, 0, 1, 0, 0, 0, 1, 0, 'a', 'b', 'c', 'd'};
  db_put(&cb, element, sizeof element);
  db_skp(&cb);
  fs::remove_all(host(path).parent_path());
  EXPECT_EQ(db_close(&cb), -1);
  EXPECT_FALSE(fs::exists(host(path).parent_path()));
}

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "drawfile/format.h"
#include "drawfile/store.h"
#include "qortest/tempdir.h"

namespace df = drawfile;

TEST(DrawFile, NewFileSizesAndMap) {
  struct Case { int cls; uint32_t pages; uint16_t cap; };
  for (Case c : {Case{0, 18, 4000}, Case{1, 26, 8000}, Case{2, 73, 32000}}) {
    auto img = df::new_file_image(c.cls);
    ASSERT_EQ(img.size(), c.pages * 2048u) << c.cls;
    df::PageStore st;
    st.load(img.data(), img.size());
    EXPECT_EQ(st.capacity(), c.cap);
    uint32_t m = df::map_pages_for(c.cap);
    auto at = qor::ld_rec<df::AreaTable>(img.data() + 512);
    EXPECT_EQ(at.elem.first, m + 4);
    EXPECT_EQ(at.elem.run, 5);
    EXPECT_EQ(at.mode.first, m + 9);
    // Entries 0..M+9 {0,4,15}; the next is free.
    auto e = qor::ld_rec<df::MapEntry>(img.data() + 2048 + (m + 9) * 4);
    EXPECT_EQ(e.used, 0);
    EXPECT_EQ(e.area, 4);
    EXPECT_EQ(e.logical, 15);
    e = qor::ld_rec<df::MapEntry>(img.data() + 2048 + (m + 10) * 4);
    EXPECT_EQ(e.area, 5);
    df::PageMap map;
    map.open(&st, c.cap);
    EXPECT_EQ(map.next_free(), m + 10);
  }
}

TEST(DrawFile, RunsCrossPageEndsAndMapForms) {
  auto img = df::new_file_image(0);
  df::PageStore st;
  st.load(img.data(), img.size());
  // A map entry {255, 4, 3} reads as area 7; {0,4,15} stays area 4.
  df::MapEntry x{255, 4, 3};
  st.write(1, 4 * 12, 4, &x);
  df::PageMap map;
  map.open(&st, 4000);
  EXPECT_EQ(map.entry(12).area, 7);
  EXPECT_EQ(map.entry(12).logical, 3);
  EXPECT_EQ(map.entry(11).area, 4);

  df::AreaDesc d{0, 0, 0, 1, 1};
  // A run of 2048 - offset + 1 bytes fills its page exactly.
  df::AreaPos p{1, 2040};
  uint8_t b[20];
  for (int i = 0; i < 20; ++i) b[i] = uint8_t(i + 1);
  map.write(3, p, b, 9, &d);
  EXPECT_EQ(p.page, 2);
  EXPECT_EQ(p.off, 1);
  EXPECT_EQ(d.end_page, 2);
  EXPECT_EQ(d.end_off, 1);
  // 10 bytes at 2045 of page 3: 4 on page 3, 6 on page 4; cursor (4, 7).
  p = {3, 2045};
  map.write(3, p, b, 10, &d);
  EXPECT_EQ(p.page, 4);
  EXPECT_EQ(p.off, 7);
  df::AreaPos r{3, 2045};
  uint8_t back[10];
  map.read(3, r, back, 10);
  EXPECT_EQ(0, std::memcmp(back, b, 10));
  // A run of no bytes (a damaged record of length 0) needs no buffer and
  // leaves the cursor.
  r = {3, 100};
  map.read(3, r, nullptr, 0);
  EXPECT_EQ(r.page, 3);
  EXPECT_EQ(r.off, 100);
  // The high-water mark never goes back.
  df::AreaPos q{1, 100};
  map.write(3, q, b, 2, &d);
  EXPECT_EQ(d.end_page, 4);
  EXPECT_EQ(d.end_off, 7);
}

TEST(DrawFile, DirectoryIdsSkipReservedAndGrow) {
  auto img = df::new_file_image(0);
  df::PageStore st;
  st.load(img.data(), img.size());
  df::PageMap map;
  map.open(&st, 4000);
  auto at = qor::ld_rec<df::AreaTable>(img.data() + 512);
  df::Directory ex;
  df::AreaDesc d{uint16_t(map.new_table_page()), 1, 0, 1, 1};
  ex.open(&st, &map, d, df::kExDataDir);
  int32_t last = 0;
  for (int i = 0; i < 300; ++i) {
    last = ex.new_id();
    EXPECT_NE(last % 146, 0);
  }
  EXPECT_EQ(last, 302);  // 146 and 292 skipped
  uint32_t page;
  size_t off;
  ASSERT_TRUE(ex.locate(147, page, off));
  EXPECT_EQ(off, 0u);
  EXPECT_FALSE(ex.locate(292, page, off));

  df::Directory el;
  el.open(&st, &map, at.elem, df::kElemDir);
  for (int i = 0; i < 127; ++i) last = el.new_id();
  EXPECT_EQ(last, 127);
  EXPECT_EQ(el.new_id(), 129);
  // Pages 2..5 of the run are used before any link.
  ASSERT_TRUE(el.locate(129, page, off));
  EXPECT_EQ(page, at.elem.first + 1u);
  EXPECT_EQ(df::elem_internal(128), 129);
  EXPECT_EQ(df::elem_internal(127), 127);
  EXPECT_EQ(df::elem_external(255), 254);
  EXPECT_EQ(df::elem_external(257), 255);
}

TEST(DrawFile, PagesAboveCapacityAreNotUsed) {
  auto img = df::new_file_image(0);
  df::PageStore st;
  st.load(img.data(), img.size() - 100);  // a partial last page is ignored
  EXPECT_EQ(st.page_count(), 17u);
  uint8_t b[4] = {1, 2, 3, 4};
  EXPECT_FALSE(st.write(4001, 0, 4, b));
  uint8_t r[4] = {9, 9, 9, 9};
  EXPECT_FALSE(st.read(4001, 0, 4, r));
  EXPECT_EQ(r[0], 0);
  EXPECT_TRUE(st.write(4000, 0, 4, b));
  EXPECT_FALSE(st.write(5, 2046, 4, b));  // past the page end
}

// A file held through its mapping: pages as a copying load gives them (the
// short last chunk and a partial last page too), writes that never reach
// the file, and the pages as they were opened after the file is replaced.
TEST(DrawFile, MappedLoadHoldsTheFileAsOpened) {
  qortest::TempDir dir;
  const auto path = dir.path() / "m.drw";
  struct Case { size_t pages; size_t extra; };
  for (Case c : {Case{10, 0}, Case{30, 0}, Case{61, 700}, Case{90, 0}}) {
    std::string img(c.pages * df::kPageSize + c.extra, '\0');
    for (size_t i = 0; i < img.size(); ++i) img[i] = char((i * 7 + i / 2048) & 0xFF);
    qor::st_u16(reinterpret_cast<uint8_t*>(img.data()) + df::kAreaTableOff, 4000);
    qortest::write_file(path, img);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    df::PageStore mapped, copied;
    ASSERT_TRUE(mapped.map_fd(fd));
    ASSERT_TRUE(copied.load_fd(fd));
    ::close(fd);
    EXPECT_EQ(mapped.page_count(), c.pages) << c.pages;
    EXPECT_EQ(mapped.capacity(), 4000);
    // Every page of every chunk held, the pages past the file's end as zeros.
    for (uint32_t p = 0; p < (c.pages + 29) / 30 * 30; ++p) {
      ASSERT_NE(mapped.peek(p), nullptr) << p;
      ASSERT_EQ(std::memcmp(mapped.peek(p), copied.peek(p), df::kPageSize), 0) << c.pages << " page " << p;
    }
    uint8_t b[4] = {1, 2, 3, 4}, r[4];
    ASSERT_TRUE(mapped.write(3, 10, 4, b));
    ASSERT_TRUE(mapped.read(3, 10, 4, r));
    EXPECT_EQ(std::memcmp(r, b, 4), 0);
    EXPECT_TRUE(mapped.changed(3));
    EXPECT_EQ(std::memcmp(mapped.original(3), img.data() + 3 * df::kPageSize, df::kPageSize), 0);
    EXPECT_EQ(qortest::read_file(path), img) << "a write through the store reached the file";
    // The file replaced whole by another process (a new file renamed over
    // it): the store keeps the pages it opened.
    const std::string other(img.size(), 'x');
    qortest::write_file(dir.path() / "n.drw", other);
    std::filesystem::rename(dir.path() / "n.drw", path);
    for (uint32_t p : {0u, 5u, uint32_t(c.pages - 1)})
      EXPECT_EQ(std::memcmp(mapped.peek(p), img.data() + p * df::kPageSize, df::kPageSize), 0) << p;
    mapped.reset();
    EXPECT_EQ(mapped.peek(0), nullptr);
  }
}

// A store that maps the same file again takes the mapping it kept: it
// shows the file's present bytes, never those written into the store
// before, a file changed under it (in place, cut, regrown, replaced) as a
// new mapping would, and nothing of the file a save of its own replaced.
TEST(DrawFile, MappingKeptForTheSameFileShowsItsPresentBytes) {
  qortest::TempDir dir;
  const auto path = dir.path() / "k.drw";
  const size_t pages = 95;  // three whole chunks and a part
  std::string img(pages * df::kPageSize, '\0');
  for (size_t i = 0; i < img.size(); ++i) img[i] = char((i * 13 + i / 2048) & 0xFF);
  qor::st_u16(reinterpret_cast<uint8_t*>(img.data()) + df::kAreaTableOff, 4000);
  qortest::write_file(path, img);
  auto page_is = [&](const df::PageStore& st, uint32_t p, const std::string& want) {
    return st.peek(p) && std::memcmp(st.peek(p), want.data() + size_t(p) * df::kPageSize, df::kPageSize) == 0;
  };
  auto map = [&](df::PageStore& st) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && st.map_fd(fd);
    if (fd >= 0) ::close(fd);
    return ok;
  };
  df::PageStore st;
  ASSERT_TRUE(map(st));
  // Pages written all over the mapping, odd and even (two pages of the
  // file share a page of the system), then the store dropped.
  const uint8_t b[8] = {9, 8, 7, 6, 5, 4, 3, 2};
  for (uint32_t p : {1u, 2u, 7u, 30u, 31u, 59u, 89u}) ASSERT_TRUE(st.write(p, 100, 8, b));
  st.reset();
  ASSERT_TRUE(map(st));
  for (uint32_t p = 0; p < pages; ++p) ASSERT_TRUE(page_is(st, p, img)) << "page " << p;

  // Written in place by another program between two opens.
  ASSERT_TRUE(st.write(4, 0, 8, b));
  st.reset();
  std::string now = img;
  for (size_t i = 4 * df::kPageSize; i < 6 * df::kPageSize; ++i) now[i] = char(~now[i]);
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, now.data() + 4 * df::kPageSize, 2 * df::kPageSize, 4 * df::kPageSize),
              ssize_t(2 * df::kPageSize));
    ::close(fd);
  }
  ASSERT_TRUE(map(st));
  for (uint32_t p = 0; p < pages; ++p) ASSERT_TRUE(page_is(st, p, now)) << "page " << p;

  // Cut and grown back to its size with other bytes; then replaced by a
  // shorter file, then by one of the same size.
  st.reset();
  ASSERT_EQ(::truncate(path.c_str(), off_t(10 * df::kPageSize)), 0);
  std::string regrown = now.substr(0, 10 * df::kPageSize) + std::string((pages - 10) * df::kPageSize, 'r');
  {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, regrown.data() + 10 * df::kPageSize, (pages - 10) * df::kPageSize),
              ssize_t((pages - 10) * df::kPageSize));
    ::close(fd);
  }
  ASSERT_TRUE(map(st));
  for (uint32_t p = 0; p < pages; ++p) ASSERT_TRUE(page_is(st, p, regrown)) << "page " << p;
  st.reset();
  const std::string shorter = img.substr(0, 61 * df::kPageSize);
  qortest::write_file(dir.path() / "n.drw", shorter);
  std::filesystem::rename(dir.path() / "n.drw", path);
  ASSERT_TRUE(map(st));
  EXPECT_EQ(st.page_count(), 61u);
  for (uint32_t p = 0; p < 61; ++p) ASSERT_TRUE(page_is(st, p, shorter)) << "page " << p;
  st.reset();
  std::string other(img.size(), '\0');
  for (size_t i = 0; i < other.size(); ++i) other[i] = char((i * 5 + 1) & 0xFF);
  qor::st_u16(reinterpret_cast<uint8_t*>(other.data()) + df::kAreaTableOff, 4000);
  qortest::write_file(dir.path() / "n.drw", other);
  std::filesystem::rename(dir.path() / "n.drw", path);
  ASSERT_TRUE(map(st));
  for (uint32_t p = 0; p < pages; ++p) ASSERT_TRUE(page_is(st, p, other)) << "page " << p;

  // A save of its own: the next open shows what it saved.
  ASSERT_TRUE(st.write(40, 0, 8, b));
  ASSERT_TRUE(st.save_whole(path, uint32_t(pages), {}));
  st.reset();
  std::string saved = other;
  std::memcpy(saved.data() + 40 * df::kPageSize, b, 8);
  EXPECT_EQ(qortest::read_file(path), saved);
  ASSERT_TRUE(map(st));
  for (uint32_t p = 0; p < pages; ++p) ASSERT_TRUE(page_is(st, p, saved)) << "page " << p;
}

// Writes in place go only to pages of the file changed already that nobody
// watches, count as changes, and the views of such pages end with a watch,
// a write-back or a new load.
TEST(DrawFile, WritesInPlaceOnlyWherePageWritesWouldBeTakenInline) {
  auto img = df::new_file_image(0);
  df::PageStore st;
  st.load(img.data(), img.size());
  const uint32_t beyond = st.page_count();  // a page the file does not hold
  const uint8_t one = 1;
  EXPECT_EQ(st.in_place(5), nullptr);  // not changed yet
  ASSERT_TRUE(st.write(5, 0, 1, &one));
  ASSERT_TRUE(st.write(beyond, 0, 1, &one));
  uint64_t views = st.in_place_views();
  uint8_t* p = st.in_place(5);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p, st.peek(5));
  EXPECT_NE(st.in_place(beyond), nullptr);  // held now, and changed
  EXPECT_EQ(st.in_place(6), nullptr);
  const uint64_t changes = st.changes();
  p[7] = 9;
  st.wrote_in_place();
  EXPECT_EQ(st.changes(), changes + 1);
  uint8_t back = 0;
  ASSERT_TRUE(st.read(5, 7, 1, &back));
  EXPECT_EQ(back, 9);
  EXPECT_EQ(st.in_place_views(), views);

  st.watch(5);
  EXPECT_NE(st.in_place_views(), views);
  EXPECT_EQ(st.in_place(5), nullptr);
  views = st.in_place_views();
  st.watch(5);  // watched already: views stay
  EXPECT_EQ(st.in_place_views(), views);

  ASSERT_NE(st.in_place(beyond), nullptr);
  st.clear_dirty();
  EXPECT_NE(st.in_place_views(), views);
  EXPECT_EQ(st.in_place(beyond), nullptr);
  views = st.in_place_views();
  st.load(img.data(), img.size());
  EXPECT_NE(st.in_place_views(), views);
}

// Expanded records read with the records of earlier elements kept: the same
// bytes as a full read, the attribute calls made again after any page change.
#include <cmath>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawfile/element_forms.h"
#include "drawfile/format.h"
#include "drawfile/store.h"
#include "qcore/record.h"

namespace df = drawfile;

namespace {

// Attribute answers from fields a test changes; counts the calls.
class FakeCalls final : public df::ElementCalls {
 public:
  int16_t pen = 3;
  int16_t face_pattern = 7;
  const char* line_name = "";
  int calls = 0;

  void get(void*, int16_t) override {}
  void put(const void*, int16_t) override {}
  void name_text(int16_t, char* buf) override { buf[0] = 0; }
  int16_t name_number(const char*) override { return 0; }
  int16_t att_pnt(int16_t) override { return 0; }
  int16_t att_line(int16_t, int16_t, double, double, double) override { return 0; }
  int16_t att_line_detail(int16_t, int16_t, uint8_t, const float*, const char*) override { return 0; }
  int16_t att_face(int16_t, int16_t) override { return 0; }
  int16_t att_symb(int16_t, int16_t, double) override { return 0; }
  int16_t att_symb_detail(int16_t, int16_t, double, double, double, uint8_t, double) override { return 0; }
  int16_t att_mark(int16_t, int16_t, double) override { return 0; }
  int16_t att_arrow(int16_t, int16_t, double) override { return 0; }
  int16_t att_arrow_ex(int16_t, int16_t, double, int16_t, int16_t, double) override { return 0; }

  void get_att_pnt(int16_t no, int16_t* p) override {
    ++calls;
    *p = int16_t(pen + no);
  }
  void get_att_line(int16_t, int16_t*, int16_t*, double*, double*, double*) override { ++calls; }
  void get_att_line_detail(int16_t no, int16_t* p, int16_t* kind, uint8_t* nseg, float* segs, char* name) override {
    ++calls;
    *p = int16_t(pen + no);
    *kind = 2;
    *nseg = 2;
    segs[0] = 1.5f;
    segs[1] = 0.25f * float(no);
    std::strcpy(name, line_name);
  }
  void get_att_face(int16_t no, int16_t* v1, int16_t* v2) override {
    ++calls;
    *v1 = no;
    *v2 = face_pattern;
  }
  void get_att_symb(int16_t, int16_t*, int16_t*, double*) override { ++calls; }
  void get_att_symb_detail(int16_t, int16_t*, int16_t*, double*, double*, double*, uint8_t*, double*) override {
    ++calls;
  }
  void get_att_mark(int16_t, int16_t*, int16_t*, double*) override { ++calls; }
  void get_att_arrow(int16_t, int16_t*, int16_t*, double*) override { ++calls; }
  void get_att_arrow_ex(int16_t, int16_t*, int16_t*, double*, int16_t*, int16_t*, double*) override { ++calls; }
};

// A stored fixed part: the kind word, layer, view field, attribute
// numbers, then `data` bytes counting up from `seed`.
std::vector<uint8_t> stored(int16_t kind, int16_t layer, std::vector<int16_t> numbers, size_t data, uint8_t seed) {
  std::vector<uint8_t> b(6 + 2 * numbers.size() + data);
  qor::st_i16(b.data(), kind);
  qor::st_i16(b.data() + 2, layer);
  qor::st_i16(b.data() + 4, 0);
  for (size_t i = 0; i < numbers.size(); ++i) qor::st_i16(b.data() + 6 + 2 * i, numbers[i]);
  for (size_t i = 0; i < data; ++i) b[6 + 2 * numbers.size() + i] = uint8_t(seed + i);
  return b;
}

std::vector<uint8_t> kind_only(int16_t kind) {
  std::vector<uint8_t> b(2);
  qor::st_i16(b.data(), kind);
  return b;
}

// The record a full read gives, with answers like those of `like`.
std::vector<uint8_t> full_read(const FakeCalls& like, const std::vector<uint8_t>& fixed) {
  FakeCalls c = like;
  std::vector<uint8_t> rec(df::kExpandedRecordSize, 0);
  df::read_expanded_stored(c, qor::ld_i16(fixed.data()), fixed.data() + 2, rec.data());
  return rec;
}

}  // namespace

TEST(ElementForms, KeptRecordsMatchFullReadsAndFollowPageChanges) {
  auto img = df::new_file_image(0);
  df::PageStore pages;
  pages.load(img.data(), img.size());
  df::ExpandedMemo memo;
  FakeCalls calls;
  calls.line_name = "DASH";

  struct Step {
    std::vector<uint8_t> fixed;
    bool change_page;  // a page is written first (and the answers change)
    int new_calls;     // attribute calls the read makes
  };
  const std::vector<Step> steps = {
      {stored(2, 1, {5}, 32, 10), false, 1},       // first line with attribute 5
      {stored(2, 9, {5}, 32, 90), false, 0},       // another layer and data: kept
      {stored(2, 1, {6}, 32, 10), false, 1},       // another attribute number
      {stored(52, 1, {5}, 32, 10), false, 1},      // a block member of the same base kind
      {stored(2, 1, {9}, 32, 10), false, 1},       // same way of the memo as 5: replaces it
      {stored(2, 1, {5}, 32, 10), false, 1},
      {stored(2, 1, {5}, 32, 40), true, 1},        // a page changed: asked again
      {stored(5, 2, {5, 1}, 24, 7), false, 2},     // two attributes
      {stored(5, 2, {5, 2}, 24, 7), false, 2},     // the second number differs
      {stored(5, 3, {5, 2}, 24, 8), false, 0},
      {stored(1, 4, {3}, 16, 1), false, 1},        // a point
      {stored(1, 5, {3}, 16, 2), false, 0},
      {stored(17, 5, {3}, 0, 0), false, 1},        // no data bytes
      {stored(17, 6, {3}, 0, 0), false, 0},
      {kind_only(21), false, 0},                   // nothing but the kind
      {kind_only(150), false, 0},                  // beyond the kinds
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& s = steps[i];
    if (s.change_page) {
      const uint8_t b = uint8_t(i);
      ASSERT_TRUE(pages.write(3, 100, 1, &b));
      calls.pen = int16_t(calls.pen + 10);
      calls.face_pattern = int16_t(calls.face_pattern + 1);
    }
    std::vector<uint8_t> rec(df::kExpandedRecordSize, 0xEE);  // a caller's record as it was
    const int before = calls.calls;
    // The fixed part must lie within the room given: one byte short
    // leaves the record alone.
    EXPECT_EQ(df::read_expanded_at(calls, s.fixed.data(), s.fixed.size() - 1, rec.data(), memo, pages), 0u);
    EXPECT_EQ(rec, std::vector<uint8_t>(df::kExpandedRecordSize, 0xEE));
    EXPECT_EQ(df::read_expanded_at(calls, s.fixed.data(), s.fixed.size() + 5, rec.data(), memo, pages),
              s.fixed.size());
    EXPECT_EQ(rec, full_read(calls, s.fixed)) << "step " << i;
    EXPECT_EQ(calls.calls - before, s.new_calls) << "step " << i;
  }

  // After clear every kind is asked again.
  memo.clear();
  const int before = calls.calls;
  std::vector<uint8_t> rec(df::kExpandedRecordSize);
  const auto& fixed = steps[9].fixed;
  df::read_expanded_at(calls, fixed.data(), fixed.size(), rec.data(), memo, pages);
  EXPECT_EQ(calls.calls - before, 2);
  EXPECT_EQ(rec, full_read(calls, fixed));

  // Loading the store again counts as a change.
  pages.load(img.data(), img.size());
  df::read_expanded_at(calls, fixed.data(), fixed.size(), rec.data(), memo, pages);
  EXPECT_EQ(calls.calls - before, 4);
}

namespace {

// Attribute numbers made from the values asked (0 for pen 99, an entry
// that could not be added), the bytes of the last put, a generation a
// test sets; counts the find-or-add calls.
class FakeWrites final : public df::ElementCalls {
 public:
  uint64_t generation = 1;
  int asks = 0;
  std::vector<uint8_t> put_bytes;

  uint64_t answers_generation() override { return generation; }
  void get(void*, int16_t) override {}
  void put(const void* data, int16_t count) override {
    put_bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + count);
  }
  void name_text(int16_t, char* buf) override { buf[0] = 0; }
  int16_t name_number(const char*) override { return 0; }
  int16_t att_pnt(int16_t pen) override { return answer(pen); }
  int16_t att_line(int16_t pen, int16_t, double, double, double) override { return answer(pen); }
  int16_t att_line_detail(int16_t pen, int16_t kind, uint8_t, const float* segs, const char* name) override {
    // A record of arbitrary bytes may hold any float: only a modest one
    // takes part in the answer.
    const int seg = std::isfinite(segs[0]) && std::fabs(segs[0]) < 1e6f ? int(segs[0]) : 0;
    return pen == 99 ? answer(99) : answer(int16_t(pen + 10 * kind + seg + (name[0] ? 1000 : 0)));
  }
  int16_t att_face(int16_t v1, int16_t v2) override { return answer(int16_t(500 + v1 + v2)); }
  int16_t att_symb(int16_t pen, int16_t, double) override { return answer(pen); }
  int16_t att_symb_detail(int16_t pen, int16_t, double, double, double, uint8_t, double) override {
    return answer(pen);
  }
  int16_t att_mark(int16_t pen, int16_t, double) override { return answer(pen); }
  int16_t att_arrow(int16_t kind, int16_t, double) override { return answer(kind); }
  int16_t att_arrow_ex(int16_t kind, int16_t, double, int16_t, int16_t, double) override { return answer(kind); }

  void get_att_pnt(int16_t, int16_t*) override {}
  void get_att_line(int16_t, int16_t*, int16_t*, double*, double*, double*) override {}
  void get_att_line_detail(int16_t, int16_t*, int16_t*, uint8_t*, float*, char*) override {}
  void get_att_face(int16_t, int16_t*, int16_t*) override {}
  void get_att_symb(int16_t, int16_t*, int16_t*, double*) override {}
  void get_att_symb_detail(int16_t, int16_t*, int16_t*, double*, double*, double*, uint8_t*, double*) override {}
  void get_att_mark(int16_t, int16_t*, int16_t*, double*) override {}
  void get_att_arrow(int16_t, int16_t*, int16_t*, double*) override {}
  void get_att_arrow_ex(int16_t, int16_t*, int16_t*, double*, int16_t*, int16_t*, double*) override {}

 private:
  int16_t answer(int16_t v) {
    ++asks;
    return v == 99 ? 0 : v;
  }
};

}  // namespace

// Records written with the attribute numbers kept store what a full write
// stores; the numbers are asked for again when the values the calls are
// made from, the generation or a refused entry say so, and always for a
// line naming its kind.
TEST(ElementForms, KeptWritesMatchFullWritesAndAskWhenTheAnswersMayDiffer) {
  FakeWrites c;
  df::ExpandedWriteMemo memo;
  uint8_t line[df::kExpandedRecordSize] = {}, face[df::kExpandedRecordSize] = {};
  qor::st_i16(line, 2);
  qor::st_i16(line + 2, 4);  // layer
  qor::st_i16(line + 6, 3);  // pen
  qor::st_i16(line + 8, 2);  // line kind
  line[10] = 2;
  qor::st_f32(line + 11, 2.0f);
  for (int i = 0; i < 32; ++i) line[307 + i] = uint8_t(i + 1);  // the line's data
  qor::st_i16(face, 5);  // a face: line and face attributes
  qor::st_i16(face + 6, 3);
  qor::st_i16(face + 307, 6);
  qor::st_i16(face + 309, 1);

  // Writes `r` kept, then fully: the same bytes; answers the kept write's asks.
  auto write = [&](const uint8_t* r) {
    c.asks = 0;
    df::write_expanded_kept(c, r, memo);
    const std::vector<uint8_t> kept = c.put_bytes;
    const int asks = c.asks;
    df::write_expanded(c, r);
    EXPECT_EQ(kept, c.put_bytes);
    return asks;
  };
  struct Step {
    const char* what;
    void (*change)(uint8_t* line, uint8_t* face, FakeWrites& c);
    bool of_face;
    int asks;
  };
  const Step steps[] = {
      {"first line", [](uint8_t*, uint8_t*, FakeWrites&) {}, false, 1},
      {"the same again", [](uint8_t*, uint8_t*, FakeWrites&) {}, false, 0},
      {"other coordinates", [](uint8_t* l, uint8_t*, FakeWrites&) { l[307] = 99; }, false, 0},
      {"another dash value", [](uint8_t* l, uint8_t*, FakeWrites&) { qor::st_f32(l + 11, 3.0f); }, false, 1},
      {"another last dash value", [](uint8_t* l, uint8_t*, FakeWrites&) { qor::st_f32(l + 47, 4.0f); }, false, 1},
      {"the generation moved", [](uint8_t*, uint8_t*, FakeWrites& f) { f.generation = 2; }, false, 1},
      {"kept again", [](uint8_t*, uint8_t*, FakeWrites&) {}, false, 0},
      {"a named kind", [](uint8_t* l, uint8_t*, FakeWrites&) { l[51] = 'A'; }, false, 1},
      {"named again", [](uint8_t*, uint8_t*, FakeWrites&) {}, false, 1},
      {"unnamed", [](uint8_t* l, uint8_t*, FakeWrites&) { l[51] = 0; }, false, 0},
      {"a refused entry", [](uint8_t* l, uint8_t*, FakeWrites&) { qor::st_i16(l + 6, 99); }, false, 1},
      {"refused again", [](uint8_t*, uint8_t*, FakeWrites&) {}, false, 1},
      {"first face", [](uint8_t*, uint8_t*, FakeWrites&) {}, true, 2},
      {"the same face", [](uint8_t*, uint8_t*, FakeWrites&) {}, true, 0},
      {"another pattern", [](uint8_t*, uint8_t* f, FakeWrites&) { qor::st_i16(f + 309, 2); }, true, 2},
      {"no generation", [](uint8_t*, uint8_t*, FakeWrites& f) { f.generation = 0; }, true, 2},
      {"still none", [](uint8_t*, uint8_t*, FakeWrites&) {}, true, 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change(line, face, c);
    EXPECT_EQ(write(s.of_face ? face : line), s.asks);
  }
}

// Every kind with a layout stores the same bytes written kept (the first
// time and from the numbers kept) as written fully: its values compared and
// its data copied at their own lengths.
TEST(ElementForms, KeptWritesOfEveryKindMatchFullWrites) {
  std::vector<int16_t> kinds = {-2, -11, 52, 61, 81};  // hidden and other forms of a base kind
  for (int16_t k = 1; k < 50; ++k) kinds.push_back(k);
  for (const int16_t kind : kinds) {
    SCOPED_TRACE(kind);
    FakeWrites c;
    df::ExpandedWriteMemo memo;
    uint8_t r[df::kExpandedRecordSize];
    for (size_t i = 0; i < sizeof r; ++i) r[i] = uint8_t(i * 13 + size_t(kind));
    qor::st_i16(r, kind);
    r[51] = 0;  // no line name
    df::write_expanded(c, r);
    const std::vector<uint8_t> full = c.put_bytes;
    for (int pass = 0; pass < 2; ++pass) {
      c.put_bytes.clear();
      df::write_expanded_kept(c, r, memo);
      EXPECT_EQ(c.put_bytes, full) << "pass " << pass;
    }
    // Composed in place from the numbers kept: the same bytes, nothing past them.
    uint8_t out[df::kMaxStoredFixed + 1];
    std::memset(out, 0xEE, sizeof out);
    const size_t n = df::store_kept(r, memo, c.generation, out);
    const int base = (kind < 0 ? -kind : kind) % 50;
    if (base == 13 || base == 20 || base == 28 || full.size() <= 2) {
      EXPECT_EQ(n, 0u);  // laid out apart or nothing but the kind: never kept
      continue;
    }
    ASSERT_EQ(n, full.size());
    EXPECT_EQ(std::vector<uint8_t>(out, out + n), full);
    EXPECT_EQ(out[n], 0xEE);
  }
}

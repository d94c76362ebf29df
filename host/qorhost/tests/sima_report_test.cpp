// The drawing writer's messages the host writes after a SIMA load: read back
// with the host's own message-file reader, they are request 11 batches of at
// most 500 ids (the most the writer takes at once) and the end request.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../message_file.h"
#include "../sima_report.h"

namespace {

int16_t i16(const std::string& m) {
  int16_t v = 0;
  std::memcpy(&v, m.data(), 2);
  return v;
}

std::vector<std::string> messages(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = text.substr(at, end - at);
    if (line.empty() || line[0] == '#') continue;
    std::string bytes, err;
    EXPECT_TRUE(qorhost::parse_message(line, bytes, err)) << line << ": " << err;
    out.push_back(bytes);
  }
  return out;
}

TEST(SimaReport, DrawingWriterBatchesOfAtMostFiveHundredIds) {
  struct Case {
    size_t points, lots, routes;
    std::vector<int16_t> batches;  // the count of each request 11
  } cases[] = {
      {4, 1, 1, {6}},
      {500, 0, 0, {500}},
      {499, 1, 1, {500, 1}},
      {1000, 200, 1, {500, 500, 201}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points + c.lots + c.routes);
    qorhost::StoredFigures f;
    int32_t id = 0;
    for (size_t i = 0; i < c.points; ++i) f.points.push_back(++id);
    for (size_t i = 0; i < c.lots; ++i) f.lots.push_back(++id);
    for (size_t i = 0; i < c.routes; ++i) f.routes.push_back(++id);
    int answers = 0;
    const auto msgs = messages(qorhost::drawing_writer_messages(f, "B:\\SITE.DRW", answers));
    EXPECT_EQ(answers, int(c.batches.size()) + 1);
    ASSERT_EQ(msgs.size(), 3 * c.batches.size() + 1);
    int32_t next = 1;  // every id once, in order
    for (size_t b = 0; b < c.batches.size(); ++b) {
      EXPECT_EQ(i16(msgs[3 * b]), 11);
      EXPECT_EQ(i16(msgs[3 * b + 1]), c.batches[b]);
      const std::string& ids = msgs[3 * b + 2];
      ASSERT_EQ(ids.size(), size_t(4 * c.batches[b]));
      for (size_t i = 0; i < ids.size(); i += 4) {
        int32_t v = 0;
        std::memcpy(&v, ids.data() + i, 4);
        EXPECT_EQ(v, next++);
      }
    }
    EXPECT_EQ(next, id + 1);
    EXPECT_EQ(i16(msgs.back()), 99);
  }
}

}  // namespace

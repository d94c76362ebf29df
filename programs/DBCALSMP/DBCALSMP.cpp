// Sample calculation task that writes into the drawing its starter has
// open: inside one undo block, a line, an arc and a text, then a set that
// holds the three. It answers the number of elements written (4), or 0
// when the drawing could not be opened.
#include <cstring>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "framework/outside.h"
#include "qcore/record.h"
#include "qcore/usage.h"
#include "y4dbcal/y4dbcal.h"

namespace {

using Bytes = std::vector<uint8_t>;

void add16(Bytes& b, int16_t v) {
  size_t n = b.size();
  b.resize(n + 2);
  qor::st_i16(b.data() + n, v);
}
void add64(Bytes& b, double v) {
  size_t n = b.size();
  b.resize(n + 8);
  qor::st_f64(b.data() + n, v);
}
// The element header: kind, layer, view field, attribute number.
Bytes head(int16_t kind, int16_t pen) {
  Bytes b;
  for (int16_t v : {kind, int16_t(1), int16_t(0), pen}) add16(b, v);
  return b;
}

void write(uint8_t* dbcb, const Bytes& fixed, const Bytes& more = {}) {
  DB_EOF(dbcb);
  DB_PUT(dbcb, fixed.data(), int16_t(fixed.size()));
  if (!more.empty()) DB_PUT(dbcb, more.data(), int16_t(more.size()));
  int32_t id = 0;
  DB_RTN(dbcb, &id);
  DB_SKP(dbcb);
}

int32_t next_id(uint8_t* dbcb) {
  DB_EOF(dbcb);
  int32_t id = 0;
  DB_RTN(dbcb, &id);
  return id;
}

}  // namespace

extern "C" void CAL_AP3(const uint8_t*, const uint8_t*, int32_t* result) {
  *result = 0;
  if (DB_OPEN(DBCB, "********") != 0) {
    fw::call_log("DBCALSMP", "no drawing");
    return;
  }
  DB_BLOCK_START(DBCB);
  int16_t line_pen = ATT_LINE(DBCB, 1, 1, 0.0, 0.0, 0.0);
  int16_t text_pen = ATT_SYMB(DBCB, 1, 10, 2.5);
  int32_t first = next_id(DBCB);

  Bytes line = head(2, line_pen);
  for (double v : {0.0, 0.0, 100.0, 0.0}) add64(line, v);
  write(DBCB, line);

  Bytes arc = head(3, line_pen);
  for (double v : {100.0, 0.0, 50.0, 50.0, 0.0, 0.0}) add64(arc, v);
  write(DBCB, arc);

  const std::string text = "測点";  // two double-byte characters
  Bytes str = head(7, text_pen);
  for (double v : {10.0, 10.0, 15.0, 10.0, 0.0}) add64(str, v);
  add16(str, int16_t(text.size()));
  write(DBCB, str, Bytes(text.begin(), text.end()));

  int32_t end = next_id(DBCB);
  // The set record (60 bytes): kind, set kind 0, name, message; then the
  // numbers of its members.
  Bytes set;
  add16(set, 13);
  add16(set, 0);
  std::string name = "SAMPLE          ";
  std::string msg(40, ' ');
  set.insert(set.end(), name.begin(), name.end());
  set.insert(set.end(), msg.begin(), msg.end());
  Bytes ids;
  for (int32_t id = first; id < end; ++id) {
    size_t n = ids.size();
    ids.resize(n + 4);
    qor::st_i32(ids.data() + n, id);
  }
  write(DBCB, set, ids);

  DB_BLOCK_END(DBCB);
  DB_CLOSE(DBCB);
  *result = 4;
  fw::call_log("DBCALSMP", "written");
}

extern "C" void PGM_END() {}

int main(int argc, char** argv) {
  if (qor::help_asked(argc, argv,
                      qor::task_usage("DBCALSMP",
                                      "a sample calculation task that writes a line, an arc, a text and "
                                      "their set into its starter's drawing.",
                                      "Writes: the elements into the drawing its starter has open.")))
    return 0;
  return TASKHEAD();
}

// The text of a string element picked in the drawing.
#include <cstring>

#include "qcore/record.h"
#include "qcore/text.h"
#include "taskwin/taskwin.h"

extern "C" bool ST_CHK(uint8_t* dbcb, double x, double y, double radius, uint8_t* text80) {
  taskwin::Outside& db = taskwin::outside();
  int32_t element = -1;
  db.pic_prm(dbcb, x, y, radius, &element);
  while (element != -1) {
    db.db_seek(dbcb, element);
    uint8_t head[157] = {};
    db.db_read(dbcb, head);
    const int16_t kind = qor::ld_i16(head);
    if (kind == 7 || kind == 8) {
      // The text: a 16-bit length, then up to 80 characters.
      uint8_t buf[82] = {};
      db.db_get(dbcb, buf, 82);
      int32_t n = qor::ld_i16(buf);
      n = n < 0 ? 0 : n > 80 ? 80 : n;
      std::string_view t(reinterpret_cast<const char*>(buf + 2), static_cast<size_t>(n));
      if (text80) qor::pstr_set(text80, t.substr(0, qor::safe_cut(t, 80)), 80);
      return true;
    }
    db.pic_next_sp(dbcb, &element);
  }
  return false;
}

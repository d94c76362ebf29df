// Element records by kind: the fixed part of an element read and written as
// the expanded, older or compact record, its attribute numbers turned into
// values and back through the attribute calls. The record forms are those of
// the drawing-file format module, answered here with the cursor, attribute
// and name calls of this library; nothing here reaches the engine directly.
#include <cstring>

#include "drawfile/element_forms.h"
#include "y4dbcal/y4dbcal.h"

namespace {

class DbcalElementCalls final : public drawfile::ElementCalls {
 public:
  explicit DbcalElementCalls(uint8_t* dbcb) : dbcb_(dbcb) {}

  void get(void* buf, int16_t count) override { DB_GET(dbcb_, buf, count); }
  void put(const void* data, int16_t count) override { DB_PUT(dbcb_, data, count); }
  void name_text(int16_t number, char* buf) override { DB_GET_NAME_EX(dbcb_, number, buf); }
  int16_t name_number(const char* text) override { return DB_PUT_NAME_EX(dbcb_, text); }

  int16_t att_pnt(int16_t pen) override { return ATT_PNT(dbcb_, pen); }
  int16_t att_line(int16_t pen, int16_t kind, double a, double b, double c) override {
    return ATT_LINE(dbcb_, pen, kind, a, b, c);
  }
  int16_t att_line_detail(int16_t pen, int16_t kind, uint8_t nseg, const float* segs10, const char* name) override {
    return ATT_LINE_DETAIL(dbcb_, pen, kind, nseg, segs10, name);
  }
  int16_t att_face(int16_t pen, int16_t pattern) override { return ATT_FACE(dbcb_, pen, pattern); }
  int16_t att_symb(int16_t pen, int16_t font, double size) override { return ATT_SYMB(dbcb_, pen, font, size); }
  int16_t att_symb_detail(int16_t pen, int16_t font, double size, double ratio, double slant, uint8_t base,
                          double spacing) override {
    return ATT_SYMB_DETAIL(dbcb_, pen, font, size, ratio, slant, base, spacing);
  }
  int16_t att_mark(int16_t pen, int16_t mark, double size) override { return ATT_MARK(dbcb_, pen, mark, size); }
  int16_t att_arrow(int16_t kind, int16_t code, double size) override { return ATT_ARROW(dbcb_, kind, code, size); }
  int16_t att_arrow_ex(int16_t skind, int16_t spos, double ssize, int16_t ekind, int16_t epos,
                       double esize) override {
    return ATT_ARROW_EX(dbcb_, skind, spos, ssize, ekind, epos, esize);
  }

  void get_att_pnt(int16_t no, int16_t* pen) override { GET_ATT_PNT(dbcb_, no, pen); }
  void get_att_line(int16_t no, int16_t* pen, int16_t* kind, double* a, double* b, double* c) override {
    GET_ATT_LINE(dbcb_, no, pen, kind, a, b, c);
  }
  void get_att_line_detail(int16_t no, int16_t* pen, int16_t* kind, uint8_t* nseg, float* segs10,
                           char* name) override {
    GET_ATT_LINE_DETAIL(dbcb_, no, pen, kind, nseg, segs10, name);
  }
  void get_att_face(int16_t no, int16_t* pen, int16_t* pattern) override { GET_ATT_FACE(dbcb_, no, pen, pattern); }
  void get_att_symb(int16_t no, int16_t* pen, int16_t* font, double* size) override {
    GET_ATT_SYMB(dbcb_, no, pen, font, size);
  }
  void get_att_symb_detail(int16_t no, int16_t* pen, int16_t* font, double* size, double* ratio, double* slant,
                           uint8_t* base, double* spacing) override {
    GET_ATT_SYMB_DETAIL(dbcb_, no, pen, font, size, ratio, slant, base, spacing);
  }
  void get_att_mark(int16_t no, int16_t* pen, int16_t* mark, double* size) override {
    GET_ATT_MARK(dbcb_, no, pen, mark, size);
  }
  void get_att_arrow(int16_t no, int16_t* kind, int16_t* code, double* size) override {
    GET_ATT_ARROW(dbcb_, no, kind, code, size);
  }
  void get_att_arrow_ex(int16_t no, int16_t* skind, int16_t* spos, double* ssize, int16_t* ekind, int16_t* epos,
                        double* esize) override {
    GET_ATT_ARROW_EX(dbcb_, no, skind, spos, ssize, ekind, epos, esize);
  }

 private:
  uint8_t* dbcb_;
};

bool is_open(const uint8_t* dbcb) {
  int16_t id = 0;
  return dbcb && (std::memcpy(&id, dbcb + kDbcalDbIdOffset, 2), id > 0);
}

// The record zeroed and the kind of the current element read: false (the
// call answers -1) on a closed drawing or when the cursor has no element.
bool start_read(uint8_t* dbcb, void* rec, size_t size, int16_t& kind) {
  std::memset(rec, 0, size);
  kind = 0;
  return is_open(dbcb) && DB_GET(dbcb, &kind, 2) != 3;
}

}  // namespace

extern "C" {

int16_t DB_READ_EX2(uint8_t* dbcb, DBCAL_ELEMENT* rec) {
  if (!rec) return -1;
  int16_t kind;
  if (!start_read(dbcb, rec, sizeof *rec, kind)) return -1;
  DbcalElementCalls calls(dbcb);
  // The rest of the fixed part comes in one get and is expanded from
  // memory: the bytes and the cursor's place after it are those of the
  // field-by-field reads (bytes a short element lacks read as zeros).
  uint8_t fixed[drawfile::kExpandedRecordSize] = {};
  const size_t n = drawfile::stored_fixed_size(kind) - 2;
  if (n > sizeof fixed) {
    drawfile::read_expanded(calls, kind, reinterpret_cast<uint8_t*>(rec));
    return 0;
  }
  if (n > 0) DB_GET(dbcb, fixed, int16_t(n));
  drawfile::read_expanded_stored(calls, kind, fixed, reinterpret_cast<uint8_t*>(rec));
  return 0;
}

int16_t DB_WRITE_EX2(uint8_t* dbcb, const DBCAL_ELEMENT* rec) {
  if (!rec || !is_open(dbcb)) return -1;
  DbcalElementCalls calls(dbcb);
  drawfile::write_expanded(calls, reinterpret_cast<const uint8_t*>(rec));
  return 0;
}

// The older record keeps one arrow for kinds 11 and 12.
int16_t DB_READ_EX(uint8_t* dbcb, DBCAL_ELEMENT* rec) {
  int16_t rc = DB_READ_EX2(dbcb, rec);
  if (rc != 0) return rc;
  drawfile::to_older(reinterpret_cast<uint8_t*>(rec));
  return 0;
}

int16_t DB_WRITE_EX(uint8_t* dbcb, const DBCAL_ELEMENT* rec) {
  if (!rec || !is_open(dbcb)) return -1;
  DbcalElementCalls calls(dbcb);
  drawfile::write_older(calls, reinterpret_cast<const uint8_t*>(rec));
  return 0;
}

int16_t DB_READ(uint8_t* dbcb, DBCAL_COMPACT* rec, int16_t) {
  if (!rec) return -1;
  int16_t kind;
  if (!start_read(dbcb, rec, sizeof *rec, kind)) return -1;
  DbcalElementCalls calls(dbcb);
  drawfile::read_compact(calls, kind, reinterpret_cast<uint8_t*>(rec));
  return 0;
}

int16_t DB_WRITE(uint8_t* dbcb, const DBCAL_COMPACT* rec) {
  if (!rec || !is_open(dbcb)) return -1;
  DbcalElementCalls calls(dbcb);
  drawfile::write_compact(calls, reinterpret_cast<const uint8_t*>(rec));
  return 0;
}

}  // extern "C"

// Attribute number map: pages of 510 entries, one in memory, the others in
// a work file of 1022-byte records (page number, 510 entries).
#include "drwload/aid_get.h"

#include <cstring>

#include "qcore/record.h"
#include "y4dbcal/y4dbcal.h"
#include "y4nubexd/y4nubexd.h"

namespace {

constexpr int32_t kPage = 510;

struct QOR_PACKED AidPage {
  int16_t page;
  int16_t entry[kPage];
};
QOR_RECORD(AidPage, 1022);

struct Map {
  AidPage mem{};
  int32_t record = 0;   // record of the page in memory in the work file
  int32_t records = 0;  // records in the work file
  bool file_made = false;
  RECFILE file{};
  uint8_t name[256] = {};
  int32_t defines = 0;
};
Map g;

void empty_page(int16_t p) {
  g.mem.page = p;
  for (int i = 0; i < kPage; ++i) g.mem.entry[i] = -1;
}

void switch_page(int16_t p) {
  if (!g.file_made) {
    GET_WFNM(g.name);
    if (RECF_REWRITE(&g.file, g.name, sizeof(AidPage)) != 0) {
      empty_page(p);  // without a work file the map only forgets
      return;
    }
    g.file_made = true;
    RECF_WRITE(&g.file, &g.mem);
    g.records = 1;
    g.record = 0;
  } else {
    RECF_SEEK(&g.file, g.record);
    RECF_WRITE(&g.file, &g.mem);
  }
  for (int32_t r = 0; r < g.records; ++r) {
    AidPage probe{};
    RECF_SEEK(&g.file, r);
    if (RECF_READ(&g.file, &probe) == 0 && probe.page == p) {
      g.mem = probe;
      g.record = r;
      return;
    }
  }
  empty_page(p);
  g.record = g.records++;
  RECF_SEEK(&g.file, g.record);
  RECF_WRITE(&g.file, &g.mem);
}

int16_t define(uint8_t* s, uint8_t* t, int16_t n, int32_t cls) {
  ++g.defines;
  int16_t pen = 0, kind = 0, font = 0, code = 0;
  double a = 0, b = 0, c = 0;
  switch (cls) {
    case 0: GET_ATT_PNT(s, n, &pen); return ATT_PNT(t, pen);
    case 1: GET_ATT_LINE(s, n, &pen, &kind, &a, &b, &c); return ATT_LINE(t, pen, kind, a, b, c);
    case 2: GET_ATT_FACE(s, n, &pen, &kind); return ATT_FACE(t, pen, kind);
    case 3: GET_ATT_SYMB(s, n, &pen, &font, &a); return ATT_SYMB(t, pen, font, a);
    case 4: GET_ATT_MARK(s, n, &pen, &kind, &a); return ATT_MARK(t, pen, kind, a);
    default: GET_ATT_ARROW(s, n, &kind, &code, &a); return ATT_ARROW(t, kind, code, a);
  }
}

}  // namespace

namespace drwopenr {
int32_t aid_defines() { return g.defines; }
}  // namespace drwopenr

extern "C" {

void AID_INIT() {
  AID_CLOSE();
  empty_page(0);
  g.record = 0;
  g.records = 0;
  g.defines = 0;
}

void MAP_ATTRIBUTE(uint8_t* source, uint8_t* target, int16_t* number, int32_t cls) {
  if (*number <= 0) return;
  auto p = static_cast<int16_t>((*number - 1) / kPage);
  if (p != g.mem.page) switch_page(p);
  int i = *number - kPage * p - 1;
  if (g.mem.entry[i] == -1) g.mem.entry[i] = define(source, target, *number, cls);
  *number = g.mem.entry[i];
}

void AID_CLOSE() {
  if (g.file_made) {
    RECF_CLOSE(&g.file);
    FILEDEL(g.name);
    g.file_made = false;
  }
}

}  // extern "C"

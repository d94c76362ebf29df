// TUF writer: the records of the drawing as a whole.
#include <string>

#include "qcore/text.h"
#include "tuf/format.h"
#include "tuf/layers.h"
#include "tuf/settings.h"
#include "y4dbcal/layerdata.h"
#include "y4dbcal/y4dbcal.h"

namespace cnvrtr {

using tuf::Record;

int32_t ENHVERSIONWRITE() { return tuf::write_line(Record(tuf::VER).field(tuf::kVersion).str()); }

int32_t ENHSYSTEMNAMEWRITE() { return tuf::write_line(Record(tuf::SYSTEM).text(tuf::kSystem).str()); }

void ZUMEN_JOHO_GET_WRITE(uint8_t* dbcb, int16_t /*vfno*/) {
  char name[258] = {};
  // A failed read must leave an empty name, since the ZUMEN record is written in either case.
  if (!GET_GNAME_EX(dbcb, 0, name)) name[0] = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GET_PFRAME(dbcb, &x1, &y1, &x2, &y2);
  Record(tuf::ZUMEN).field(name).pt(x1, y1).pt(x2, y2).write();

  uint8_t kind[18] = {};
  GET_SELNAM(dbcb, kind);
  std::string kind_name(qor::pstr_view(kind));
  if (kind_name.empty()) return;
  // Drops a drive prefix, as in B:KIND01, which is written as KIND01. A name without a colon in
  // second place stays whole.
  if (kind_name.size() >= 2 && kind_name[1] == ':') kind_name.erase(0, 2);
  Record(tuf::ZUMENKIND).field(kind_name).write();
}

void LAY_GET_WRITE(uint8_t* dbcb, int16_t /*vfno*/) {
  // One record per layer entry. Scales are turned round: 500 in trns[2] is written as 2 and 2000
  // as 0.5, so neither entry may be zero. trns[5] and trns[6] are not written.
  for (const tuf::LayerEntry& e : tuf::drawing_layers(dbcb))
    Record(tuf::LAY)
        .num(e.layer)
        .field(e.name)
        .pt(e.trns[0], e.trns[1])
        .ang(e.trns[4])
        .r5(1000.0 / e.trns[2])
        .r5(1000.0 / e.trns[3])
        .pt(e.trns[7], e.trns[8])
        .write();
}

void BACKIMAGEGETWRITE(uint8_t* dbcb) {
  char path[258] = {};
  int32_t dx = 0, dy = 0;
  uint8_t mono = 0, r = 0, g = 0, b = 0;
  // A drawing without a background image gets no BIMG record at all.
  if (!DB_BACKIMG_GET(dbcb, path, &dx, &dy, &mono, &r, &g, &b)) return;
  Record(tuf::BIMG).field(path).num(dx).num(dy).field(tuf::flag(mono != 0)).num(r).num(g).num(b).write();
}

}  // namespace cnvrtr

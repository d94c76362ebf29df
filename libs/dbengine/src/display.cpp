// The display command dispatcher: every code the main table of the command
// interpreter does not hold comes here with the command block and the
// redrawn flag. The whole table is this one switch; codes whose modules
// are not part of this build yet are accepted and do nothing.
#include <cstdlib>

#include "engine.h"

namespace dbeng {

namespace {

// Primitives drawn from the block whose pen (int16 at 288, at 290 for
// 1220) chooses the temporary colour when it is negative.
bool pen_signed_primitive(int16_t code) {
  return (code >= 1111 && code <= 1123) || (code >= 1216 && code <= 1222);
}
int pen_offset(int16_t code) { return code == 1220 ? 290 : 288; }

bool multi_start(int16_t code) { return code == 1201 || code == 1207 || code == 1210 || code == 1213; }
bool multi_end(int16_t code) { return code == 1203 || code == 1209 || code == 1212 || code == 1215; }

// The codes the database-only builds serve: search, look-up and the layer
// display states set and get.
bool db_only_code(int16_t code) {
  switch (code) {
    case 406: case 413: case 414: case 417: case 418: case 419: case 424: case 427: case 428: case 429:
    case 430: case 432: case 911: case 913:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Engine::display(int16_t code, uint8_t* block, uint8_t* redrawn) {
  if (cfg_.db_only) {
    if (!db_only_code(code)) return;
    if (code == 406) elem_command(code, block);
    else if (code == 911 || code == 913) laydisp_command(code, block);
    else search_command(code, block);
    return;
  }
  // A run of drawing between a view-batch begin and end; the redrawn flag
  // tells the caller the view changed.
  auto batched = [&](auto&& run) {
    vo_batch_begin();
    run();
    vo_batch_end();
    *redrawn = 1;
  };
  switch (code) {
    // raster layers
    case -69:
    case -68: case -67: case -66: case -65: case -64: case -63: case -62: case -61:
    case -60: case -59: case -58:
      raster_command(code, block);
      break;
    // undo journal and redo
    case 301: case 302: case 305: case 308: case 309:
      journal_command(code, block, redrawn);
      break;
    case 303: case 304: case 310: case 311:
      batched([&] { journal_command(code, block, redrawn); });
      break;
    // picking
    case 404: case 434:
    case 408: case 409: case 411: case 412: case 415: case 421: case 433:
      pick_command(code, block);
      break;
    // CMD_SNAP: 410 with the nearest-point fallback, 420 without.
    case 410: case 420: pick_snap(block, code == 410); break;
    case 422: case 423: paint_command(code, block); break;
    case 431: sch_pick(block); break;
    // element look-up and search
    case 406: elem_command(code, block); break;
    case 413: case 414: case 417: case 418: case 419: case 424: case 432:
    case 427: case 428: case 429: case 430:
      search_command(code, block);
      break;
    // view access and the view window
    case 201: case 202:
    case 701: case 706:
    case 852: case 853:
    case 1390:
      vo_command(code, block, redrawn);
      break;
    // pick list
    case 800: break;
    // mode information applied
    case 811: mode_inf_refresh(); break;
    // colours and pens
    case 901: colour_source_set(qor::ld_i16(block + kArg)); break;
    case 902: qor::st_i16(block + kArg, colour_.source); break;
    case 903: case 904: case 905: case 906: case 907: case 908: colour_forced(code); break;
    case 921: qor::st_i16(block + 290, vo_color_get(qor::ld_i16(block + 286), qor::ld_i16(block + 288))); break;
    // layer display states
    case 911: case 912: case 913: case 914: case 915: case 916: case 917: case 918: case 919: case 920:
      laydisp_command(code, block);
      break;
    // redraw
    case 1001: case 1002: case 1003: case 1004: case 1005:
      refresh_command(code, block, redrawn);
      break;
    // one element drawn
    case 1011: element_draw_command(block); break;
    // primitives given in the block
    case 1111: case 1112: case 1113: case 1114: case 1115: case 1117: case 1118: case 1121: case 1122: case 1123:
    case 1201: case 1202: case 1203: case 1207: case 1208: case 1209:
    case 1210: case 1211: case 1212: case 1213: case 1214: case 1215:
    case 1216: case 1219: case 1221: case 1222:
    case 1220: case 1223:
      block_primitive(code, block);
      break;
    // highlight switch
    case 1518: vo_command(code, block, redrawn); break;
    // accepted; nothing is done
    case 407: case 909: case 910: case 1021: case 1022: case 1116: case 1204: case 1205: case 1206:
    default:
      break;
  }
}

// The temporary colour around a primitive drawn with a negative pen: on
// before it is drawn with the pen's absolute value, off after. A multi-part
// primitive keeps its start's pen and its end switches the colour off.
void Engine::block_primitive(int16_t code, uint8_t* block) {
  const bool signed_pen = pen_signed_primitive(code);
  uint8_t* pen_at = block + (signed_pen ? pen_offset(code) : 288);
  const int16_t pen = qor::ld_i16(pen_at);
  const bool temporary = (signed_pen || multi_start(code)) && pen < 0;
  if (temporary) {
    colour_forced(903);
    qor::st_i16(pen_at, int16_t(std::abs(int32_t(pen))));
  }
  if (multi_start(code)) prim_pen_ = pen;

  vo_block_draw(code, block);

  if (temporary) qor::st_i16(pen_at, pen);
  if (signed_pen && temporary) colour_forced(904);
  if (multi_end(code)) {
    if (prim_pen_ < 0) colour_forced(904);
    prim_pen_ = 0;
  }
}

}  // namespace dbeng

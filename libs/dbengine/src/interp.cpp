// The command interpreter over the 16-bit command codes.
#include <cstdio>
#include <cstring>

#include "engine.h"
#include "qcore/paths.h"
#include "qcore/text.h"

namespace dbeng {

namespace {
constexpr int kDataRoom = kBlockSize - 288;  // element data from 288 to the block's end
}

// Element data from the cursor position written as fixed records to a work
// file in the current folder; the name is answered at 286.
void Engine::work_file(uint8_t* block, int piece, const char* name) {
  uint8_t* dbcb = block + kDbcbOff;
  auto hp = qor::host_path(name);
  int written = 0;
  // A file that cannot be made or written answers an empty name; nothing
  // half written is left behind.
  bool ok = false;
  if (hp.ok()) {
    FILE* f = std::fopen(hp.path.c_str(), "wb");
    if (f) {
      ok = true;
      uint8_t buf[16];
      while (loaded_ && ok) {
        prm_read(dbcb, buf, piece);
        if (dbcb[kCbOff + 1] != 0) break;
        ok = std::fwrite(buf, 1, size_t(piece), f) == size_t(piece);
        ++written;
      }
      if (std::fclose(f) != 0) ok = false;
      if (written == 0 || !ok) std::remove(hp.path.c_str());
    }
  }
  qor::pstr_set(block + kArg, ok ? name : "", 80);
}

void Engine::mode_command(int16_t code, uint8_t* a) {
  if (code == 23) {
    std::memcpy(a, mode_ + 514, 2);
    return;
  }
  int32_t off = qor::ld_u16(a), count = qor::ld_u16(a + 2);
  // The data travel in the block from 290: at most 446 bytes fit.
  if (count > kBlockSize - 290) count = kBlockSize - 290;
  if (code == 121) mode_inf_get(off, a + 4, count);
  else mode_inf_put(off, a + 4, count);
}

// The two commands of an append (a program appends element after element)
// here, the rest in dbx_command() below.
void Engine::dbx_control(uint8_t* redrawn, int32_t* copy_back, uint8_t* block) {
  const int16_t code = qor::ld_i16(block);
  if (code != 13 && code != 18) return dbx_command(redrawn, copy_back, block);
  ReportBatch reports(*this);
  *redrawn = 0;
  uint8_t* dbcb = block + kDbcbOff;
  if (code == 13) {
    prm_end(dbcb);
  } else {
    const int32_t n = qor::ld_u16(block + kArg);
    element_put(dbcb, block + kArg + 2, n > kDataRoom ? kDataRoom : n);
  }
  *copy_back = kBlockSize;
}

// DBX_DISPLAY: the codes outside the main table.
void Engine::dbx_command(uint8_t* redrawn, int32_t* copy_back, uint8_t* block) {
  ReportBatch reports(*this);
  *redrawn = 0;
  const int16_t code = qor::ld_i16(block);
  uint8_t* dbcb = block + kDbcbOff;
  uint8_t* a = block + kArg;
  bool changes = false;
  switch (code) {
    // accepted; nothing is done
    case -141: case 24: case 29: case 30: case 980: case 981: case 5001: case 5002: case 5003:
    case 870: case 1402: case 1403:
      break;
    // open, save, close
    case -107: a[0] = save_in_place() ? 1 : 0; break;
    case -106: db_save_temp(dbcb, a, false); break;
    case 6: db_save_temp(dbcb, a, true); break;
    case 1418: converted_copy(dbcb, a); break;
    case 9: db_open0(dbcb, false); break;
    case 46: db_open0(dbcb, true); break;
    case 10: db_close0(dbcb); break;
    // element cursor
    case 11: prm_seek(dbcb, qor::ld_i32(a)); break;
    case 12: prm_rtn(dbcb); break;
    case 14: prm_skp(dbcb); break;
    case 15: prm_skp_update(dbcb); break;
    case 17: {
      int32_t n = qor::ld_u16(a);
      prm_read(dbcb, a + 2, n > kDataRoom ? kDataRoom : n);
      break;
    }
    case 21: prm_iddel(dbcb, qor::ld_i32(a)); changes = true; break;
    case 22: {
      int32_t ext = 0;
      int16_t r = prm_current_id(dbcb, ext);
      qor::st_i32(a, ext);
      qor::st_i16(a + 4, r);
      break;
    }
    case 28: {
      int32_t n = 0;
      prm_remaining(dbcb, n);
      qor::st_u16(a + 4, uint16_t(n));
      break;
    }
    case 25: {
      uint16_t len;
      uint8_t del;
      bool ch;
      int16_t k, l, v;
      prm_info_get(qor::ld_i32(a), len, del, ch, k, l, v);
      qor::st_u16(a + 4, len);
      a[6] = del;
      a[7] = ch ? 1 : 0;
      qor::st_i16(a + 8, k);
      qor::st_i16(a + 10, l);
      qor::st_i16(a + 12, v);
      break;
    }
    // mode information
    case 23: case 121: case 122: mode_command(code, a); break;
    case 970: no_write_back_ = true; break;
    // print conditions
    case 971: case 972: case 973: case 974: case 975: prt_command(code, a); break;
    // drawing information
    case 110: case 111: case 112: case 113:
    case -80: case -79: case -74: case -73: case -72: case -71: case -70:
    case -54: case -53: case -52: case -51: case -50: case -42: case -40: case -39: case -38: case -37:
    case -36: case -35:
    case 81: case 82: case 83: case 84: case 85: case 86: case 87: case 88: case 89: case 90:
    case 91: case 92: case 93: case 94: case 96: case 98: case 103: case 104:
      info_command(code, a, dbcb);
      if (code == 93) layer_group_command(code, block);
      changes = code == -53 || code == -50 || code == -52 || code == -42 || code == -39 || code == -37 ||
                code == -70 || code == -79 || code == -72;
      break;
    // raster layers: order, kind, read options, source resolution, file information
    case -78: case -77: case -76: case -75: case -43: case -41: raster_command(code, block); break;
    // work files
    case 854: work_file(block, 16, "DB_POLY.WF"); break;
    case 855: work_file(block, 4, "DB_SET.WF"); break;
    case 856: {
      prm_seek(dbcb, qor::ld_i32(a));
      int32_t n = qor::ld_u16(block + 546);
      prm_read(dbcb, block + 290, n > 256 ? 256 : n);
      break;
    }
    // dimension recording and reference points
    case 1456: case 1457: case 1458: case 1475: case 1476: dim_command(code, block); break;
    // links between drawings and cross references
    case 47: case 48: case 49: case 50: case 134: case 135: case 951: case 952: case 953: case 954:
      links(code, a);
      changes = code == 47 || code == 952 || code == 953;
      break;
    default:
      if (!table_command(code, block, changes)) display(code, block, redrawn);
      break;
  }
  if (changes) drawing_changed_ = true;
  if (code < 1000 || (code >= 1300 && code <= 1517)) *copy_back = kBlockSize;
  else if (code >= 1001 && code <= 1005) *copy_back = 2;
  else *copy_back = 0;
}

}  // namespace dbeng

/*
 * Opens, closes and commands a drawing on one engine, all through the same command block.
 */
#include "open_drawing.h"

#include <string>

#include "qcore/text.h"

namespace dbeng::testing {

void OpenDrawing::open(const std::vector<uint8_t>& img, const char* name) {
  // For "B:\PLAN.DWG", B picks the workspace folder and substr(3) leaves PLAN.DWG, so a name needs
  // its three-character drive prefix.
  write_file(ws.drive(name[0]) / (std::string(name).substr(3)), img);
  open_file(name);
}

void OpenDrawing::open_file(const char* name) {
  qor::PStr n(name);
  eng.zumen_open_long(n.raw(), blk.dbcb());
  cmd(9);
}

void OpenDrawing::reopen(const char* name) {
  eng.zumen_close(blk.dbcb());
  open_file(name);
}

void OpenDrawing::cmd(int16_t c) {
  blk.code(c);
  eng.dbx_control(&blk.redrawn, &blk.copy_back, blk.b);
}

}  // namespace dbeng::testing

// The console modules are compiled twice: for the task programs under the
// programs' names (conmods_programs, declared in taskwin/taskwin.h), and for
// Y4APPKIT (conmods_cs, CONMODS_CS defined) under the CS_ names. Each
// build keeps its own module state in its own namespace, and the modules
// call one another through that namespace, so a program that links
// Y4APPKIT never mixes the library's blocks with its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "qcore/text.h"
#include "y4conlib/y4conlib.h"

#if defined(CONMODS_CS)
#include "conmods/cs_mods.h"
#define TW_NAME(prog, kit) kit
#define TW_NS taskwin_kit
#else
#define TW_NAME(prog, kit) prog
#define TW_NS taskwin_prog
#endif

namespace TW_NS {

// The text of a length-prefixed argument of capacity `cap`, cut to whole
// characters when its length byte claims more.
inline std::string_view text_arg(const uint8_t* p, size_t cap) {
  if (!p) return {};
  std::string_view v = qor::pstr_view(p);
  return v.size() > cap ? v.substr(0, qor::safe_cut(v, cap)) : v;
}

// OPNCLS
extern uint8_t db_mode;
// OMSG, OINT, OREL
void o_msg(CCB* ccb, int32_t line, int32_t column, std::string_view text);
void o_int(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value);
void o_rel(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals, double value);
// IFUN, I_SCAN
void i_fun(CCB* ccb, int32_t line, int32_t column, int32_t* status);
void i_scn(CCB* ccb, int32_t* status);
// BUFFER: the colour block (colour = true) and the message block.
void block_start(bool colour);
void block_add(bool colour, std::string_view line);
void block_end(bool colour, CCB* ccb, int32_t start_line);

}  // namespace TW_NS

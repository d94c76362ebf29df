// Name replacement in sheet data files: each call recorded in the
// session's log.
#include "y4nonmex/y4nonmex.h"

#include <string>

#include "qcore/run_log.h"
#include "qcore/text.h"
#include "y4nam_ma/y4nam_ma.h"

extern "C" {

int32_t INMREPLACE(const uint8_t* file80, const uint8_t* edb) {
  std::string file;
  // A null name still leaves a log line, with nothing after the command word.
  if (file80 != nullptr) {
    std::string_view v = qor::pstr_view(file80);
    // The cut comes before the conversion because the limit of 80 counts code page 932 bytes, not
    // UTF-8 ones.
    file = qor::cp932_to_utf8(v.substr(0, qor::safe_cut(v, 80)));
  }
  (void)edb;
  qor::append_run_log(y4nonmex::kLogName, "INMREPLACE " + file);
  return 0;
}

void SHT_DISP_REP_NAM_MAKE(int32_t, const uint8_t* entity_name, int32_t width, uint8_t* text) {
  // A width below 1 becomes 0 and gives an empty text; the cap of 40 matches `made`, a length byte
  // plus 40.
  const int32_t w = width < 1 ? 0 : width > 40 ? 40 : width;
  uint8_t made[41] = {};
  GET_ENAME_MAKE(entity_name, w, made);
  qor::pstr_set(text, qor::trim_right(qor::pstr_view(made)), size_t(w));
}

void SHT_DISP_REP(int32_t kind, const uint8_t* entity_name, uint8_t* text) {
  SHT_DISP_REP_NAM_MAKE(kind, entity_name, 40, text);
}

void SHT_DISP_ENAM(int32_t, const uint8_t* entity_name, uint8_t* text) {
  const std::string_view n = qor::pstr_view(entity_name);
  const size_t hash = qor::find_single(n, '#');
  std::string s;
  if (hash == std::string_view::npos) {
    s = std::string(qor::trim_right(n));
  } else {
    // Drops inner blanks too, not just those at the ends.
    for (char c : n.substr(0, hash))
      if (c != ' ') s += c;
    s += ':';
    s += qor::trim_right(n.substr(hash + 1));
  }
  // ":" replaces "#" one for one, so only a name over 40 bytes can be cut here.
  qor::pstr_set(text, std::string_view(s).substr(0, qor::safe_cut(s, 40)), 40);
}

}  // extern "C"

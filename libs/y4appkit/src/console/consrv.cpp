// Module CONSRV: the colour and message blocks, output at a line and
// column, the typed fields with range checks and picked values, the point
// field, the hit-box shortcut and the one-line error window.
#include <algorithm>
#include <string>

#include "console/consrv_internal.h"
#include "y4appkit/consrv_shared.h"
#include "y4appkit/consrv.h"
#include "y4appkit/drawcoord.h"

namespace appkit {

namespace {

constexpr qor::LeadSet kLead = qor::LeadSet::Wide;
constexpr size_t kBlockSize = 2048;

consrv::LineBlock& block(ConBlock which) {
  static consrv::LineBlock colour(kBlockSize), message(kBlockSize);
  return which == ConBlock::Colour ? colour : message;
}

std::string_view text_of(const uint8_t* text, size_t cap) {
  return consrv::arg_text(text, cap, kLead);
}

void text_in_attribute(CCB* ccb, int32_t line, int32_t column, const uint8_t* text255,
                       int32_t attribute) {
  CON_ATTR(ccb, attribute);
  consrv::text_at(ccb, line, column, text_of(text255, 255));
  CON_ATTR(ccb, 0);
}

// Cursor pattern of the value fields.
void value_cursor(CCB* ccb) { CHG_PCUR(ccb, 3, 3, 3); }

// The status of the input just ended, with the point read.
struct Read {
  int32_t status = 0;
  double x = 0, y = 0, radius = 0;
};
Read read_back(CCB* ccb) {
  Read r;
  r.status = CON_RTN2(ccb, &r.x, &r.y, &r.radius);
  return r;
}

}  // namespace

void block_start(ConBlock which) { block(which).clear(); }

bool block_set(ConBlock which, const uint8_t* line80) {
  return block(which).add(text_of(line80, 80));
}

void block_show(ConBlock which, CCB* ccb, int32_t start_line) {
  const consrv::LineBlock& b = block(which);
  if (b.length() == 0) return;
  const std::string_view s = b.shown();
  if (which == ConBlock::Colour) {
    CON_COLOR(ccb, -1);
    CON_LOCATE(ccb, start_line, 0);
    SET_CON_COLOR(ccb, static_cast<int32_t>(s.size()), s.data());
  } else {
    consrv::text_at(ccb, start_line, 0, s);
  }
}

void show_real_at(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                  double value) {
  CON_LOCATE(ccb, line, column);
  DSP_REAL(ccb, value, width, decimals, 0);
}

void function_at(CCB* ccb, int32_t line, int32_t column, int32_t* status) {
  CON_LOCATE(ccb, line, column);
  GET_FUNCTION(ccb);
  *status = CON_RTN(ccb);
}

}  // namespace appkit

using appkit::ConBlock;

extern "C" {

void DSP_CLR_INT(void) { appkit::block_start(ConBlock::Colour); }
void DSP_MSG_INT(void) { appkit::block_start(ConBlock::Message); }
void DSP_CLR_SET(const uint8_t* line80) { appkit::block_set(ConBlock::Colour, line80); }
void DSP_MSG_SET(const uint8_t* line80) { appkit::block_set(ConBlock::Message, line80); }
void DSP_CLR_STT(CCB* ccb, int32_t start_line) {
  appkit::block_show(ConBlock::Colour, ccb, start_line);
}
void DSP_MSG_STT(CCB* ccb, int32_t start_line) {
  appkit::block_show(ConBlock::Message, ccb, start_line);
}

void DSP_STR_SP(CCB* ccb, int32_t line, int32_t column, const uint8_t* text255) {
  consrv::text_at(ccb, line, column, appkit::text_of(text255, 255));
}

void SET_CON_SP(CCB* ccb, int32_t line, int32_t column, const uint8_t* digits255) {
  const std::string_view d = appkit::text_of(digits255, 255);
  CON_COLOR(ccb, -1);
  CON_LOCATE(ccb, line, column);
  SET_CON_COLOR(ccb, static_cast<int32_t>(d.size()), d.data());
}

void DSP_INT_SP(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t value) {
  consrv::int_at(ccb, line, column, width, value);
}

void DSP_REL_SP(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                double value) {
  appkit::show_real_at(ccb, line, column, width, decimals, value);
}

void DSP_STR_ATTR_SP(CCB* ccb, int32_t line, int32_t column, const uint8_t* text255,
                     int32_t attribute) {
  appkit::text_in_attribute(ccb, line, column, text255, attribute);
}

void DSP_STR_SP_ATTR(CCB* ccb, int32_t line, int32_t column, const uint8_t* text255,
                     int32_t attribute) {
  appkit::text_in_attribute(ccb, line, column, text255, attribute);
}

void GET_FUN_SP(CCB* ccb, int32_t line, int32_t column, int32_t* status) {
  appkit::function_at(ccb, line, column, status);
}

void SET_HIT_FUNC(CCB* ccb, int32_t id, int32_t line, int32_t column, int32_t width,
                  int32_t code) {
  consrv::hit_line(ccb, id, line, column, width, code);
}

void GET_INT_SP(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t minimum,
                int32_t maximum, int32_t* value, int32_t* status) {
  appkit::value_cursor(ccb);
  int32_t v = *value;
  for (;;) {
    appkit::Read r;
    r.status = consrv::read_int_at(ccb, line, column, width, &v, &r.x, &r.y, &r.radius);
    *status = r.status;
    if (r.status == 6) {
      uint8_t text[81];
      if (!appkit::pick_number_text(r.x, r.y, r.radius, text)) continue;
      v = appkit::text_int(text);
      *status = 0;
      consrv::int_at(ccb, line, column, width, v);
    }
    if (*status != 0) return;
    if (minimum <= v && v <= maximum) {
      *value = v;
      return;
    }
  }
}

void GET_REL_SP(CCB* ccb, int32_t line, int32_t column, int32_t width, int32_t decimals,
                double minimum, double maximum, double* value, int32_t* status) {
  appkit::value_cursor(ccb);
  double v = *value;
  for (;;) {
    CON_LOCATE(ccb, line, column);
    GET_REAL(ccb, &v, width, decimals, 0);
    const appkit::Read r = appkit::read_back(ccb);
    *status = r.status;
    if (r.status == 6) {
      uint8_t text[81];
      if (!appkit::pick_number_text(r.x, r.y, r.radius, text)) continue;
      v = appkit::text_real(text);
      *status = 0;
      appkit::show_real_at(ccb, line, column, width, decimals, v);
    }
    if (*status != 0) return;
    if (minimum <= v && v <= maximum) {
      *value = v;
      return;
    }
  }
}

void GET_STR_SP(CCB* ccb, int32_t line, int32_t column, int32_t width, uint8_t* text80,
                int32_t* status) {
  const int32_t w = std::clamp<int32_t>(width, 0, 80);
  appkit::value_cursor(ccb);
  CON_LOCATE(ccb, line, column);
  int32_t n = w;
  char typed[256] = {};
  GET_STRING(ccb, &n, typed);
  const appkit::Read r = appkit::read_back(ccb);
  *status = r.status;
  if (r.status == 6) {
    bool first = true;
    uint8_t picked[81];
    if (!appkit::pick_text(&first, r.x, r.y, r.radius, picked)) return;
    std::string kept;
    for (const char c : qor::pstr_view(picked))
      if (c != ' ') kept += c;
    qor::pstr_set(text80, kept, 80);
    appkit::format_text(text80, w);
    consrv::text_at(ccb, line, column, qor::pstr_view(text80));
    *status = 0;
  } else if (r.status == 0) {
    qor::pstr_set(text80, std::string_view(typed, size_t(std::clamp<int32_t>(n, 0, w))), 80);
    appkit::format_text(text80, w);
  } else if (r.status == 5) {
    qor::pstr_set(text80, std::string(size_t(w), ' '), 80);
  }
}

void GET_XY_SP(CCB* ccb, int32_t line, int32_t column, double* x, double* y, int32_t* status) {
  CHG_PCUR(ccb, 1, 2, 4);
  CON_LOCATE(ccb, line, column);
  GET_FUNCTION(ccb);
  const appkit::Read r = appkit::read_back(ccb);
  *status = r.status;
  if (r.status != 6) return;
  *status = 0;
  int32_t kind = 0;
  GET_PCUR(ccb, &kind);
  if (kind == 2) {
    const COD_REC in{r.x, r.y, 0, 0};
    COD_REC out{};
    CHG_Z_ZTOE(&in, &out);
    *x = out.x;
    *y = out.y;
  } else if (kind == 4) {
    GRID_COORD(ccb, r.x, r.y, x, y);
  } else {
    *x = r.x;
    *y = r.y;
  }
}

void DSP_ERROR(const uint8_t* message80) {
  const std::string_view message = appkit::text_of(message80, 80);
  const int32_t length = static_cast<int32_t>(message.size());
  CCB ccb{};
  CON_OPEN(&ccb, length % 2 ? length + 1 : length + 2, 1);
  CHG_WND_TYPE(&ccb, 2);
  CON_COLOR(&ccb, 6);
  consrv::text_at(&ccb, 0, 0, message);
  BUZZER(&ccb);
  int32_t status = 0;
  appkit::function_at(&ccb, 0, length, &status);
  CON_CLOSE(&ccb);
}

}  // extern "C"

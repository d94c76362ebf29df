// The layouts of the field-book screens: the traverse screen (5 lines of
// 40) and the reciprocal screen (5 lines of 48), each drawn from a text
// buffer and a colour buffer ("1" label, "2" field) of the same shape, and
// the clickable field boxes.
#include <cstdint>

#include "qcore/text.h"
#include "y4appkit/console.h"
#include "y4appkit/console_input.h"
#include "y4appkit/ref_measure.h"

namespace {

struct Line {
  const char* text;
  const char* colours;
};

constexpr Line kTraverse[] = {
    {"器械点(                )器械高[       ]", "111111111111111111111111111111122222221"},
    {"後視点(                )               ", "111111111111111111111111111111111111111"},
    {"視準点(                )目標高[       ]", "111111111111111111111111111111122222221"},
    {"水平角[         ]高低角[         ]", "1111111222222222111111112222222221"},
    {"平面距離[        ]", "111111111222222221"},
};

constexpr const char* kPairFields = "111111111111112222222221111111111111112222222221";
constexpr Line kReciprocal[] = {
    {"測　点(                )反射点(                )",
     "111111111111111111111111111111111111111111111111"},
    {"       鉛直角[         ]       鉛直角[         ]", kPairFields},
    {"       斜距離[         ]       斜距離[         ]", kPairFields},
    {"       器械高[         ]       器械高[         ]", kPairFields},
    {"       目標高[         ]       目標高[         ]", kPairFields},
};

// Both buffers from line 0, column 0: the colours first, then the text,
// each without the last line feed.
template <size_t N>
void draw(CCB* ccb, const Line (&lines)[N]) {
  uint8_t text[256] = {}, colours[256] = {};
  int32_t tp = 1, cp = 1;
  for (const Line& l : lines) {
    PUT_CON_BUFF22(text, qor::PStr(l.text).raw(), &tp);
    PUT_CON_BUFF22(colours, qor::PStr(l.colours).raw(), &cp);
  }
  CON_COLOR(ccb, -1);
  CON_LOCATE(ccb, 0, 0);
  SET_CON_COLOR(ccb, cp - 2, colours + 1);
  DSP_STRING(ccb, tp - 2, text + 1);
}

struct Box {
  int32_t line, col1, col2, code;
};

template <size_t N>
int16_t boxes(CCB* ccb, const Box (&list)[N]) {
  const int16_t id = GET_HIT_BID(ccb);
  const qor::PStr none;
  for (const Box& b : list) SET_HIT_AREA(ccb, id, b.line, b.col1, b.line, b.col2, none.raw(), b.code);
  STT_HIT(ccb, id);
  return id;
}

}  // namespace

extern "C" {

void PUT_CON_BUFF22(uint8_t* buffer, const uint8_t* text, int32_t* position) {
  SET_CON_ADDR(buffer, text, position);
}

void DSP_KIJUN_NIN_SOKKYO_GUIDE(int16_t* hit_id, CCB* ccb) {
  CHG_WND_SIZE(ccb, 40, 5);
  draw(ccb, kTraverse);
  constexpr Box kBoxes[] = {
      {0, 31, 37, -601}, {2, 31, 37, -602}, {3, 7, 15, -603}, {3, 24, 32, -604}, {4, 9, 16, -605},
  };
  *hit_id = boxes(ccb, kBoxes);
}

void DSP_KIJUN_NIN_SOKKYO_DSP(CCB* ccb) { draw(ccb, kTraverse); }

void DSP_KOUTEI_SOKKYO_GUIDE(int16_t* hit_id, bool first, CCB* ccb) {
  if (first) CHG_WND_SIZE(ccb, 48, 5);
  draw(ccb, kReciprocal);
  if (!first) return;
  constexpr Box kBoxes[] = {
      {1, 14, 22, -601}, {2, 14, 22, -602}, {3, 14, 22, -603}, {4, 14, 22, -604},
      {1, 38, 46, -611}, {2, 38, 46, -612}, {3, 38, 46, -613}, {4, 38, 46, -614},
  };
  *hit_id = boxes(ccb, kBoxes);
}

}  // extern "C"

// Y4CAD_DE: the attribute selection of the edit commands. The user sets
// with ATRSEL_INPUT which elements the picks take (a layer and a pen, each
// "any" until set); a command can keep element kinds out of it for good.
// The conditions live in the process from ATRSEL_INIT to ATRSEL_FINISH.
#pragma once

#include <cstdint>

extern "C" {

// No conditions, no kinds kept out.
void ATRSEL_INIT(void);
void ATRSEL_FINISH(void);
// Elements of the primitive kind are never taken.
void ATRSEL_SET_TARGET_OUT(int32_t kind);
// The dialogue "対象選択": the layer and the pen the picks take (blank or
// a negative number: any). 5 and 8 take the values, 7 keeps the old ones.
void ATRSEL_INPUT(void);
// Whether the element is taken: its kind is not kept out and it meets
// the conditions. False for an element the drawing does not reach.
void ATRSEL_CHECK(uint8_t* dbcb, int32_t pid, bool* accepted);
// The same in two parts: `subject` the kind is not kept out, `passes` the
// element meets the conditions as well.
void ATRSEL_CHECK2(uint8_t* dbcb, int32_t pid, bool* subject, bool* passes);
// The selection as a filter for a helper task: the pen the picks take (-1
// any), and the set of the figure kinds taken, as bits of their members
// (member 1: lines, kind 2; member 2: arcs, kind 3), so 0x2 | 0x4 when
// neither is kept out.
void ATRSEL_GET_PENSET(int32_t* penset);
void ATRSEL_GET_PKDSET(int32_t* pkdset);

}  // extern "C"

namespace y4cad_de {

// The conditions as the dialogue left them (-1: any).
struct AtrselConditions {
  int32_t layer = -1;
  int32_t pen = -1;
};
AtrselConditions atrsel_conditions();

}  // namespace y4cad_de

// The branches of the entity conversion kept in modules of their own
// (curves, texts) and the steps they share with the others.
#pragma once

#include <cstdint>

#include "core/shape.h"

namespace cnvrtr::dxfin {

// Insert transform (inside an expanded block), then, when `object`, the
// object transform of the entity.
void to_world(double& x, double& y, double& z, bool object);
// The same for every point of the point buffer, written back in place.
void buffer_to_world(bool object);
// The arc record's start, middle and end points, each at height `z`
// through to_world.
void set_arc_world(shape& s, double xs, double ys, double xt, double yt, double xe, double ye, double z, bool object);
// ltype of the record from the entity's line type on its layer.
void line_kind(shape& s);

bool conv_ellipse(shape& s);
bool conv_text(uint8_t* dbcb, shape& s);
bool conv_mtext(uint8_t* dbcb, shape& s);
bool conv_cstring(shape& s);

}  // namespace cnvrtr::dxfin

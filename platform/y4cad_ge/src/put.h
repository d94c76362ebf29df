// Answers through the caller's pointers: a null pointer is a value the
// caller did not ask for.
#pragma once

#include <initializer_list>

namespace y4cad_ge {

// Writes `v` through `p` when the caller gave a place for it.
template <class T>
void put(T* p, T v) {
  if (p) *p = v;
}

// p[0], p[1], ... through the pointers, in order.
inline void put_each(const double* p, std::initializer_list<double*> outs) {
  for (double* o : outs) put(o, *p++);
}

}  // namespace y4cad_ge

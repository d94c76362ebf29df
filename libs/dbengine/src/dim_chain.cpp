// Chained drawing of dimension lines: the loaded dimension lines that run
// along one line (or one circle) and continue each other are drawn as runs
// of one dimension line, and the arrows where two of them meet are left
// out when they are the same.
#include <cmath>
#include <vector>

#include "engine.h"

namespace dbeng {

namespace {

constexpr double kTol = 1e-5;

bool same_point(const double a[2], const double b[2]) {
  return std::fabs(a[0] - b[0]) <= kTol && std::fabs(a[1] - b[1]) <= kTol;
}

// Lines that may form one chain with the head: same kind, layer, line
// style and highlight, on the same line or circle.
bool chains_with(const DimSlot& h, const DimSlot& s) {
  if (s.kind != h.kind || s.layer != h.layer || s.pen != h.pen || s.hilite != h.hilite || s.type != h.type)
    return false;
  if (h.kind == 11) return std::fabs(s.dir - h.dir) <= kTol;
  return std::fabs(s.r - h.r) <= kTol && std::fabs(s.cx - h.cx) <= kTol && std::fabs(s.cy - h.cy) <= kTol;
}

// Arrow kinds that look the same from either side: a joint of two of them
// is left out whatever their positions.
bool symmetric_kind(int16_t k) { return k == 2 || k == 9 || k == 11 || k == 12 || k == 13 || k == 15; }

DimArrow exchanged(DimArrow a) {
  a.pos = int16_t(a.pos == 1 ? 2 : 1);
  return a;
}

// A run being collected. Arrows are held as seen along the run's
// direction: a start arrow as stored, an end arrow with its position
// exchanged; `at_end` tells which end of its own line an arrow came from.
struct Run {
  double from[2] = {}, to[2] = {};
  double a0 = 0, a1 = 0;
  DimArrow arrow[2];
  bool at_end[2] = {};
  int n = 0;
  void start(const DimSlot& s) {
    from[0] = s.p[0][0];
    from[1] = s.p[0][1];
    a0 = s.a0;
    n = 0;
  }
  void take(const DimArrow& a, bool end) {
    arrow[n] = a;
    at_end[n] = end;
    ++n;
  }
};

}  // namespace

void Engine::dim_slots_draw(std::vector<DimSlot>& slots) {
  const size_t count = slots.size();
  std::vector<size_t> cand, chain;
  for (;;) {
    size_t head = count;
    for (size_t k = 0; k < count && head == count; ++k)
      if (!slots[k].in_chain) head = k;
    if (head == count) return;

    cand.assign(1, head);
    for (size_t k = 0; k < count; ++k)
      if (k != head && !slots[k].in_chain && chains_with(slots[head], slots[k])) cand.push_back(k);

    // Links where one line ends where another starts; two arcs meeting at
    // both ends are linked across the smaller angular gap.
    const int m = int(cand.size());
    std::vector<int> succ(size_t(m), -1), pred(size_t(m), -1);
    auto link = [&](int a, int b) {
      if (succ[size_t(a)] < 0 && pred[size_t(b)] < 0) {
        succ[size_t(a)] = b;
        pred[size_t(b)] = a;
      }
    };
    for (int q = 0; q < m; ++q) {
      for (int r = q + 1; r < m; ++r) {
        const DimSlot& Q = slots[cand[size_t(q)]];
        const DimSlot& R = slots[cand[size_t(r)]];
        if (same_point(R.p[1], Q.p[0])) {
          const bool arcs = Q.kind == 12 && !Q.straight && !R.straight;
          if (arcs && same_point(R.p[0], Q.p[1]) && !(std::fabs(Q.a1 - R.a0) > std::fabs(Q.a0 - R.a1))) link(q, r);
          else link(r, q);
        } else if (same_point(R.p[0], Q.p[1])) {
          link(q, r);
        }
      }
    }
    int first = -1;
    for (int k = 0; k < m; ++k)
      if (succ[size_t(k)] >= 0 && pred[size_t(k)] < 0) first = k;
    chain.clear();
    for (int k = first; k >= 0 && int(chain.size()) < m; k = succ[size_t(k)]) {
      chain.push_back(cand[size_t(k)]);
      slots[cand[size_t(k)]].marked = true;
    }

    // The chain in runs: a joint whose two arrows are the same is left
    // out; a run holds at most two arrows.
    if (!chain.empty()) {
      const DimSlot& h = slots[chain[0]];
      Run run;
      const DimSlot* prev = nullptr;
      auto draw = [&]() {
        DimArrow none{0, 1, 0}, at_from = none, at_to = none;
        if (run.n == 2) {
          at_from = run.arrow[0];
          at_to = exchanged(run.arrow[1]);
        } else if (run.n == 1 && run.at_end[0]) {
          at_to = exchanged(run.arrow[0]);
        } else if (run.n == 1) {
          at_from = run.arrow[0];
        }
        dim_run_draw(h, run.from, run.to, run.a0, run.a1, at_from, at_to);
      };
      for (size_t idx : chain) {
        const DimSlot& s = slots[idx];
        if (!prev) run.start(s);
        if (s.start.kind != 0) {
          if (run.n == 0 || (run.n == 1 && (!prev || prev->end.kind == 0))) {
            run.take(s.start, false);
          } else {
            const DimArrow& pe = prev->end;
            const bool differ = pe.kind != s.start.kind || std::fabs(pe.size - s.start.size) > kTol;
            if (differ || (pe.pos == s.start.pos && !symmetric_kind(s.start.kind))) {
              draw();
              run.start(s);
              run.take(s.start, false);
            } else {
              --run.n;  // the joint: the previous line's end arrow leaves the run
            }
          }
        }
        if (s.end.kind != 0) {
          if (run.n == 2) {
            draw();
            run.start(s);
          }
          run.take(exchanged(s.end), true);
        }
        run.to[0] = s.p[1][0];
        run.to[1] = s.p[1][1];
        run.a1 = s.a1;
        prev = &s;
      }
      draw();
    }

    // The candidates outside the chain, each alone with its own arrows.
    for (size_t idx : cand) {
      DimSlot& s = slots[idx];
      if (!s.marked) dim_run_draw(s, s.p[0], s.p[1], s.a0, s.a1, s.start, s.end);
      s.marked = true;
      s.in_chain = true;
    }
  }
}

// One run drawn as a dimension line, or an arc dimension, in the line's
// style: placed by the drawing transform, its stored direction given back,
// dimmed or highlighted like the element.
void Engine::dim_run_draw(const DimSlot& s, const double from[2], const double to[2], double a0, double a1,
                          const DimArrow& at_from, const DimArrow& at_to) {
  const bool marked = s.dimmed || s.hilite;
  if (marked) colour_mark();
  const int16_t colour = vo_line_style_raw(s.layer, s.pen, s.type, s.count, s.segs);
  DimArrow a[2] = {at_from, at_to};
  auto arrows = [&](int16_t k[2], int16_t p[2], double z[2]) {
    for (int i = 0; i < 2; ++i) {
      k[i] = a[i].kind;
      p[i] = a[i].pos;
      z[i] = a[i].size;
    }
  };
  int16_t k[2], p[2];
  double z[2];
  if (s.kind == 11 || s.straight) {
    double v[4] = {from[0], from[1], to[0], to[1]};
    if (s.sign < 0) {
      std::swap(v[0], v[2]);
      std::swap(v[1], v[3]);
      std::swap(a[0], a[1]);
    }
    if (vo_trans_mode() != 0) {
      vo_trans_point(v[0], v[1]);
      vo_trans_point(v[2], v[3]);
    }
    arrows(k, p, z);
    vo_dim_line_arrows(v, k, p, z, s.type, colour);
  } else {
    // An arc runs counter-clockwise from a0 to a1 whatever its stored
    // direction; the arrows stay at their ends.
    double cx = s.cx, cy = s.cy, r = s.r;
    const int16_t mode = vo_trans_mode();
    if (mode == 1) {
      vo_trans_point(cx, cy);
      vo_trans_length(r);
      vo_trans_angle(a0);
      vo_trans_angle(a1);
    } else if (mode == 2) {
      vo_view_mode_set(1);
    }
    arrows(k, p, z);
    vo_dim_arc_arrows(cx, cy, r, a0, a1, k, p, z, s.type, colour);
    if (mode == 2) vo_view_mode_set(0);
  }
  if (marked) colour_unmark();
}

}  // namespace dbeng

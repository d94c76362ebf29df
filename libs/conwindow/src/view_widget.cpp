#include "view_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "conwindow/conwindow.h"
#include "y4dbcal/server.h"
#include "y4dbcal/view.h"
#include "y4newosg/y4newosg.h"

namespace conwindow {

bool view_point(const double m[9], double origin_x, double origin_y, double px, double py, double& x, double& y) {
  // px + ox = m0 x + m1 y + m2, py + oy = m3 x + m4 y + m5
  const double det = m[0] * m[4] - m[1] * m[3];
  if (!std::isfinite(det) || det == 0) return false;
  const double u = px + origin_x - m[2], v = py + origin_y - m[5];
  x = (m[4] * u - m[1] * v) / det;
  y = (m[0] * v - m[3] * u) / det;
  return std::isfinite(x) && std::isfinite(y);
}

void zoom_wmatrix(double m[9], double origin_x, double origin_y, double factor, double px, double py) {
  // the drawing point under (px, py) stays there: p' = f (p - P) + P
  const double X = px + origin_x, Y = py + origin_y;
  for (int k : {0, 1, 3, 4}) m[k] *= factor;
  m[2] = factor * (m[2] - X) + X;
  m[5] = factor * (m[5] - Y) + Y;
}

namespace {

constexpr double kZoomStep = 2;
constexpr int kZoomOut = 3, kZoomIn = 6;  // steps below and above the paper whole

}  // namespace

ViewWidget::ViewWidget(std::function<void(double, double, double, bool)> pick, std::function<void()> menu,
                       std::function<void(double, double)> moved, QWidget* parent)
    : QWidget(parent), pick_(std::move(pick)), menu_(std::move(menu)), moved_(std::move(moved)) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumSize(64, 64);
  resize_timer_.setSingleShot(true);
  resize_timer_.setInterval(60);  // one redraw when a drag of the window's edge rests
  connect(&resize_timer_, &QTimer::timeout, this, [this] { take_size(); });
}

QSize ViewWidget::sizeHint() const { return image_.isNull() ? QSize(0, 0) : image_.size(); }

bool ViewWidget::refresh() {
  const int32_t surface = osgw_window_surface(1, 0);
  int32_t w = 0, h = 0;
  if (surface == 0 || !osgw_surface_size(surface, &w, &h) || w <= 0 || h <= 0) return false;
  // A size the widget took before the drawing was shown (the window fitted
  // to the screen at once) is given to the view once it can take it.
  if (isVisible() && !image_.isNull() && (w != width() || h != height()) && !resize_timer_.isActive())
    resize_timer_.start();
  std::vector<uint32_t> now(size_t(w) * size_t(h));
  if (!osgw_surface_get_argb(surface, 0, 0, w, h, now.data(), w)) return false;
  if (now == pixels_ && image_.width() == w && image_.height() == h) return true;
  pixels_.swap(now);
  const bool first = image_.isNull();
  image_ = QImage(reinterpret_cast<const uchar*>(pixels_.data()), w, h, w * 4, QImage::Format_ARGB32).copy();
  if (first) updateGeometry();
  update();
  return true;
}

void ViewWidget::fit() {
  zoom_steps_ = 0;
  fitted_ = true;
  offset_ = {0, 0};
  y4dbcal::fit_host_view();
  refresh();
}

void ViewWidget::follow_pointer(bool on) {
  following_ = on;
  last_move_ = {-1, -1};
  setMouseTracking(on);
}

void ViewWidget::take_size() {
  if (image_.isNull() || (width() == image_.width() && height() == image_.height())) return;
  if (!y4dbcal::resize_host_view(width(), height())) return;
  if (fitted_) y4dbcal::fit_host_view();  // the paper whole grows with the view
  refresh();
}

void ViewWidget::resizeEvent(QResizeEvent*) { resize_timer_.start(); }

void ViewWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(128, 128, 128));
  if (image_.isNull()) return;
  p.drawImage(offset_, image_);
}

bool ViewWidget::drawing_point(QPointF at, double& x, double& y, double& scale) const {
  DBCAL_VO_WMATRIX rec{};
  if (image_.isNull() || !y4dbcal::host_wmatrix(rec)) return false;
  // the centre of the screen pixel, on the surface
  const QPoint px = at.toPoint();
  const double sx = px.x() + 0.5 - offset_.x(), sy = px.y() + 0.5 - offset_.y();
  double m[9];
  std::memcpy(m, reinterpret_cast<const char*>(&rec) + offsetof(DBCAL_VO_WMATRIX, m), sizeof m);
  if (!view_point(m, rec.part[0], rec.part[1], sx, sy, x, y)) return false;
  scale = std::sqrt(std::fabs(m[0] * m[4] - m[1] * m[3]));
  return scale > 0;
}

void ViewWidget::wheelEvent(QWheelEvent* e) {
  const int steps = std::clamp(zoom_steps_ + e->angleDelta().y() / 120, -kZoomOut, kZoomIn) - zoom_steps_;
  DBCAL_VO_WMATRIX rec{};
  if (steps == 0 || panning_ || !y4dbcal::host_wmatrix(rec)) return;
  const QPointF at = e->position();
  double m[9];
  char* at_m = reinterpret_cast<char*>(&rec) + offsetof(DBCAL_VO_WMATRIX, m);
  std::memcpy(m, at_m, sizeof m);
  // about the centre of the pixel under the pointer
  zoom_wmatrix(m, rec.part[0], rec.part[1], std::pow(kZoomStep, steps), std::floor(at.x()) + 0.5,
               std::floor(at.y()) + 0.5);
  std::memcpy(at_m, m, sizeof m);
  if (!y4dbcal::show_host_view(rec)) return;
  zoom_steps_ += steps;
  fitted_ = false;
  refresh();
}

void ViewWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton) {
    panning_ = true;
    pan_from_ = e->position();
    return;
  }
  if (e->button() == Qt::RightButton) {
    menu_();
    return;
  }
  double x = 0, y = 0, scale = 0;
  if (e->button() != Qt::LeftButton || panning_ || !drawing_point(e->position(), x, y, scale)) return;
  pick_(x, y, kAperture / scale, e->modifiers() & Qt::ShiftModifier);
}

void ViewWidget::mouseMoveEvent(QMouseEvent* e) {
  if (panning_) {  // the picture follows the pointer until the button is let go
    offset_ += e->position() - pan_from_;
    pan_from_ = e->position();
    update();
    return;
  }
  double x = 0, y = 0, scale = 0;
  const QPoint at = e->position().toPoint();
  if (!following_ || at == last_move_ || !drawing_point(e->position(), x, y, scale)) return;
  last_move_ = at;
  moved_(x, y);
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::MiddleButton || !panning_) return;
  panning_ = false;
  DBCAL_VO_WMATRIX rec{};
  const QPointF by = offset_;
  offset_ = {0, 0};
  if ((by.x() != 0 || by.y() != 0) && y4dbcal::host_wmatrix(rec)) {
    rec.m[2] += std::round(by.x());
    rec.m[5] += std::round(by.y());
    if (y4dbcal::show_host_view(rec)) fitted_ = false;
  }
  refresh();
  update();
}

}  // namespace conwindow

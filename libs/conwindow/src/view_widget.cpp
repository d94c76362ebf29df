#include "view_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <cstring>

#include "conwindow/conwindow.h"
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

namespace {

constexpr double kZoomStep = 2, kZoomMin = 0.125, kZoomMax = 64;

}  // namespace

ViewWidget::ViewWidget(std::function<void(double, double, double, bool)> pick, std::function<void()> menu, QWidget* parent)
    : QWidget(parent), pick_(std::move(pick)), menu_(std::move(menu)) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
}

QSize ViewWidget::sizeHint() const { return image_.isNull() ? QSize(0, 0) : image_.size(); }

bool ViewWidget::refresh() {
  const int32_t surface = osgw_window_surface(1, 0);
  int32_t w = 0, h = 0;
  if (surface == 0 || !osgw_surface_size(surface, &w, &h) || w <= 0 || h <= 0) return false;
  std::vector<uint32_t> now(size_t(w) * size_t(h));
  if (!osgw_surface_get_argb(surface, 0, 0, w, h, now.data(), w)) return false;
  if (now == pixels_ && image_.width() == w) return true;
  pixels_.swap(now);
  const bool first = image_.isNull() || image_.width() != w || image_.height() != h;
  image_ = QImage(reinterpret_cast<const uchar*>(pixels_.data()), w, h, w * 4, QImage::Format_ARGB32).copy();
  if (first) {
    setFixedSize(w, h);
    updateGeometry();
  }
  update();
  return true;
}

void ViewWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(128, 128, 128));
  if (image_.isNull()) return;
  p.translate(offset_);
  p.scale(zoom_, zoom_);
  p.drawImage(0, 0, image_);
}

void ViewWidget::wheelEvent(QWheelEvent* e) {
  const int steps = e->angleDelta().y() / 120;
  if (steps == 0) return;
  const double z = std::clamp(zoom_ * std::pow(kZoomStep, steps), kZoomMin, kZoomMax);
  // the surface point under the cursor stays under it
  const QPointF at = e->position();
  offset_ = at - (at - offset_) * (z / zoom_);
  zoom_ = z;
  update();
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
  if (e->button() != Qt::LeftButton || image_.isNull()) return;
  DBCAL_VO_WMATRIX rec{};
  if (!y4dbcal::host_wmatrix(rec)) return;
  double m[9], part[5];
  std::memcpy(m, reinterpret_cast<const char*>(&rec) + 77, sizeof m);
  std::memcpy(part, reinterpret_cast<const char*>(&rec) + 4, sizeof part);
  // the centre of the screen pixel clicked, on the surface
  const QPoint at = e->position().toPoint();
  const double sx = (at.x() + 0.5 - offset_.x()) / zoom_, sy = (at.y() + 0.5 - offset_.y()) / zoom_;
  double x = 0, y = 0;
  if (!view_point(m, part[0], part[1], sx, sy, x, y)) return;
  // screen pixels a drawing unit: the matrix's scale times the zoom
  const double scale = std::sqrt(std::fabs(m[0] * m[4] - m[1] * m[3])) * zoom_;
  pick_(x, y, kAperture / scale, e->modifiers() & Qt::ShiftModifier);
}

void ViewWidget::mouseMoveEvent(QMouseEvent* e) {
  if (!panning_) return;
  offset_ += e->position() - pan_from_;
  pan_from_ = e->position();
  update();
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::MiddleButton) panning_ = false;
}

}  // namespace conwindow

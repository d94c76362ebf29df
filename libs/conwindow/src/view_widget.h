// The host's view in its window: the surface of window 1 of the graphics
// library's window side, copied whenever it changed, zoomed by the wheel
// and panned by the middle button on the screen alone (the task's view is
// not touched); a left click is a pick at the drawing point under it.
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <vector>

namespace conwindow {

class ViewWidget : public QWidget {
  Q_OBJECT
 public:
  // `pick` gets the drawing point, the pick radius (kAperture screen pixels
  // in drawing units) and whether shift was held; `menu` is the right
  // button.
  static constexpr double kAperture = 4;
  ViewWidget(std::function<void(double, double, double, bool)> pick, std::function<void()> menu,
             QWidget* parent = nullptr);
  // Copies the surface when it changed; false while there is no view.
  bool refresh();
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  std::function<void(double, double, double, bool)> pick_;
  std::function<void()> menu_;
  std::vector<uint32_t> pixels_;
  QImage image_;
  double zoom_ = 1;      // screen pixels a surface pixel
  QPointF offset_{0, 0};  // where the surface's origin is on the screen
  bool panning_ = false;
  QPointF pan_from_;
};

}  // namespace conwindow

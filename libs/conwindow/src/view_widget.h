// The host's view in its window: the surface of window 1 of the graphics
// library's window side, copied whenever it changed. The wheel zooms about
// the pointer, the middle button pans and the fit button (or Ctrl+Home)
// shows the paper whole: each has the drawing-database server draw the
// view anew at the new window matrix, so lines stay one pen wide and texts
// sharp. The view takes the widget's size (the surface made that size and
// drawn again). A left click is a pick at the drawing point under it; while
// the task asks for the pointer's moves (a rubber band or a drag) each move
// goes to it as the drawing point under the pointer.
#pragma once

#include <QImage>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

namespace conwindow {

class ViewWidget : public QWidget {
  Q_OBJECT
 public:
  // `pick` gets the drawing point, the pick radius (kAperture screen pixels
  // in drawing units) and whether shift was held; `menu` is the right
  // button; `moved` the drawing point under the moving pointer.
  static constexpr double kAperture = 4;
  ViewWidget(std::function<void(double, double, double, bool)> pick, std::function<void()> menu,
             std::function<void(double, double)> moved, QWidget* parent = nullptr);
  // Copies the surface when it changed; false while there is no view.
  bool refresh();
  // The paper whole in the view, drawn anew.
  void fit();
  // Whether the pointer's moves go to the task.
  void follow_pointer(bool on);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // The drawing point under widget pixel `at` and the screen pixels a
  // drawing unit; false while the view has no matrix.
  bool drawing_point(QPointF at, double& x, double& y, double& scale) const;
  void take_size();

  std::function<void(double, double, double, bool)> pick_;
  std::function<void()> menu_;
  std::function<void(double, double)> moved_;
  std::vector<uint32_t> pixels_;
  QImage image_;
  int zoom_steps_ = 0;    // wheel steps from the paper whole
  bool fitted_ = true;    // the paper whole, as the server first showed it
  QPointF offset_{0, 0};  // a pan under way: where the surface's origin is shown
  bool panning_ = false, following_ = false;
  QPointF pan_from_;
  QPoint last_move_{-1, -1};
  QTimer resize_timer_;
};

}  // namespace conwindow

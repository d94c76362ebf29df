// The document window of the form editor in Qt: two rulers, a scroll
// area with the paper and its shadow, the in-place cell editor and its
// pop-up, over a DocumentController and its Interaction. The page is
// drawn by the sheet graphics into a raster backing image; the selection
// marks and rubber bands are drawn over it in not-XOR, as on the
// original device. The paper widget turns Qt's mouse events into the
// order the interaction relies on: the click after the button went up
// and before the release, and on a double click the double click before
// a second press, which is swallowed.
#pragma once

#include <QImage>
#include <QLineEdit>
#include <QWidget>
#include <memory>

#include "shteditr_core/clip_port.h"
#include "shteditr_core/document_controller.h"
#include "shteditr_core/interaction.h"

class QScrollArea;

namespace shtgfx {
class Port;
}

namespace shtedqt {

class BoxWidget;
class PaperWidget;
class RulerWidget;
class CellLineEdit;

// Message boxes and the beep of the windows.
class QtUi : public shted::UiPort {
 public:
  explicit QtUi(QWidget* owner) : owner_(owner) {}
  void beep() override;
  shted::Answer message_box(const std::string& text, shted::BoxKind kind, shted::Buttons buttons) override;

 private:
  QWidget* owner_;
};

class DocumentWindow : public QWidget, public shted::WindowPort {
  Q_OBJECT
 public:
  explicit DocumentWindow(QWidget* parent = nullptr, shted::Clock* clock = nullptr);
  ~DocumentWindow() override;

  // Opens a document (suite path): false after the library's message.
  bool Open(const std::string& path, const std::string& caption);
  shted::DocumentController& controller() { return *c_; }
  shted::Interaction& interaction() { return *in_; }
  PaperWidget* paper() { return paper_; }
  QLineEdit* cellEditor();
  // The backing image of the page as drawn now.
  const QImage& pageImage() const;

  // WindowPort
  void ViewportSize(int32_t& w, int32_t& h) override;
  void ScrollPos(int32_t& x, int32_t& y) override;
  void ScrollTo(int32_t x, int32_t y) override;
  void LayoutChanged() override;
  void PageChanged() override;
  void MarksChanged() override;
  void SetTitle(const std::string& title) override;
  void SetStatus(int32_t panel, const std::string& text) override;
  void SetCursor(int32_t cursor) override;
  void SetHint(const std::string& hint) override;
  void ShowRulers(bool on) override;
  void ShowEditor(int32_t left, int32_t top, int32_t width, int32_t height, const std::string& text,
                  const std::string& face, int32_t size_pt) override;
  void HideEditor() override;
  bool PopupEdit(std::string& text, bool& modified) override;
  bool RunPageEdit(shted::PageEditModel& m) override;
  bool RunPageSet(shted::PageSetModel& m) override;
  bool RunPaper(shted::PaperModel& m) override;
  bool RunHeaderFooter(shted::HeaderFooterModel& m) override;
  bool RunTextFormat(shted::TextFormatModel& m, CdaDoc* doc) override;
  bool RunColourPick(shted::ColourPickModel& m) override;
  bool RunTextInput(shted::TextInputModel& m) override;
  bool RunChartMake(shted::ChartMakeModel& m) override;
  bool RunLength(shted::LengthModel& m) override;

  std::string status[5];

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void place();
  std::unique_ptr<shted::SystemClock> own_clock_;
  std::unique_ptr<QtUi> ui_;
  std::unique_ptr<shted::WorkspaceClipboard> clip_;
  std::unique_ptr<shted::DocumentController> c_;
  std::unique_ptr<shted::Interaction> in_;
  RulerWidget *hruler_, *vruler_;
  QScrollArea* scroll_;
  BoxWidget* host_;  // the scroll area's contents, with the shadow
  PaperWidget* paper_;
  CellLineEdit* editor_;
};

}  // namespace shtedqt

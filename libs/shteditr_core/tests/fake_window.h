// A document window without a toolkit for the controller's and the
// interaction's tests: a recording UiPort with scripted answers, a clock
// the test sets, and a window whose dialogs run scripted handlers.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "shteditr_core/document_controller.h"
#include "shteditr_core/interaction.h"
#include "y4cdocio/y4cdocio.h"
#include "y4shtgfx/units.h"

namespace shtedtest {

struct RecordingUi : shted::UiPort {
  std::vector<std::string> log;  // "beep", "box <text>"
  std::deque<shted::Answer> answers;
  void beep() override { log.push_back("beep"); }
  shted::Answer message_box(const std::string& text, shted::BoxKind, shted::Buttons b) override {
    log.push_back("box " + text);
    if (!answers.empty()) {
      shted::Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    return b == shted::Buttons::kOk ? shted::Answer::kOk : shted::Answer::kYes;
  }
  // The message boxes shown, without the beeps.
  std::vector<std::string> boxes() const {
    std::vector<std::string> out;
    for (auto& l : log)
      if (l != "beep") out.push_back(l);
    return out;
  }
  int beeps() const {
    int n = 0;
    for (auto& l : log) n += l == "beep";
    return n;
  }
};

struct FakeClock : shted::Clock {
  int64_t now = 1000;
  int64_t NowMs() override { return now; }
};

struct FakeWindow : shted::WindowPort {
  int32_t box_w = 800, box_h = 600, scroll_x = 0, scroll_y = 0;
  std::string title;
  std::string status[5];
  int32_t cursor = 0;
  std::string editor_text;
  bool editor_shown = false;
  std::vector<std::string> dialogs;  // the dialogs run, in order

  std::function<bool(shted::ChartMakeModel&)> chart = [](shted::ChartMakeModel&) { return true; };
  std::function<bool(shted::TextInputModel&)> text = [](shted::TextInputModel& m) {
    m.Text = "TEXT";
    return true;
  };
  std::function<bool(shted::PageEditModel&)> page_edit = [](shted::PageEditModel&) { return true; };
  std::function<bool(std::string&, bool&)> popup = [](std::string&, bool&) { return false; };

  void ViewportSize(int32_t& w, int32_t& h) override { w = box_w, h = box_h; }
  void ScrollPos(int32_t& x, int32_t& y) override { x = scroll_x, y = scroll_y; }
  void ScrollTo(int32_t x, int32_t y) override { scroll_x = x, scroll_y = y; }
  void SetTitle(const std::string& t) override { title = t; }
  void SetStatus(int32_t panel, const std::string& t) override {
    if (panel >= 0 && panel < 5) status[panel] = t;
  }
  void SetCursor(int32_t c) override { cursor = c; }
  void ShowEditor(int32_t, int32_t, int32_t, int32_t, const std::string& t, const std::string&, int32_t) override {
    editor_text = t;
    editor_shown = true;
  }
  void HideEditor() override { editor_shown = false; }
  bool PopupEdit(std::string& t, bool& modified) override {
    dialogs.push_back("popup");
    return popup(t, modified);
  }
  bool RunPageEdit(shted::PageEditModel& m) override {
    dialogs.push_back("page edit");
    return page_edit(m);
  }
  bool RunPageSet(shted::PageSetModel&) override { return dialogs.push_back("page set"), false; }
  bool RunPaper(shted::PaperModel&) override { return dialogs.push_back("paper"), false; }
  bool RunHeaderFooter(shted::HeaderFooterModel&) override { return dialogs.push_back("header footer"), false; }
  bool RunTextFormat(shted::TextFormatModel&, CdaDoc*) override { return dialogs.push_back("format"), false; }
  bool RunColourPick(shted::ColourPickModel&) override { return dialogs.push_back("colour"), false; }
  bool RunTextInput(shted::TextInputModel& m) override {
    dialogs.push_back("text");
    return text(m);
  }
  bool RunChartMake(shted::ChartMakeModel& m) override {
    dialogs.push_back("chart");
    return chart(m);
  }
  bool RunLength(shted::LengthModel&) override { return dialogs.push_back("length"), false; }
};

// A controller with its fakes on a document of one A4 page (margins 10 mm).
struct Window {
  RecordingUi ui;
  FakeClock clock;
  FakeWindow win;
  shted::DocumentController c{win, ui, clock};
  shted::Interaction in{c};

  void attach(const CdaDoc& doc, const std::string& file = "") {
    CdaUndoControlStart(const_cast<CdaDoc*>(&doc));
    c.AttachDocument(doc, file);
    c.SetCaption("DOC");
    c.LayoutView();
  }
  // Dots of a point given in 0.1 mm from the paper's printable origin.
  shted::SheetPoint dots(int32_t x, int32_t y) const {
    shted::SheetPoint o = c.PaperOrigin(), d;
    pzTomz(c.Zoom, x + o.x, y + o.y, &d.x, &d.y);
    return d;
  }
  void press(shted::SheetPoint p) { in.MouseDown(p.x, p.y, {}); }
  void move(shted::SheetPoint p) { in.MouseMove(p.x, p.y, {}); }
  // A release after `ms` milliseconds since the press: the click first,
  // then the release, as the window delivers them.
  void release(shted::SheetPoint p, int64_t ms) {
    clock.now += ms;
    in.Click();
    in.MouseUp(p.x, p.y, {});
  }
};

}  // namespace shtedtest

// Character format, colour palette, text input, chart creation and the
// length dialogs.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "shteditr_qt/dialogs.h"
#include "shteditr_qt/number_edit.h"
#include "y4cdocio/y4cdocio.h"

namespace shtedqt {

namespace {

// The packed colour keeps red in the low byte, green in the next and blue in the third, so
// 0x0000FF is pure red and 0xFF0000 pure blue. The top byte is ignored.
QColor colour_of(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Entries are appended in list order, so a row number in the box equals the index in the list. The
// dialogs rely on this when they pass model indices to setCurrentIndex and read them back.
void fill(QComboBox* box, const std::vector<std::string>& list) {
  for (const auto& s : list) box->addItem(to_qt(s));
}

void fill(QListWidget* box, const std::vector<std::string>& list) {
  for (const auto& s : list) box->addItem(to_qt(s));
}

NumberEdit* mm_edit(const char* name, double max, double step) {
  return NumberEdit::real(name, 0, max, 1, step, shted::BothMode);
}

// The colour goes in as the #rrggbb text from QColor::name(), so 0x0000FF becomes "#ff0000". A new
// style sheet replaces the previous one, so repeated calls do not pile up.
void swatch(QPushButton* b, uint32_t c) {
  b->setStyleSheet(QStringLiteral("background-color: %1").arg(colour_of(c).name()));
}

}  // namespace

// ---------------------------------------------------------------- format

TextFormatDialog::TextFormatDialog(shted::TextFormatModel& m, CdaDoc* doc, QWidget* parent)
    : ModalDialog(parent), m_(m), doc_(doc) {
  // The widgets are built first and then loaded from the model. From there on edits live in the
  // widgets and in colour_value_ until take() copies them back.
  setWindowTitle(QStringLiteral("文字書式"));
  tabs_ = new QTabWidget;
  auto* font_page = new QWidget;
  auto* f = new QFormLayout(font_page);
  face_ = new QComboBox;
  face_->setObjectName(QStringLiteral("FontNameCombo"));
  fill(face_, m.Faces);
  f->addRow(QStringLiteral("フォント"), face_);
  bold_ = new QCheckBox(QStringLiteral("太字"));
  italic_ = new QCheckBox(QStringLiteral("斜体"));
  underline_ = new QCheckBox(QStringLiteral("下線"));
  auto* styles = new QHBoxLayout;
  styles->addWidget(bold_);
  styles->addWidget(italic_);
  styles->addWidget(underline_);
  f->addRow(QStringLiteral("スタイル"), styles);
  size_ = new QComboBox;
  size_->setObjectName(QStringLiteral("FontSizeCombo"));
  fill(size_, shted::TextFormatModel::SizeList());
  f->addRow(QStringLiteral("サイズ"), size_);
  colour_ = new QPushButton;
  colour_->setObjectName(QStringLiteral("ColorButton"));
  colour_->setFixedSize(40, 20);
  connect(colour_, &QPushButton::clicked, this, &TextFormatDialog::pick_colour);
  f->addRow(QStringLiteral("色"), colour_);
  way_ = new QComboBox;
  way_->setObjectName(QStringLiteral("FontWayCombo"));
  fill(way_, shted::TextFormatModel::DirectionList());
  f->addRow(QStringLiteral("方向"), way_);
  space_ = new QComboBox;
  space_->setObjectName(QStringLiteral("FontSpaceCombo"));
  fill(space_, shted::TextFormatModel::SpacingList());
  f->addRow(QStringLiteral("文字間隔"), space_);
  tabs_->addTab(font_page, QStringLiteral("フォント"));

  auto* layout_page = new QWidget;
  auto* g = new QGridLayout(layout_page);
  // Going by its contents this list is the horizontal alignment, and talist_ below is the vertical
  // one. take() pairs them with HAlign and VAlign in the same way.
  ylist_ = new QListWidget;
  ylist_->setObjectName(QStringLiteral("YList"));
  fill(ylist_, shted::TextFormatModel::HAlignList());
  talist_ = new QListWidget;
  talist_->setObjectName(QStringLiteral("TaList"));
  fill(talist_, shted::TextFormatModel::VAlignList());
  g->addWidget(new QLabel(QStringLiteral("横位置")), 0, 0);
  g->addWidget(ylist_, 1, 0);
  g->addWidget(new QLabel(QStringLiteral("縦位置")), 0, 1);
  g->addWidget(talist_, 1, 1);
  wrap_ = new QCheckBox(QStringLiteral("セル幅で折り返して表示"));
  g->addWidget(wrap_, 2, 0, 1, 2);
  auto* margins = new QGroupBox(QStringLiteral("余白 (mm)"));
  auto* mf = new QFormLayout(margins);
  left_ = mm_edit("Hidariran", 50, 0.1);
  right_ = mm_edit("Migiran", 50, 0.1);
  top_ = mm_edit("Ueran", 50, 0.1);
  bottom_ = mm_edit("Sitaran", 50, 0.1);
  mf->addRow(QStringLiteral("左"), left_);
  mf->addRow(QStringLiteral("右"), right_);
  mf->addRow(QStringLiteral("上"), top_);
  mf->addRow(QStringLiteral("下"), bottom_);
  g->addWidget(margins, 3, 0, 1, 2);
  tabs_->addTab(layout_page, QStringLiteral("配置"));

  auto* v = new QVBoxLayout(this);
  v->addWidget(tabs_);
  v->addWidget(buttons());

  // The lists must be filled before this point, because an index can only be selected once its
  // entry exists. An index of -1 leaves a combo with nothing selected, and take() then reads -1
  // back.
  face_->setCurrentIndex(m.FaceIndex);
  bold_->setChecked(m.Bold);
  italic_->setChecked(m.Italic);
  underline_->setChecked(m.Underline);
  size_->setCurrentIndex(m.SizeIndex);
  // The button cannot hold a colour value itself, so colour_value_ is the working copy and the
  // swatch only displays it. Change both together.
  colour_value_ = m.Colour;
  swatch(colour_, colour_value_);
  way_->setCurrentIndex(m.Direction);
  space_->setCurrentIndex(m.SpacingIndex);
  ylist_->setCurrentRow(m.HAlign);
  talist_->setCurrentRow(m.VAlign);
  wrap_->setChecked(m.Wrap);
  left_->setValue(m.Left);
  right_->setValue(m.Right);
  top_->setValue(m.Top);
  bottom_->setValue(m.Bottom);
  enterMoves(left_, right_);
  enterMoves(right_, top_);
  enterMoves(top_, bottom_);
  enterMoves(bottom_, ok_);
  tabs_->setCurrentIndex(0);
  ok_->setFocus();
}

void TextFormatDialog::pick_colour() {
  // The palette works on a temporary model, so the format model is not touched here. The
  // document's table is used only when there is a document and the call returns 0; otherwise pm
  // keeps the palette it was constructed with. Preselect comes after LoadTable so that it runs
  // against the final palette.
  shted::ColourPickModel pm;
  uint32_t table[16];
  if (doc_ && CdaGetDocCColor(doc_, table) == 0) pm.LoadTable(table);
  pm.Preselect(colour_value_);
  ColourPickDialog d(pm, this);
  // The palette opens 25 pixels below the button. With the fixed height of 20 that is y = 45 in
  // button coordinates, which is then mapped to the screen.
  QPoint at = colour_->mapToGlobal(QPoint(0, colour_->height() + 25));
  d.move(at);
  if (d.exec() == QDialog::Accepted) {
    colour_value_ = pm.SelectedColour();
    swatch(colour_, colour_value_);
  }
}

// Nothing is checked here, so no refusal is added and the result is always true.
bool TextFormatDialog::take(std::vector<shted::Refusal>&) {
  m_.FaceIndex = face_->currentIndex();
  m_.Bold = bold_->isChecked();
  m_.Italic = italic_->isChecked();
  m_.Underline = underline_->isChecked();
  m_.SizeIndex = size_->currentIndex();
  m_.Colour = colour_value_;
  m_.Direction = way_->currentIndex();
  m_.SpacingIndex = space_->currentIndex();
  m_.HAlign = ylist_->currentRow();
  m_.VAlign = talist_->currentRow();
  m_.Wrap = wrap_->isChecked();
  m_.Left = left_->value();
  m_.Right = right_->value();
  m_.Top = top_->value();
  m_.Bottom = bottom_->value();
  return true;
}

// ---------------------------------------------------------------- colour

ColourPickDialog::ColourPickDialog(shted::ColourPickModel& m, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_(m) {
  // The dialog has no buttons: a double click on a square accepts it and closing the window
  // rejects it. A single click changes the caller's model at once, so the caller should read the
  // selection only after Accepted.
  setWindowTitle(QStringLiteral("カラー設定"));
  // Both sides come to 4 * 36 + 2 = 146 pixels.
  setFixedSize(4 * 36 + 2, 4 * 36 + 2);
}

// Hit testing takes its rectangles from SquareRect, just as paintEvent does, so what is clicked
// matches what is drawn. A point outside all 16 squares gives -1, which the mouse handlers ignore.
int ColourPickDialog::square_at(QPoint p) const {
  for (int i = 0; i < 16; ++i) {
    int32_t l, t, s;
    shted::ColourPickModel::SquareRect(i, l, t, s);
    if (QRect(l, t, s, s).contains(p)) return i;
  }
  return -1;
}

void ColourPickDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  for (int i = 0; i < 16; ++i) {
    int32_t l, t, s;
    shted::ColourPickModel::SquareRect(i, l, t, s);
    // Light top and left edges with dark bottom and right edges make the square look raised. The
    // last pixel of a side of length s is at l + s - 1.
    p.setPen(Qt::white);
    p.drawLine(l, t, l + s - 1, t);
    p.drawLine(l, t, l, t + s - 1);
    p.setPen(Qt::darkGray);
    p.drawLine(l + s - 1, t, l + s - 1, t + s - 1);
    p.drawLine(l, t + s - 1, l + s - 1, t + s - 1);
    p.fillRect(l + 2, t + 2, 31, 31, colour_of(m_.Palette[i]));
    if (i == m_.Selected) {
      // drawRect covers one pixel more than the width it is given, so s - 1 reaches exactly the
      // square's outer edge. The second rectangle lies one pixel further in, making the dotted
      // mark two pixels thick.
      QPen focus(Qt::black, 1, Qt::DotLine);
      p.setPen(focus);
      p.drawRect(l, t, s - 1, s - 1);
      p.drawRect(l + 1, t + 1, s - 3, s - 3);
    }
  }
}

void ColourPickDialog::mousePressEvent(QMouseEvent* e) {
  int i = square_at(e->position().toPoint());
  if (i >= 0) {
    m_.Click(i);
    update();
  }
}

void ColourPickDialog::mouseDoubleClickEvent(QMouseEvent* e) {
  // Qt delivers an ordinary press before the double click, so mousePressEvent has already made the
  // selection and only accept() is left to do.
  if (square_at(e->position().toPoint()) >= 0) accept();
}

// ------------------------------------------------------------ text input

TextInputDialog::TextInputDialog(shted::TextInputModel& m, QWidget* parent) : ModalDialog(parent), m_(m) {
  setWindowTitle(QStringLiteral("テキスト入力"));
  title_ = new QRadioButton(QStringLiteral("タイトル"));
  other_ = new QRadioButton(QStringLiteral("その他"));
  edit_ = new QLineEdit;
  edit_->setObjectName(QStringLiteral("Edit"));
  edit_->setMinimumWidth(280);
  auto* v = new QVBoxLayout(this);
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(title_);
  kinds->addWidget(other_);
  kinds->addStretch();
  v->addLayout(kinds);
  v->addWidget(edit_);
  v->addWidget(buttons());
  (m.TitleKind ? title_ : other_)->setChecked(true);
  // Connected after the initial setChecked, so that call does not trigger the slot; kind_changed()
  // is run once by hand below instead. One button is enough to watch, because the two exclude each
  // other and toggled fires both when title_ is set and when it is cleared.
  connect(title_, &QRadioButton::toggled, this, &TextInputDialog::kind_changed);
  connect(edit_, &QLineEdit::returnPressed, ok_, &QPushButton::click);
  kind_changed();
}

void TextInputDialog::kind_changed() {
  // The single edit box serves both kinds: it shows the title disabled, or the free text enabled
  // and selected for overtyping. Each switch refills it from the model, and typed text reaches
  // m_.Text only in take().
  bool title = title_->isChecked();
  if (!title) m_.TitleKind = false;
  edit_->setEnabled(!title);
  edit_->setText(to_qt(title ? m_.Title : m_.Text));
  if (title) {
    ok_->setFocus();
  } else {
    edit_->setFocus();
    edit_->selectAll();
  }
}

bool TextInputDialog::take(std::vector<shted::Refusal>& r) {
  m_.TitleKind = title_->isChecked();
  // For the title kind the box contains m_.Title, so copying it would overwrite the separate free
  // text.
  if (!m_.TitleKind) m_.Text = from_qt(edit_->text());
  shted::Refusal one;
  if (m_.ValidateOk(one)) return true;
  r.push_back(one);
  return false;
}

// ---------------------------------------------------------- chart creation

ChartMakeDialog::ChartMakeDialog(shted::ChartMakeModel& m, QWidget* parent) : ModalDialog(parent), m_(m) {
  setWindowTitle(QStringLiteral("表設定"));
  // Both counts start at 1, and the upper limits come from the model.
  rows_ = NumberEdit::integer("Gyouran", 1, m.MaxRows, shted::BothMode);
  cols_ = NumberEdit::integer("Returan", 1, m.MaxColumns, shted::BothMode);
  rows_->setValue(m.Rows);
  cols_->setValue(m.Columns);
  auto* f = new QFormLayout;
  f->addRow(QStringLiteral("行数"), rows_);
  f->addRow(QStringLiteral("列数"), cols_);
  auto* v = new QVBoxLayout(this);
  v->addLayout(f);
  v->addWidget(buttons());
  enterMoves(rows_, cols_);
  ok_->setFocus();
}

bool ChartMakeDialog::take(std::vector<shted::Refusal>& r) {
  // The numbers are stored before the check because ValidateOk judges the model, not the boxes.
  // After a refusal the model therefore still holds the refused numbers.
  m_.Rows = static_cast<int32_t>(rows_->value());
  m_.Columns = static_cast<int32_t>(cols_->value());
  shted::Refusal one;
  if (m_.ValidateOk(one)) return true;
  r.push_back(one);
  return false;
}

// ---------------------------------------------------- lengths with a unit

LengthDialog::LengthDialog(shted::LengthModel& m, QWidget* parent) : ModalDialog(parent), m_(m) {
  setWindowTitle(to_qt(m.Caption()));
  auto* group = new QGroupBox(to_qt(m.GroupTitle()));
  auto* g = new QGridLayout(group);
  // The order fixes the unit numbers: 0 is millimetres, 1 inches and 2 points. The same number is
  // the button id, the index into units_ and the value of m_.Unit.
  const char* names[] = {"単位ミリ", "単位インチ", "単位ポイント"};
  auto* units = new QButtonGroup(this);
  for (int i = 0; i < 3; ++i) {
    units_[i] = new QRadioButton(QString::fromUtf8(names[i]));
    units->addButton(units_[i], i);
    g->addWidget(units_[i], 0, i);
  }
  edit_ = NumberEdit::real("Edit", m.MinShown, m.MaxShown, 1, 0.5, shted::NoneMode);  // checked on OK
  unit_ = new QLabel;
  g->addWidget(edit_, 1, 0, 1, 2);
  g->addWidget(unit_, 1, 2);
  auto* v = new QVBoxLayout(this);
  v->addWidget(group);
  v->addWidget(buttons());
  // idClicked fires for user clicks but not for setChecked, so show_model() can set the button
  // without calling unit_clicked() again.
  connect(units, &QButtonGroup::idClicked, this, &LengthDialog::unit_clicked);
  enterMoves(edit_, ok_);
  show_model();
  ok_->setFocus();
}

void LengthDialog::show_model() {
  // m_.Unit must be 0, 1 or 2, as it indexes units_ directly.
  units_[m_.Unit]->setChecked(true);
  // Limits and value both depend on the unit. The range goes in first, so the box already has the
  // new limits when the number arrives.
  edit_->setRange(m_.MinShown, m_.MaxShown);
  edit_->setValue(m_.Shown);
  unit_->setText(to_qt(shted::LengthModel::UnitLabel(m_.Unit)));
}

void LengthDialog::unit_clicked(int unit) {
  // The typed number is saved while the model is still on the old unit. Without this, SetUnit
  // would work from an earlier number and show_model() would replace what the user typed.
  m_.Shown = edit_->value();
  m_.SetUnit(unit);
  show_model();
  if (m_.kind == shted::LengthModel::kGridPitch) edit_->setFocus();
}

bool LengthDialog::take(std::vector<shted::Refusal>& r) {
  // Only the number is read here, since unit_clicked() has kept m_.Unit up to date.
  m_.Shown = edit_->value();
  shted::Refusal one;
  if (m_.ValidateOk(one)) return true;
  r.push_back(one);
  return false;
}

}  // namespace shtedqt

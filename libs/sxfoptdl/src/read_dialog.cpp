// "SXF読み込み設定": the read-settings dialog over SXFIMPRT.INI.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "browsefolder/browsefolder.h"
#include "browsefolder/folder_browser.h"
#include "sxfoptdl/dialogs.h"

namespace sxfoptdl {

namespace {

// Sets the object name and returns the widget with its own type, so that it can be created, named
// and stored in one expression.
template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

}  // namespace

// Builds the three pages, shows the model's values and only then connects the signals, so that
// filling the controls does not run the handlers. The model is held by reference and must outlive
// the dialog. Widgets created without a parent get one from the layout or tab they are put into,
// and are deleted with it.
ReadSettingsDialog::ReadSettingsDialog(ReadSettingsModel& model, QWidget* parent)
    : SettingsDialog(parent), m_(model) {
  setWindowTitle(QStringLiteral("SXF読み込み設定"));
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName(QStringLiteral("PageControl1"));

  // 基本条件
  auto* basic = new QWidget;
  auto* bl = new QVBoxLayout(basic);
  raster_copy_ = named(new QCheckBox(QStringLiteral("リンクラスタをコピーする")), "RASTER_COPY_CB");
  copy_dir_ = named(new QLineEdit, "COPY_DIR_ED");
  // This limit counts characters, not bytes; the limit in bytes is applied by the model's
  // values().
  copy_dir_->setMaxLength(255);
  select_folder_ = named(new QPushButton(QStringLiteral("...")), "SELECT_FOLDER_BT");
  // Tab passes over the button; it takes the focus only by a click.
  select_folder_->setFocusPolicy(Qt::ClickFocus);
  // Without this the button would become the default one when it gets the focus, and "設定" would
  // lose that role.
  select_folder_->setAutoDefault(false);
  auto* dir_row = new QHBoxLayout;
  dir_row->addWidget(copy_dir_);
  dir_row->addWidget(select_folder_);
  same_name_ = named(new QGroupBox(QStringLiteral("同名ファイル処理")), "GroupBox1");
  // Radio buttons exclude each other among the children of one parent, so this box and GroupBox3
  // each hold a choice of their own.
  auto* sl = new QHBoxLayout(same_name_);
  copy_always_ = named(new QRadioButton(QStringLiteral("上書き")), "COPYALLWAYS_RB");
  copy_if_not_exist_ = named(new QRadioButton(QStringLiteral("無視")), "COPYIFNOTEXIST_RB");
  copy_prompt_ = named(new QRadioButton(QStringLiteral("確認")), "COPYPROMPTOK_RB");
  sl->addWidget(copy_always_);
  sl->addWidget(copy_if_not_exist_);
  sl->addWidget(copy_prompt_);
  disp_log_ = named(new QCheckBox(QStringLiteral("変換結果を表示する")), "DISP_LOG_CB");
  bl->addWidget(raster_copy_);
  bl->addLayout(dir_row);
  bl->addWidget(same_name_);
  bl->addWidget(disp_log_);
  bl->addStretch();
  tabs->addTab(basic, QStringLiteral("基本条件"));

  // 属性変換
  auto* attrs = new QWidget;
  auto* al = new QVBoxLayout(attrs);
  auto* text_box = named(new QGroupBox(QStringLiteral("文字変換")), "GroupBox4");
  auto* tl = new QVBoxLayout(text_box);
  adjust_ = named(new QCheckBox(QStringLiteral("１文字の幅を調整する")), "ADJUST_CB");
  add_ = named(new QCheckBox(QStringLiteral("フォントの追加を有効にする")), "ADD_CB");
  label1_ = named(new QLabel(QStringLiteral("無効フォントの変換")), "Label1");
  substitution_ = named(new QComboBox, "SUBSTITUTION_CB");
  // The items go in with the model's order, because the list's index is used directly as
  // m_.substitution.
  for (const std::string& item : substitution_items()) substitution_->addItem(to_qt(item));
  tl->addWidget(adjust_);
  tl->addWidget(add_);
  tl->addWidget(label1_);
  tl->addWidget(substitution_);
  al->addWidget(text_box);
  al->addStretch();
  tabs->addTab(attrs, QStringLiteral("属性変換"));

  // 要素変換
  auto* elems = new QWidget;
  auto* el = new QVBoxLayout(elems);
  auto* bezier_box = named(new QGroupBox(QStringLiteral("ベジェ曲線変換条件")), "GroupBox3");
  auto* zl = new QVBoxLayout(bezier_box);
  contours_ = named(new QRadioButton(QStringLiteral("コンタで読み込む")), "CNT_RD_RB");
  bezier_ = named(new QRadioButton(QStringLiteral("ベジェで読み込む")), "BZR_RD_RB");
  zl->addWidget(contours_);
  zl->addWidget(bezier_);
  el->addWidget(bezier_box);
  el->addStretch();
  tabs->addTab(elems, QStringLiteral("要素変換"));

  auto* set = named(new QPushButton(QStringLiteral("設定")), "SET_R_INF_BT");
  auto* cancel_bt = named(new QPushButton(QStringLiteral("取り消し")), "Cancel_R_INF_BT");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(set);
  buttons->addWidget(cancel_bt);
  auto* top = new QVBoxLayout(this);
  top->addWidget(tabs);
  top->addLayout(buttons);

  // Showing: the model's values.
  adjust_->setChecked(m_.adjust);
  add_->setChecked(m_.add);
  // Adding items to an empty list selects the first one; an index of -1 clears that again, so that
  // a code not in the list is shown as no selection.
  substitution_->setCurrentIndex(m_.substitution);
  raster_copy_->setChecked(m_.raster_copy);
  copy_dir_->setText(to_qt(m_.copy_dir));
  (m_.copy_mode == 2 ? copy_if_not_exist_ : m_.copy_mode == 3 ? copy_prompt_ : copy_always_)->setChecked(true);
  (m_.contours ? contours_ : bezier_)->setChecked(true);
  disp_log_->setChecked(m_.disp_log);
  // Needed here because the toggled handlers are not connected yet.
  update_enabled();

  // This edit is in both lists. eventFilter() looks at the tags first, so Enter here moves the
  // focus on and is then kept from the default button.
  swallow_enter(copy_dir_);
  // Controls on a hidden page are not visible and are passed over. On the first page Enter in
  // RASTER_COPY_CB (4) goes to COPY_DIR_ED (5), or straight to "設定" (6) while copying is off and
  // the edit is disabled. Nothing moves on to the controls tagged 0, as only higher tags are
  // looked for.
  enter_moves_focus({{disp_log_, 0}, {select_folder_, 0}, {adjust_, 1}, {add_, 2}, {substitution_, 3},
                     {raster_copy_, 4}, {copy_dir_, 5}, {set, 6}});
  // The model is changed first, since update_enabled() reads the model and not the check boxes.
  connect(add_, &QCheckBox::toggled, this, [this](bool on) { m_.add = on, update_enabled(); });
  connect(raster_copy_, &QCheckBox::toggled, this, [this](bool on) { m_.raster_copy = on, update_enabled(); });
  // textEdited comes only from the user's typing; setText() does not send it, so showing a folder
  // does not mark it as edited.
  connect(copy_dir_, &QLineEdit::textEdited, this, [this] { dir_edited_ = true; });
  connect(select_folder_, &QPushButton::clicked, this, &ReadSettingsDialog::choose_folder);
  connect(set, &QPushButton::clicked, this, &ReadSettingsDialog::confirm);
  connect(cancel_bt, &QPushButton::clicked, this, &ReadSettingsDialog::cancel);
  set->setDefault(true);
  set->setFocus();
}

// Brings the controls in line with the model's enable rules. Disabling the group box also disables
// the radio buttons in it.
void ReadSettingsDialog::update_enabled() {
  label1_->setEnabled(m_.substitution_enabled());
  substitution_->setEnabled(m_.substitution_enabled());
  for (QWidget* w : {static_cast<QWidget*>(copy_dir_), static_cast<QWidget*>(select_folder_),
                     static_cast<QWidget*>(same_name_)})
    w->setEnabled(m_.copy_enabled());
}

// The controls' state into the model; the folder's text only when the user
// changed it (the bytes read stay as they were).
void ReadSettingsDialog::take_controls() {
  m_.adjust = adjust_->isChecked();
  m_.add = add_->isChecked();
  m_.substitution = substitution_->currentIndex();
  m_.raster_copy = raster_copy_->isChecked();
  // Text taken through Qt and back need not give the same bytes, so an untouched folder keeps
  // those of the model.
  if (dir_edited_) m_.copy_dir = from_qt(copy_dir_->text());
  m_.copy_mode = copy_if_not_exist_->isChecked() ? 2 : copy_prompt_->isChecked() ? 3 : 1;
  m_.contours = contours_->isChecked();
  m_.disp_log = disp_log_->isChecked();
}

void ReadSettingsDialog::choose_folder() {
  // Brings a folder just typed into the model, so that the browser is given that one.
  take_controls();
  // Keeps this dialog from taking input while the browser is open; it must be enabled again on
  // either outcome.
  setEnabled(false);
  char chosen[260] = {};
  const std::string prompt = from_qt(QStringLiteral("フォルダを選択してください"));
  // The browser opens on this dialog's top-left corner.
  const int ok = browsefolder::browse_for_folder(this, m_.copy_dir.c_str(), chosen, "", "", prompt.c_str(),
                                                 kBifReturnOnlyFsDirs | kBifStatusText,
                                                 [this](QDialog& browser) { browser.move(frameGeometry().topLeft()); });
  setEnabled(true);
  if (ok) {
    // The model may append "\", so the edit is filled from the model and not from `chosen`.
    m_.folder_chosen(chosen);
    copy_dir_->setText(to_qt(m_.copy_dir));
    // The model now holds the chosen bytes; a mark left from earlier typing would make
    // take_controls() replace them with the edit's text.
    dir_edited_ = false;
  }
}

// Closes the dialog only after Saved. A failed write leaves it open with the values as set, and
// the folder question never saves: after "Yes" the user presses "設定" again, which then finds the
// folder.
void ReadSettingsDialog::confirm() {
  take_controls();
  switch (m_.confirm()) {
    case ReadSettingsModel::Confirm::Saved:
      accept();
      return;
    case ReadSettingsModel::Confirm::WriteFailed:
      QMessageBox::critical(this, windowTitle(),
                            QStringLiteral("設定ファイルに書き込めません\n") + to_qt(m_.path()));
      return;
    case ReadSettingsModel::Confirm::AskCreate:
      break;
  }
  const auto yes = QMessageBox::warning(this, windowTitle(), to_qt(m_.create_question()),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  if (yes == QMessageBox::Yes && !m_.create_folder())
    QMessageBox::critical(this, windowTitle(), to_qt(m_.create_failed()), QMessageBox::Yes);
  // Reached after either reply, so that the user can correct the folder or confirm again.
  copy_dir_->setFocus();
}

}  // namespace sxfoptdl

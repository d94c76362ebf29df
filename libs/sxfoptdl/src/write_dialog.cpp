// "SXF書き出し設定": the write-settings dialog over SXFEXPT.INI.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "sxfoptdl/dialogs.h"

namespace sxfoptdl {

namespace {

// Hands the same pointer back, so a control can be created, named and stored in one expression.
// The dialog tests look controls up by these names, so a renamed control is no longer found there.
template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// The box takes ownership of the layout and becomes the parent of the widgets in it. It has no
// parent itself until the caller adds it to a page's layout.
QGroupBox* heading(const QString& text, QLayout* inner) {
  auto* box = new QGroupBox(text);
  box->setLayout(inner);
  return box;
}

}  // namespace

// Builds the three tabs, then loads the model into the controls, and connects the signals last.
// With that order, setting the initial values runs none of the handlers that write to the model.
// The model belongs to the caller and has to outlive the dialog.
WriteSettingsDialog::WriteSettingsDialog(WriteSettingsModel& model, QWidget* parent)
    : SettingsDialog(parent), m_(model) {
  setWindowTitle(QStringLiteral("SXF書き出し設定"));
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName(QStringLiteral("PageControl1"));

  // 基本条件
  auto* basic = new QWidget;
  auto* bl = new QVBoxLayout(basic);
  auto* form = new QFormLayout;
  author_ = named(new QLineEdit, "AUTHER_ED");
  organization_ = named(new QLineEdit, "ORGANIZATION_ED");
  form->addRow(QStringLiteral("作成者"), author_);
  form->addRow(QStringLiteral("会社名"), organization_);
  bl->addLayout(form);
  auto* rl = new QVBoxLayout;
  auto* layer_form = new QFormLayout;
  raster_layer_ = named(new QLineEdit, "RASTER_LAYER_ED");
  layer_form->addRow(QStringLiteral("省略時ラスタレイア名"), raster_layer_);
  rl->addLayout(layer_form);
  raster_copy_ = named(new QCheckBox(QStringLiteral("リンクラスタを同じ場所にコピーする")), "RASTER_COPY_CB");
  rl->addWidget(raster_copy_);
  // Built without heading() because the box itself is kept: disabling it disables its three radio
  // buttons together. As children of one box they also exclude each other.
  same_name_ = named(new QGroupBox(QStringLiteral("同名ファイル処理")), "GroupBox1");
  auto* sl = new QHBoxLayout(same_name_);
  copy_always_ = named(new QRadioButton(QStringLiteral("上書き")), "COPYALLWAYS_RB");
  copy_if_not_exist_ = named(new QRadioButton(QStringLiteral("無視")), "COPYIFNOTEXIST_RB");
  copy_prompt_ = named(new QRadioButton(QStringLiteral("確認")), "COPYPROMPTOK_RB");
  sl->addWidget(copy_always_);
  sl->addWidget(copy_if_not_exist_);
  sl->addWidget(copy_prompt_);
  rl->addWidget(same_name_);
  bl->addWidget(heading(QStringLiteral("ラスタ "), rl));
  auto* ll = new QVBoxLayout;
  disp_log_ = named(new QCheckBox(QStringLiteral("変換結果を表示する")), "DISP_LOG_CB");
  ll->addWidget(disp_log_);
  bl->addWidget(heading(QStringLiteral("ログ "), ll));
  bl->addStretch();
  tabs->addTab(basic, QStringLiteral("基本条件"));

  // 属性変換
  auto* attrs = new QWidget;
  auto* al = new QVBoxLayout(attrs);
  auto* lk = new QVBoxLayout;
  // These two share a parent box, so checking one unchecks the other. That is why a single toggled
  // connection, on sxf_lines_, is enough to follow the choice.
  cad_lines_ = named(new QRadioButton(QStringLiteral("Tessaraの破線間隔を有効にする")), "CAD_CHG_RB");
  sxf_lines_ = named(new QRadioButton(QStringLiteral("SXF既定義線種へ置換する")), "SXF_CHG_RB");
  line_kinds_ = named(new QPushButton(QStringLiteral("線種置換設定")), "DSP_L_KND_BT");
  lk->addWidget(cad_lines_);
  lk->addWidget(sxf_lines_);
  lk->addWidget(line_kinds_);
  al->addWidget(heading(QStringLiteral("線種変換 "), lk));
  auto* fl = new QVBoxLayout;
  fonts_ = named(new QPushButton(QStringLiteral("フォント置換設定")), "DSP_F_KND_BT");
  fl->addWidget(fonts_);
  al->addWidget(heading(QStringLiteral("文字フォント変換 "), fl));
  auto* kl = new QVBoxLayout;
  force_system_ = named(new QCheckBox(QStringLiteral("座標系の強制指定")), "CHG_KEI_CB");
  system_ = named(new QComboBox, "CHG_KEI_LST");
  // The order of the items matters, since the model stores the list index: 0 is the mathematical
  // system, 1 the geodetic one. A file with ZAHYOKEI = 2 shows index 1.
  system_->addItems({QStringLiteral("数学座標系"), QStringLiteral("測地座標系")});
  group_zero_ = named(new QCheckBox(QStringLiteral("層グループ０の図形を用紙系として扱う")), "GRPZERO_CB");
  kl->addWidget(force_system_);
  kl->addWidget(system_);
  kl->addWidget(group_zero_);
  al->addWidget(heading(QStringLiteral("座標系変換 "), kl));
  al->addStretch();
  tabs->addTab(attrs, QStringLiteral("属性変換"));

  // 要素変換
  auto* elems = new QWidget;
  auto* el = new QVBoxLayout(elems);
  auto* cl = new QVBoxLayout;
  bezier_ = named(new QRadioButton(QStringLiteral("ベジェ曲線で書き出す")), "BZR_WT_RB");
  polylines_ = named(new QRadioButton(QStringLiteral("折れ線で書き出す")), "PLY_WT_RB");
  cl->addWidget(bezier_);
  cl->addWidget(polylines_);
  el->addWidget(heading(QStringLiteral("コンタ変換条件 "), cl));
  auto* gl = new QVBoxLayout;
  put_sets_ = named(new QCheckBox(QStringLiteral("Tessara集合を出力する")), "PUT_CADSET_CB");
  gl->addWidget(put_sets_);
  el->addWidget(heading(QStringLiteral("集合変換条件 "), gl));
  auto* dl = new QVBoxLayout;
  errhojo_ = named(new QCheckBox(QStringLiteral("寸法線と交差しない補助線を除外する")), "ERRHOJO_TOLINE_CB");
  auto* note = new QLabel(QStringLiteral("<u>※除外した補助線は線分図形で変換します</u>"));
  dl->addWidget(errhojo_);
  dl->addWidget(note);
  el->addWidget(heading(QStringLiteral("寸法線変換条件 "), dl));
  el->addStretch();
  tabs->addTab(elems, QStringLiteral("要素変換"));

  auto* set = named(new QPushButton(QStringLiteral("設定")), "SET_W_INF_BT");
  auto* cancel_bt = named(new QPushButton(QStringLiteral("取り消し")), "Cancel_R_INF_BT");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(set);
  buttons->addWidget(cancel_bt);
  auto* top = new QVBoxLayout(this);
  top->addWidget(tabs);
  top->addLayout(buttons);

  // Showing: the model's values.
  for (QLineEdit* e : {author_, organization_, raster_layer_}) {
    // The limit counts UTF-16 units, not bytes of the file's encoding. It is set before the texts
    // are loaded, so a longer stored text is shown cut, while the model keeps it whole until the
    // user edits the field.
    e->setMaxLength(256);
    swallow_enter(e);
  }
  author_->setText(to_qt(m_.author));
  organization_->setText(to_qt(m_.organization));
  raster_layer_->setText(to_qt(m_.raster_layer));
  raster_copy_->setChecked(m_.raster_copy);
  (m_.copy_mode == 2 ? copy_if_not_exist_ : m_.copy_mode == 3 ? copy_prompt_ : copy_always_)->setChecked(true);
  disp_log_->setChecked(m_.disp_log);
  (m_.sxf_line_types ? sxf_lines_ : cad_lines_)->setChecked(true);
  (m_.polylines ? polylines_ : bezier_)->setChecked(true);
  force_system_->setChecked(m_.force_system);
  system_->setCurrentIndex(m_.system);
  group_zero_->setChecked(m_.group_zero_paper);
  put_sets_->setChecked(m_.put_sets);
  errhojo_->setChecked(m_.drop_stray_lines);
  // Needed once by hand, because the handlers that call it are not connected yet.
  update_enabled();

  // The numbers give the order in which Enter visits the controls. Number 1 occurs three times:
  // organization_ is on the first tab, the two line-type buttons on the second.
  enter_moves_focus({{organization_, 1}, {cad_lines_, 1}, {sxf_lines_, 1}, {line_kinds_, 2}, {fonts_, 3},
                     {raster_copy_, 4}, {raster_layer_, 5}, {set, 6}});

  // Texts reach the model only when the user changed them.
  connect(author_, &QLineEdit::textEdited, this, [this](const QString& t) { m_.author = from_qt(t); });
  connect(organization_, &QLineEdit::textEdited, this, [this](const QString& t) { m_.organization = from_qt(t); });
  connect(raster_layer_, &QLineEdit::textEdited, this, [this](const QString& t) { m_.raster_layer = from_qt(t); });
  // The comma expression stores the new state first, because update_enabled() reads the model.
  // Just the three switches that enable other controls are followed live; the other choices wait
  // for confirm().
  connect(raster_copy_, &QCheckBox::toggled, this, [this](bool on) { m_.raster_copy = on, update_enabled(); });
  connect(sxf_lines_, &QRadioButton::toggled, this, [this](bool on) { m_.sxf_line_types = on, update_enabled(); });
  connect(force_system_, &QCheckBox::toggled, this, [this](bool on) { m_.force_system = on, update_enabled(); });
  // The sub-dialog works on the model's record directly, so what is set there is in the record
  // before this dialog is confirmed. It reaches the file when the model is saved, and cancelling
  // here leaves the file as it was.
  connect(line_kinds_, &QPushButton::clicked, this, [this] {
    LineKindDialog sub(m_.record(), this);
    sub.exec();
    raise();
    line_kinds_->setFocus();
  });
  connect(fonts_, &QPushButton::clicked, this, [this] {
    FontDialog sub(m_.record(), this);
    sub.exec();
    raise();
    fonts_->setFocus();
  });
  connect(set, &QPushButton::clicked, this, &WriteSettingsDialog::confirm);
  connect(cancel_bt, &QPushButton::clicked, this, &WriteSettingsDialog::cancel);
  set->setDefault(true);
  set->setFocus();
}

// Reads the model and not the controls, so a handler must update the model before calling this.
void WriteSettingsDialog::update_enabled() {
  same_name_->setEnabled(m_.copy_mode_enabled());
  line_kinds_->setEnabled(m_.line_kind_button_enabled());
  system_->setEnabled(m_.system_list_enabled());
}

// Copies the controls into the model, then lets the model save. The three texts are missing here
// on purpose: their textEdited handlers have already stored them, and copying the fields would
// replace an untouched long text with its cut form.
void WriteSettingsDialog::confirm() {
  m_.raster_copy = raster_copy_->isChecked();
  // Overwriting is the fallback: a loaded mode other than 2 or 3, say 0, shows "上書き" and is stored
  // as 1.
  m_.copy_mode = copy_if_not_exist_->isChecked() ? 2 : copy_prompt_->isChecked() ? 3 : 1;
  m_.disp_log = disp_log_->isChecked();
  m_.sxf_line_types = !cad_lines_->isChecked();
  m_.polylines = !bezier_->isChecked();
  m_.force_system = force_system_->isChecked();
  // The index is stored even when the list is disabled; with force_system off the file still gets
  // ZAHYOKEI = 0.
  m_.system = system_->currentIndex();
  m_.put_sets = put_sets_->isChecked();
  m_.drop_stray_lines = errhojo_->isChecked();
  m_.group_zero_paper = group_zero_->isChecked();
  switch (m_.confirm()) {
    // The model also answers Saved when the settings file does not exist and nothing was written,
    // so the dialog closes in that case too.
    case WriteSettingsModel::Confirm::Saved:
      accept();
      break;
    // Without a file name the dialog stays open and shows no message.
    case WriteSettingsModel::Confirm::NoName:
      break;
    // The dialog stays open after the message with its values intact, so the user can try again or
    // cancel.
    case WriteSettingsModel::Confirm::Failed:
      QMessageBox::critical(this, windowTitle(), QStringLiteral("設定ファイルに書き込めません"));
      break;
  }
}

}  // namespace sxfoptdl

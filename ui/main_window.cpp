/*
 * Builds the main window's controls from the control table inside a client area below a menu bar,
 * and serves the rest of the program as its window: GetText, SetText, AppendText and the other
 * accessors find a control by id and run on the window thread, blocking a caller on another thread
 * such as the collection run. Rules files come from the menu, the recent list, the command line or
 * a drop, and their JSON as last opened or saved is kept so changed rules can be detected before
 * they are set aside. Three flags keep handlers apart: busy_ while a step test or suggestion runs,
 * collectClickUnderWay_ while the collect handler waits, and closing_ once the window is closing,
 * after which handlers return and StopRunAndWait ends the worker.
 */
#include "ui/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QThread>
#include <QUrl>
#include <cstdlib>
#include <limits>
#include <type_traits>

#include "book/book_chapters.h"
#include "book/make_book.h"
#include "qt_utf8/utf8_qstring.h"
#include "rules/rules_file.h"
#include "run/collection_run.h"
#include "run/pause_with_events.h"
#include "run/read_setting.h"
#include "run/step_tests.h"
#include "run/system_reason.h"
#include "run/window_suggestion.h"
#include "run/wording_text.h"
#include "store/desktop_folder.h"
#include "text/gbk_codec.h"
#include "text/utf8_path.h"
#include "ui/click_label.h"
#include "ui/clipboard.h"
#include "ui/close_guard.h"
#include "ui/control_table.h"
#include "ui/log_view.h"
#include "ui/qt_text.h"
#include "ui/recent_files.h"
#include "ui/settings_dialog.h"
#include "ui/test_menu.h"
#include "ui/window_icon.h"

namespace {

using Id = ControlId;
using enum ControlKind;

// The pixel height of the window's font, and of the font of every row marked Edit12Px.
constexpr int kFontPixels = 12;

// WidgetId values index controls_ directly, so controls_ has a slot for every widget, the window
// itself included.
std::size_t IndexOf(WidgetId widget) { return static_cast<std::size_t>(widget); }

// Id::主窗口 has no table row; treating it as a Label lets GetText and SetText reach the window's
// title.
ControlKind KindOf(ControlId control) { return control == Id::主窗口 ? Label : ControlRowOf(WidgetOf(control)).kind; }

// These two groups decide how AppendText adds text and which palette role TextRole picks.
bool IsMultiLine(ControlKind kind) { return kind == MultiLineEdit || kind == LogBox; }
bool IsSingleLine(ControlKind kind) { return kind == LineEdit || kind == IntegerEdit; }

// The setting held by a widget that starts with its setting's default.
const SettingField& SettingOfWidget(WidgetId widget) {
  // A linear search, run when a kFromSettings control is created and again when its accessible
  // name is taken from its text.
  for (const SettingField& setting : CollectionSettings()) {
    if (WidgetOf(setting.control) == widget) return setting;
  }
  std::abort();  // the control table marks only setting controls kFromSettings
}

// The collect button's captions in GBK, the form GetText returns, so StartOrStopCollection can
// compare the caption to tell a start from a stop.
const std::string& StartCaption() { return WordingGbk(Wording::startCaption); }

const std::string& StopCaption() { return WordingGbk(Wording::stopCaption); }

// A row's own text wins; a kFromSettings row falls back to its setting's default, so such a row
// must belong to a setting control or SettingOfWidget aborts.
QString InitialText(const ControlRow& row) {
  const std::string_view utf8 = row.textUtf8 ? *row.textUtf8 : SettingOfWidget(row.id).defaultUtf8;
  return QStringFromUtf8(utf8);
}

// Edit boxes paint text with the Text role, buttons with ButtonText, and labels, group boxes and
// check boxes with WindowText; SetTextColour uses the same choice, so a colour change reaches the
// role the control paints with.
QPalette::ColorRole TextRole(ControlKind kind) {
  if (IsMultiLine(kind) || IsSingleLine(kind)) return QPalette::Text;
  if (kind == Button) return QPalette::ButtonText;
  return QPalette::WindowText;
}

// The one local file a drag carries, or an empty path.
std::filesystem::path DroppedFile(const QMimeData* mime) {
  // Empty when there is no data, no URL, more than one URL, or a URL that is not a local file;
  // every caller reads the empty path as a drag that is not for the window.
  if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().front().isLocalFile()) return {};
  return QStringToPath(mime->urls().front().toLocalFile());
}

// Picks the open or save dialog from RulesDialog; the callers treat an empty path as no file
// chosen.
std::filesystem::path AskForRulesFile(QWidget* parent, RulesDialog dialog) {
  const QString filter = WordingText(Wording::rulesDialogFilter);
  const QString file = dialog == RulesDialog::Open
                           ? QFileDialog::getOpenFileName(parent, WordingText(Wording::rulesOpenAction), {}, filter)
                           : QFileDialog::getSaveFileName(parent, WordingText(Wording::rulesSaveAsAction), {}, filter);
  return QStringToPath(file);
}

QColor ToQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

// Colours are set for the active and inactive window only: a disabled control
// keeps the style's own disabled colours, so it looks disabled.
void SetColour(QPalette& palette, QPalette::ColorRole role, const QColor& colour) {
  palette.setColor(QPalette::Active, role, colour);
  palette.setColor(QPalette::Inactive, role, colour);
}

// A widget's palette is set as a whole, so it is copied, changed and set back.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  SetColour(palette, role, colour);
  widget->setPalette(palette);
}

// Makes the Qt widget for the row's kind, showing the given text; the LogBox is made without text.
QWidget* NewWidget(const ControlRow& row, const QString& text, QWidget* parent) {
  switch (row.kind) {
    case GroupBox:
      return new QGroupBox(text, parent);
    case Label: {
      auto* label = new QLabel(text, parent);
      // Plain text, so a caption holding "<" or "&" is shown as written and not read as rich text.
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case TestLabel: {
      auto* label = new ClickLabel(text, parent);
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case LineEdit:
    case IntegerEdit: {
      auto* edit = new QLineEdit(text, parent);
      // Lifts QLineEdit's default limit on length, so a long address or rule is not cut when set
      // or pasted.
      edit->setMaxLength(std::numeric_limits<int>::max());
      if (row.kind == IntegerEdit) {
        // The pattern also matches an empty box and a lone "-", so both are accepted and whoever
        // reads the box must allow for them.
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), edit));
      }
      return edit;
    }
    case MultiLineEdit: {
      auto* edit = new QPlainTextEdit(parent);
      edit->setPlainText(text);
      // Tab moves the focus instead of inserting a TAB, so the TabOrder chain also runs through
      // these boxes.
      edit->setTabChangesFocus(true);
      // Lines wrap at the box's width, so only a vertical scroll bar is ever needed.
      edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      return edit;
    }
    case LogBox:
      // Page sources of many megabytes with runs of any length pass through
      // the log; a text document would lay them out for seconds.
      return new LogView(parent);
    case CheckBox:
      return new QCheckBox(text, parent);
    case Button:
      return new QPushButton(text, parent);
  }
  // Reached only for a value outside ControlKind.
  return nullptr;
}

// An Edit12Px row keeps the widget's font family and changes only its size to 12 pixels and its
// weight to normal.
void ApplyLooks(const ControlRow& row, QWidget* widget) {
  if (row.font != FontRule::WindowDefault) {
    QFont font = widget->font();
    font.setPixelSize(kFontPixels);
    font.setWeight(QFont::Normal);
    widget->setFont(font);
  }
  SetColour(widget, TextRole(row.kind), ToQColor(row.colour));
  if (IsSingleLine(row.kind) || IsMultiLine(row.kind)) {
    QPalette palette = widget->palette();
    // The white base goes into the active and inactive groups only, so a disabled edit box keeps
    // the style's disabled background.
    SetColour(palette, QPalette::Base, Qt::white);
    // No visible selection while the box has no focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    // On the white inactive highlight, selected text keeps the row's own colour and so looks like
    // the rest of the text.
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, ToQColor(row.colour));
    widget->setPalette(palette);
  }
  // Hidden last, after every other property is set, so a hidden control still holds its row's
  // looks when shown later.
  if (row.cursor == CursorShape::Hand) widget->setCursor(Qt::PointingHandCursor);
  widget->setEnabled(row.enabled);
  if (!row.visible) widget->hide();
}

}  // namespace

MainWindow::MainWindow(StepResults& results) : results_(results) {
  // The window fills its own slot, so Control(Id::主窗口) yields the window and GetText and SetText
  // reach its title.
  controls_[IndexOf(WidgetId::主窗口)] = this;
  QFont windowFont = font();
  windowFont.setPixelSize(kFontPixels);
  // Set before any control exists, so every control inherits the 12-pixel font unless its row
  // changes it.
  setFont(windowFont);
  setWindowTitle(QStringFromUtf8(kWindowCaptionUtf8));
  setWindowIcon(GleanerIcon());
  move(kWindowLeft, kWindowTop);

  // The controls keep the table's rectangles in a client area of their own,
  // below the menu bar.
  for (const SettingField& setting : SettingsBeyondClientArea()) {
    // kept_ holds, in GBK and indexed by Setting, the settings with no control in the client area;
    // each starts at its default converted from UTF-8.
    kept_[static_cast<std::size_t>(setting.setting)] = Utf8ToGbk(setting.defaultUtf8);
  }
  CreateMenuBar();
  // The menu bar's height is known only once it has its menus, so the client area and the fixed
  // size follow CreateMenuBar; with a 22-pixel bar the window is 801 by 674 pixels.
  const int menuHeight = menuBar_->sizeHint().height();
  menuBar_->setGeometry(0, 0, kClientWidth, menuHeight);
  client_ = new QWidget(this);
  client_->setGeometry(0, menuHeight, kClientWidth, kClientHeight);
  setFixedSize(kClientWidth, menuHeight + kClientHeight);
  setAcceptDrops(true);

  // ControlTable lists parents before children, so when a child is made Widget(row.parent) already
  // holds its group box.
  for (const ControlRow& row : ControlTable()) controls_[IndexOf(row.id)] = CreateControl(row);
  const auto tabOrder = TabOrder();
  // Links each control to the next in pairs (first to second, second to third, and so on), so Tab
  // walks TabOrder's list in order.
  for (std::size_t i = 1; i < tabOrder.size(); ++i) setTabOrder(Widget(tabOrder[i - 1]), Widget(tabOrder[i]));
  ConnectHandlers();
  // Comes after the controls exist, since each menu entry acts on a test label or the collect
  // button.
  CreateTestMenu();
  // Step ① is where the user starts: the listing address.
  Control(Id::编辑框_翻页地址)->setFocus();
}

MainWindow::~MainWindow() {
  // Set first so handlers still on the stack return at their next check of closing_; the worker is
  // then stopped and waited for before the members go.
  closing_ = true;
  StopRunAndWait();
}

QWidget* MainWindow::CreateControl(const ControlRow& row) {
  // A row whose parent is the window goes into client_, so its rectangle counts from the client
  // area's corner below the menu bar.
  QWidget* widget = NewWidget(row, InitialText(row), row.parent == WidgetId::主窗口 ? client_ : Widget(row.parent));
  widget->setGeometry(row.rect.left, row.rect.top, row.rect.width, row.rect.height);
  ApplyLooks(row, widget);
  // A row with no name takes its initial text again as its accessible name.
  widget->setAccessibleName(row.name.empty() ? InitialText(row) : QStringFromUtf8(row.name));
  if (!row.tip.empty()) widget->setToolTip(QStringFromUtf8(row.tip));
  // Edit boxes take dropped text themselves; a dropped file goes to the window.
  if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) edit->viewport()->installEventFilter(this);
  // A line edit is filtered on itself, a plain text edit on its viewport, which is where drops
  // arrive.
  if (qobject_cast<QLineEdit*>(widget) != nullptr) widget->installEventFilter(this);
  return widget;
}

void MainWindow::ConnectHandlers() {
  connect(static_cast<QPushButton*>(Control(Id::按钮_采集)), &QPushButton::clicked, this,
          &MainWindow::OnCollectButtonClicked);
  connect(static_cast<QPushButton*>(Widget(WidgetId::按钮_复制换页替换符)), &QPushButton::clicked, this,
          &MainWindow::OnCopyPlaceholderClicked);
  // Each lambda keeps its own step number, 1 to 6, so one handler serves all six test labels.
  for (int step = 1; step <= 6; ++step) {
    connect(static_cast<ClickLabel*>(Control(TestLabelOfStep(step))), &ClickLabel::Clicked, this,
            [this, step] { OnTestLabelClicked(step); });
  }
}

void MainWindow::CreateMenuBar() {
  // The dialog and the desktop service are reached through these members; OnOpenRules,
  // OnSaveRulesAs and OnOpenOutputFolder call only the members.
  chooseRulesFile = [this](RulesDialog dialog) { return AskForRulesFile(this, dialog); };
  showFolder = [](const std::filesystem::path& folder) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(PathToQString(folder)));
  };
  menuBar_ = new QMenuBar(this);
  QMenu* rules = menuBar_->addMenu(WordingText(Wording::rulesMenu));
  rules->addAction(WordingText(Wording::rulesOpenAction), QKeySequence(Qt::CTRL | Qt::Key_O), this,
                   &MainWindow::OnOpenRules);
  rules->addAction(WordingText(Wording::rulesSaveAction), QKeySequence(Qt::CTRL | Qt::Key_S), this,
                   &MainWindow::OnSaveRules);
  rules->addAction(WordingText(Wording::rulesSaveAsAction), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this,
                   &MainWindow::OnSaveRulesAs);
  recentMenu_ = rules->addMenu(WordingText(Wording::rulesRecentMenu));
  // Filled now from the stored list, and filled again by RememberRulesFile after each open or
  // save.
  FillRecentMenu();
  rules->addSeparator();
  rules->addAction(WordingText(Wording::suggestAction), QKeySequence(Qt::CTRL | Qt::Key_R), this,
                   &MainWindow::OnSuggestRules);
  rules->addAction(WordingText(Wording::settingsAction), this, &MainWindow::OnSettings);
  // 跳过已采集的文章: the kept skipSaved flag, shown as it is whenever the menu opens.
  QAction* skipSaved = rules->addAction(WordingText(Wording::skipSavedLabel));
  skipSaved->setObjectName(QStringLiteral("skipSaved"));
  skipSaved->setCheckable(true);
  connect(skipSaved, &QAction::toggled, this,
          [this](bool on) { kept_[static_cast<std::size_t>(Setting::skipSaved)] = on ? "1" : ""; });
  connect(rules, &QMenu::aboutToShow, this, [this, skipSaved] {
    // The blocker keeps setChecked from firing toggled, which would write the same value back into
    // kept_.
    const QSignalBlocker quiet(skipSaved);
    skipSaved->setChecked(kept_[static_cast<std::size_t>(Setting::skipSaved)] == "1");
  });
  rules->addAction(WordingText(Wording::bookAction), this, &MainWindow::OnMakeBook);
  rules->addAction(WordingText(Wording::openOutputFolderAction), this, &MainWindow::OnOpenOutputFolder);
  rules->addSeparator();
  // Quitting goes through close, so closeEvent still asks about changed rules.
  rules->addAction(WordingText(Wording::rulesQuitAction), QKeySequence(Qt::CTRL | Qt::Key_Q), this, &QWidget::close);
}

void MainWindow::CreateTestMenu() {
  testMenu_ = new TestMenu(menuBar_, WordingText(Wording::testMenu));
  // Ctrl+1 to Ctrl+6 come from Qt::Key_0 + step, since Qt's digit keys follow each other; step 3
  // gives Ctrl+3.
  static constexpr std::array<std::string_view, 6> kCircled = {"①", "②", "③", "④", "⑤", "⑥"};
  for (int step = 1; step <= 6; ++step) {
    const QString text = QStringFromUtf8(WordingFilled(Wording::testStepAction, {kCircled.at(step - 1)}));
    testMenu_->Add({.control = Control(TestLabelOfStep(step)),
                    .text = [text] { return text; },
                    .takesClick = [this] { return !closing_ && !busy_; },
                    .act = [this, step] { OnTestLabelClicked(step); }},
                   QKeySequence(Qt::CTRL | (Qt::Key_0 + step)));
  }
  auto* collect = static_cast<QPushButton*>(Control(Id::按钮_采集));
  // The entry's text reads the button's caption each time, so it follows the switch between start
  // and stop.
  testMenu_->Add({.control = collect,
                  .text = [collect] { return collect->text(); },
                  .takesClick = [this] { return !closing_ && !busy_ && !collectClickUnderWay_; },
                  .act = [this] { OnCollectButtonClicked(); }},
                 QKeySequence(Qt::Key_F5));
}

void MainWindow::FillRecentMenu() {
  // Rebuilt from scratch; each action keeps its own copy of the path, and an empty list leaves the
  // submenu disabled.
  recentMenu_->clear();
  const std::vector<std::filesystem::path> files = RecentRulesFiles();
  for (const std::filesystem::path& file : files) {
    recentMenu_->addAction(PathToQString(file), this, [this, file] { OpenRulesFile(file); });
  }
  recentMenu_->setEnabled(!files.empty());
}

void MainWindow::RememberRulesFile(const std::filesystem::path& file) {
  rulesFile_ = file;
  // The rules are read back from the controls after they were applied or written, so
  // MaySetRulesAside compares against exactly what the boxes held then.
  rulesAsSaved_ = RulesJson(CollectRules(*this));
  AddRecentRulesFile(file);
  FillRecentMenu();
}

// The text must be GBK; it is appended to the 综合记录 box.
void MainWindow::Log(std::string_view gbk) { AppendText(Id::编辑框_综合记录, gbk); }

bool MainWindow::OpenRulesFile(const std::filesystem::path& file) {
  // A step test or 自动识别 on the stack reads and fills the boxes when it
  // ends; like every other click meanwhile, an open waits for nothing and is ignored.
  if (busy_) return false;
  // The run reads the settings while it goes; new ones would change it halfway.
  if (worker_.IsRunning() || collectClickUnderWay_) {
    Log(WordingGbk(Wording::rulesRefusedDuringRunLog));
    return false;
  }
  // A changed set of rules may be saved first; a cancel or a failed save stops the open before
  // anything is read.
  if (!MaySetRulesAside(Wording::replaceAskText)) return false;
  const RulesReading reading = ReadRulesFile(file);
  // An unreadable file leaves the boxes, rulesFile_ and the saved snapshot as they were.
  if (!reading) {
    Log(Utf8ToGbk(WordingFilled(Wording::rulesNotOpenedLog, {reading.Problem()})));
    return false;
  }
  ApplyRules(*this, *reading);
  // The steps are tested again on the new rules, each leaving its result for the next.
  ResetStepIndicator(*this);
  Log(RulesOpenedLog(file, *reading));
  RememberRulesFile(file);
  return true;
}

bool MainWindow::SaveRulesFile(const std::filesystem::path& file) {
  // A failed write logs the path and the system's reason and leaves rulesFile_ and the snapshot
  // unchanged, so a "save" answer in MaySetRulesAside then refuses the change.
  if (const Result<void, std::error_code> written = WriteRulesFile(file, CollectRules(*this)); !written) {
    Log(Utf8ToGbk(WordingFilled(Wording::rulesSaveFailedLog, {Utf8OfPath(file), SystemReason(written.Problem())})));
    return false;
  }
  Log(Utf8ToGbk(WordingFilled(Wording::rulesSavedLog, {Utf8OfPath(file)})));
  RememberRulesFile(file);
  return true;
}

void MainWindow::OnOpenRules() {
  const std::filesystem::path file = chooseRulesFile(RulesDialog::Open);
  if (!file.empty()) OpenRulesFile(file);
}

void MainWindow::OnSaveRules() {
  // With no rules file yet, Save behaves as Save As.
  if (rulesFile_.empty()) {
    OnSaveRulesAs();
  } else {
    SaveRulesFile(rulesFile_);
  }
}

void MainWindow::OnSaveRulesAs() {
  std::filesystem::path file = chooseRulesFile(RulesDialog::Save);
  if (file.empty()) return;
  // A name without an extension gets the one the open dialog's filter shows.
  if (!file.has_extension()) file += ".rules.json";
  SaveRulesFile(file);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // Only a drag carrying one local file is accepted, so other drags show no drop cursor over the
  // window.
  if (!DroppedFile(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const std::filesystem::path file = DroppedFile(event->mimeData());
  if (file.empty()) return;
  event->acceptProposedAction();
  OpenRulesFile(file);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Accepting DragEnter and DragMove lets the Drop arrive; returning true keeps the edit box from
  // inserting the file's URL as text, while a drag of plain text falls through to the box.
  if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(event);
    if (!DroppedFile(drop->mimeData()).empty()) {
      if (type == QEvent::Drop) {
        dropEvent(drop);
      } else {
        drop->acceptProposedAction();
      }
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QWidget* MainWindow::Widget(WidgetId widget) const { return controls_[IndexOf(widget)]; }

QWidget* MainWindow::Control(ControlId control) const { return Widget(WidgetOf(control)); }

template <typename Action>
auto MainWindow::OnWindowThread(Action action) -> decltype(action()) {
  // A blocking call from the window thread to itself would wait for ever.
  if (QThread::currentThread() == thread()) return action();
  using Result = decltype(action());
  if constexpr (std::is_void_v<Result>) {
    QMetaObject::invokeMethod(this, action, Qt::BlockingQueuedConnection);
  } else {
    Result result{};
    QMetaObject::invokeMethod(
        this, [&result, &action] { result = action(); }, Qt::BlockingQueuedConnection);
    return result;
  }
}

std::string MainWindow::GetKeptSetting(Setting setting) {
  // kept_ is touched only on the window's thread; the run reaches it from its own thread through
  // these two calls.
  return OnWindowThread([this, setting] { return kept_[static_cast<std::size_t>(setting)]; });
}

void MainWindow::SetKeptSetting(Setting setting, std::string_view text) {
  OnWindowThread([this, setting, text] { kept_[static_cast<std::size_t>(setting)] = text; });
}

void MainWindow::OnSettings() {
  std::vector<std::string> values;
  // Values go in and come out in the order of SettingsBeyondClientArea, which pairs edited[i] with
  // fields[i].
  for (const SettingField& field : SettingsBeyondClientArea()) values.push_back(GetKeptSetting(field.setting));
  SettingsDialog dialog(this, values);
  // closing_ is checked after the dialog's own event loop, during which the window may have
  // closed.
  if (dialog.exec() != QDialog::Accepted || closing_) return;
  const std::vector<std::string> edited = dialog.Values();
  const auto fields = SettingsBeyondClientArea();
  for (std::size_t i = 0; i < fields.size(); ++i) SetKeptSetting(fields[i].setting, edited[i]);
}

void MainWindow::OnMakeBook() {
  if (busy_ || closing_ || worker_.IsRunning()) return;
  // The book is every article the output folder's store records; a folder
  // text that leaves the desktop folder is never read (no run wrote there).
  const std::string folderText = ReadSetting(*this, Setting::outputFolder);
  const std::filesystem::path folder = OutputFolderPath(DesktopFolder(), folderText);
  // A folder text with a parent part yields empty contents and so the "no chapters" log.
  const BookContents contents = HasParentFolderPart(folderText)
                                    ? BookContents{}
                                    : BookContentsOf(folder, BookOrderNamed(GetKeptSetting(Setting::bookOrder)));
  if (contents.chapters.empty()) {
    Log(WordingGbk(Wording::bookNoChapters) + "\r\n");
    return;
  }
  bool accepted = false;
  const QString name =
      QInputDialog::getText(this, WordingText(Wording::bookAction), WordingText(Wording::bookNameQuestion),
                            QLineEdit::Normal, QString::fromStdString(GbkToUtf8(GetKeptSetting(Setting::bookTitle))),
                            &accepted)
          .trimmed();
  // A cancelled dialog, a name of only spaces, or a close during the dialog ends here without
  // touching the kept title.
  if (!accepted || name.isEmpty() || closing_) return;
  const std::string utf8Name = name.toStdString();
  // Kept in GBK, so the next book's dialog offers the same name.
  SetKeptSetting(Setting::bookTitle, Utf8ToGbk(utf8Name));
  const MadeBook book = MakeBook(folder, utf8Name, contents);
  for (const std::string& line : book.leftOutLines) Log(Utf8ToGbk(line) + "\r\n");
  Log(Utf8ToGbk(book.outcome ? *book.outcome : book.outcome.Problem()) + "\r\n");
}

void MainWindow::OnOpenOutputFolder() {
  // A folder text that leaves the desktop folder names no folder a run writes to.
  const std::string folderText = ReadSetting(*this, Setting::outputFolder);
  const std::filesystem::path folder = OutputFolderPath(DesktopFolder(), folderText);
  // For a folder text with a parent part the log shows the text itself, converted to UTF-8, rather
  // than a path.
  const std::string folderUtf8 = HasParentFolderPart(folderText) ? GbkToUtf8(folderText, '_') : Utf8OfPath(folder);
  std::error_code error;
  // The error_code form reports a folder it cannot examine as missing instead of throwing.
  if (HasParentFolderPart(folderText) || !std::filesystem::is_directory(folder, error)) {
    Log(Utf8ToGbk(WordingFilled(Wording::outputFolderMissingLog, {folderUtf8})));
    return;
  }
  if (!showFolder(folder)) {
    Log(Utf8ToGbk(WordingFilled(Wording::outputFolderNotShownLog, {folderUtf8})));
  }
}

std::string MainWindow::GetText(ControlId control) {
  return OnWindowThread([this, control] {
    QWidget* widget = Control(control);
    // The log's bytes are returned as kept, with no trip through QString.
    if (KindOf(control) == LogBox) return static_cast<LogView*>(widget)->Text();
    QString text;
    switch (KindOf(control)) {
      case GroupBox:
        text = static_cast<QGroupBox*>(widget)->title();
        break;
      case Label:
      case TestLabel:
        text = control == Id::主窗口 ? windowTitle() : static_cast<QLabel*>(widget)->text();
        break;
      case LineEdit:
      case IntegerEdit:
        text = static_cast<QLineEdit*>(widget)->text();
        break;
      case MultiLineEdit:
        // The document keeps line breaks as "\n"; the program's texts use "\r\n".
        text = static_cast<QPlainTextEdit*>(widget)->toPlainText().replace(QChar(u'\n'), QStringLiteral("\r\n"));
        break;
      case LogBox:
        break;
      case CheckBox:
      case Button:
        text = static_cast<QAbstractButton*>(widget)->text();
        break;
    }
    return QStringToGbk(text);
  });
}

void MainWindow::SetText(ControlId control, std::string_view text) {
  OnWindowThread([this, control, text] {
    QWidget* widget = Control(control);
    if (KindOf(control) == LogBox) {
      // The log takes the GBK bytes directly; every other control gets them decoded.
      static_cast<LogView*>(widget)->SetText(text);
      return;
    }
    const QString shown = GbkToQString(text);
    switch (KindOf(control)) {
      case GroupBox:
        static_cast<QGroupBox*>(widget)->setTitle(shown);
        break;
      case Label:
      case TestLabel:
        if (control == Id::主窗口) {
          setWindowTitle(shown);
        } else {
          static_cast<QLabel*>(widget)->setText(shown);
        }
        break;
      case LineEdit:
      case IntegerEdit:
        static_cast<QLineEdit*>(widget)->setText(shown);
        break;
      case MultiLineEdit:
        static_cast<QPlainTextEdit*>(widget)->setPlainText(shown);
        break;
      case LogBox:
        break;
      case CheckBox:
      case Button:
        static_cast<QAbstractButton*>(widget)->setText(shown);
        break;
    }
  });
}

void MainWindow::AppendText(ControlId control, std::string_view text) {
  const ControlKind kind = KindOf(control);
  if (!IsMultiLine(kind)) {
    // Read and write happen in one call on the window thread, so no other change can come between
    // them; the inner GetText and SetText run at once since they are already on that thread.
    OnWindowThread([this, control, text] { SetText(control, GetText(control) + std::string(text)); });
    return;
  }
  OnWindowThread([this, control, kind, text] {
    if (kind == LogBox) {
      static_cast<LogView*>(Control(control))->Append(text);
      return;
    }
    auto* edit = static_cast<QPlainTextEdit*>(Control(control));
    // Inserting at a cursor at the end adds the text without replacing the document, and moving
    // the box's cursor there lets ensureCursorVisible scroll to the end.
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    end.insertText(GbkToQString(text));
    edit->setTextCursor(end);
    edit->ensureCursorVisible();
  });
}

bool MainWindow::IsTicked(ControlId control) {
  return OnWindowThread([this, control] {
    // A control that is not a check box reads as unticked, and SetTicked leaves it alone.
    return KindOf(control) == CheckBox && static_cast<QCheckBox*>(Control(control))->isChecked();
  });
}

void MainWindow::SetTicked(ControlId control, bool ticked) {
  OnWindowThread([this, control, ticked] {
    if (KindOf(control) == CheckBox) static_cast<QCheckBox*>(Control(control))->setChecked(ticked);
  });
}

void MainWindow::SetEnabled(ControlId control, bool enabled) {
  OnWindowThread([this, control, enabled] { Control(control)->setEnabled(enabled); });
}

void MainWindow::SetVisible(ControlId control, bool visible) {
  OnWindowThread([this, control, visible] { Control(control)->setVisible(visible); });
}

void MainWindow::SetTextColour(ControlId control, Rgb colour) {
  OnWindowThread([this, control, colour] { SetColour(Control(control), TextRole(KindOf(control)), ToQColor(colour)); });
}

bool MainWindow::MaySetRulesAside(Wording question) {
  // No question is asked when no rules file is open, or when the controls' rules give the same
  // JSON as when last opened or saved.
  if (rulesFile_.empty() || RulesJson(CollectRules(*this)) == rulesAsSaved_) return true;
  switch (AskToSaveChangedRules(this, rulesFile_, question)) {
    case CloseAnswer::save:
      // A "save" answer lets the rules go only if the save succeeds.
      return SaveRulesFile(rulesFile_);
    case CloseAnswer::dontSave:
      return true;
    case CloseAnswer::cancel:
      break;
  }
  return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Once closing_ is set, a further close is not asked about again.
  if (!closing_ && !MaySetRulesAside(Wording::closeAskText)) {
    event->ignore();
    return;
  }
  closing_ = true;
  StopRunAndWait();
  event->accept();
}

void MainWindow::StopRunAndWait() {
  // The stop flag is set first, then the fetch under way is cut short so the run does not wait for
  // a response, and only then is the worker waited for.
  worker_.RequestStop();
  fetchAbort_.Abort();
  worker_.WaitUntilEnded();
}

void MainWindow::OnCollectButtonClicked() {
  // A step 6 test run during one of this handler's waits enables the button
  // again; a click then must not start a second handler inside the first,
  // which would wait for the run just started with the button disabled.
  if (closing_ || collectClickUnderWay_ || busy_) return;
  {
    // The rollback sets the flag back to false on every return from StartOrStopCollection, early
    // ones included; the test menu is refreshed on both sides so its entries follow the flag.
    const QScopedValueRollback underWay(collectClickUnderWay_, true);
    testMenu_->Refresh();
    StartOrStopCollection();
  }
  testMenu_->Refresh();
}

void MainWindow::StartOrStopCollection() {
  if (GetText(Id::按钮_采集) == StartCaption()) {
    SetEnabled(Id::按钮_采集, false);
    // Events may be handled during the waits below, so closing_ is checked after each of them.
    worker_.WaitUntilEnded();  // the thread of the last run may still be ending
    if (closing_) return;
    worker_.Start([this](const std::atomic<bool>& stopFlag, const FetchAbort& fetchAbort) {
      RunCollection(*this, stopFlag, results_, &fetchAbort);
    });
    PauseWithEvents(1000);
    if (closing_) return;
    // The stop caption is shown only if the worker is still running after the pause; a run that
    // has already ended leaves the start caption.
    SetText(Id::按钮_采集, worker_.IsRunning() ? StopCaption() : StartCaption());
    SetEnabled(Id::按钮_采集, true);
    return;
  }
  // The stop cuts the fetch under way short, so the run ends at its next
  // checkpoint and the button is back as soon as it has.
  SetEnabled(Id::按钮_采集, false);
  worker_.RequestStop();
  worker_.WaitUntilEnded();
  if (closing_) return;
  SetText(Id::按钮_采集, StartCaption());
  SetEnabled(Id::按钮_采集, true);
}

void MainWindow::OnCopyPlaceholderClicked() {
  // Copies the placeholder text "(*)" unless a step test or a suggestion is under way.
  if (!busy_) CopyToClipboard("(*)");
}

template <typename Action>
void MainWindow::RunBusy(Action action) {
  // A second call while one is under way, or after closing, does nothing; the busy cursor covers
  // the whole action and the test menu is refreshed while busy_ is set and again after it is
  // cleared.
  if (closing_ || busy_) return;
  {
    const QScopedValueRollback busy(busy_, true);
    testMenu_->Refresh();
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    action();
    QGuiApplication::restoreOverrideCursor();
  }
  testMenu_->Refresh();
}

void MainWindow::OnTestLabelClicked(int step) {
  // The step test gets fetchAbort_, so StopRunAndWait on close also cuts a test's fetch short.
  RunBusy([this, step] { RunStepTest(step, StepTestContext{*this, results_, &fetchAbort_}); });
}

void MainWindow::OnSuggestRules() {
  if (closing_ || busy_) return;
  // The run reads the settings while it goes; suggested ones would change it halfway.
  if (worker_.IsRunning() || collectClickUnderWay_) {
    Log(WordingGbk(Wording::suggestRefusedDuringRunLog));
    return;
  }
  RunBusy([this] { SuggestRulesInWindow(*this, &fetchAbort_); });
}

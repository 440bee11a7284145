#include "ui/log_view.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include "run/wording_text.h"
#include "run/wordings.h"
#include "text/gbk_text.h"
#include "ui/qt_text.h"

namespace {

// Space between the frame and the text, as other edit boxes keep it.
constexpr int kMargin = 4;
constexpr float kTabStop = 80;
// Characters Qt draws with no advance would never fill a row; a row holds at
// most this many bytes, so laying out and painting a row stays bounded.
constexpr std::size_t kMaxRowBytes = 4096;
// While appends keep coming, the view moves to the end at most once per interval.
constexpr int kFollowIntervalMs = 50;
constexpr float kLineBreak = -1;  // the advance table's mark for TAB, CR and LF

// The text as drawn: a byte that belongs to no GBK character travels as a lone
// surrogate, which is shown as the replacement character.
QString DisplayText(std::string_view gbk) {
  QString text = GbkToQString(gbk);
  for (QChar& unit : text) {
    if (unit.isSurrogate()) unit = QChar(QChar::ReplacementCharacter);
  }
  return text;
}

}  // namespace

LogView::LogView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setCursor(Qt::IBeamCursor);
  followTimer_.setSingleShot(true);
  followTimer_.setInterval(kFollowIntervalMs);
  connect(&followTimer_, &QTimer::timeout, this, [this] {
    if (!followPending_) return;
    followPending_ = false;
    FollowEnd();
    followTimer_.start();
  });
  MeasureFont();
}

void LogView::SetText(std::string_view gbk) {
  // A short text after a long one gives the memory back; otherwise the buffer is reused.
  if (gbk.size() < text_.capacity() / 4) {
    std::string(gbk).swap(text_);
    std::vector<std::size_t>{0}.swap(rowStarts_);
  } else {
    text_.assign(gbk);
  }
  anchor_ = cursor_ = 0;
  LayOutFrom(0);
  followPending_ = false;
  UpdateScrollBar();
  verticalScrollBar()->setValue(0);
  viewport()->update();
  emit TextChanged();
}

void LogView::Append(std::string_view gbk) {
  if (gbk.empty()) return;
  // A CR that ended the text may now be the first half of a CR LF: its row is laid out again.
  const bool endedWithCr = !text_.empty() && text_.back() == '\r';
  text_.append(gbk);
  std::size_t row = rowStarts_.size() - 1;
  if (endedWithCr && row > 0) --row;
  LayOutFrom(row);
  ScheduleFollowEnd();
  emit TextChanged();
}

std::size_t LogView::SelectionStart() const { return std::min(anchor_, cursor_); }
std::size_t LogView::SelectionEnd() const { return std::max(anchor_, cursor_); }

void LogView::Select(std::size_t anchor, std::size_t position) {
  anchor_ = std::min(anchor, text_.size());
  MoveCursor(std::min(position, text_.size()), true);
}

void LogView::SelectAll() { Select(0, text_.size()); }

void LogView::CopySelection() const {
  if (SelectionStart() == SelectionEnd()) return;
  QString text = GbkToQString(std::string_view(text_).substr(SelectionStart(), SelectionEnd() - SelectionStart()));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar(u'\r'), QChar(u'\n'));
  QGuiApplication::clipboard()->setText(text);
}

std::size_t LogView::FirstVisibleRow() const { return static_cast<std::size_t>(verticalScrollBar()->value()); }

std::string_view LogView::RowText(std::size_t row) const {
  return std::string_view(text_).substr(rowStarts_[row], RowEnd(row) - rowStarts_[row]);
}

void LogView::MeasureFont() {
  drawFont_ = font();
  // Kerning and ligatures would make a row's drawn width differ from the sum of
  // its characters' advances, which the layout and the selection rely on.
  drawFont_.setKerning(false);
  drawFont_.setStyleStrategy(QFont::StyleStrategy(drawFont_.styleStrategy() | QFont::PreferNoShaping));
  metrics_ = QFontMetricsF(drawFont_);
  byteAdvance_.assign(256, 0);
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == '\t' || byte == '\r' || byte == '\n') {
      byteAdvance_[byte] = kLineBreak;
    } else {
      const char bytes[1] = {static_cast<char>(byte)};
      byteAdvance_[byte] = static_cast<float>(metrics_.horizontalAdvance(DisplayText(std::string_view(bytes, 1))));
    }
  }
  pairAdvance_.assign(0x10000, -1);
  rowHeight_ = std::max(1, static_cast<int>(std::ceil(metrics_.lineSpacing())));
  ascent_ = static_cast<int>(std::ceil(metrics_.ascent()));
}

float LogView::AdvanceOfPair(unsigned char lead, unsigned char trail) {
  float& advance = pairAdvance_[lead << 8 | trail];
  if (advance < 0) {
    const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    advance = static_cast<float>(metrics_.horizontalAdvance(DisplayText(std::string_view(bytes, 2))));
  }
  return advance;
}

float LogView::TabAdvance(float x) const { return kTabStop - std::fmod(x, kTabStop); }

// Inlined into the layout's loop, which calls it for every character of the text.
[[gnu::always_inline]] inline LogView::Step LogView::StepAt(std::size_t position, float x) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text_.data());
  const unsigned char byte = bytes[position];
  const float advance = byteAdvance_[byte];
  if (byte < 0x80) return {1, advance >= 0 ? advance : TabAdvance(x)};
  if (IsGbkLeadByte(byte) && position + 1 < text_.size() && IsGbkTrailByte(bytes[position + 1])) {
    return {2, AdvanceOfPair(byte, bytes[position + 1])};
  }
  return {1, advance};
}

// One pass over the bytes from the row's start: every character is placed after
// the one before and starts a new row when it would cross the right edge.
void LogView::LayOutFrom(std::size_t row) {
  rowStarts_.resize(row + 1);
  const float width = LayoutWidth();
  const std::size_t size = text_.size();
  std::size_t rowStart = rowStarts_.back();
  std::size_t i = rowStart;
  float x = 0;
  while (i < size) {
    const char byte = text_[i];
    if (byte == '\n' || byte == '\r') {
      ++i;
      if (byte == '\r' && i < size && text_[i] == '\n') ++i;
      rowStarts_.push_back(rowStart = i);
      x = 0;
      continue;
    }
    Step step = StepAt(i, x);
    if (i != rowStart && (x + step.advance > width || i - rowStart >= kMaxRowBytes)) {
      rowStarts_.push_back(rowStart = i);
      x = 0;
      step = StepAt(i, x);
    }
    x += step.advance;
    i += step.length;
  }
  laidOutWidth_ = width;
}

void LogView::LayOutAll() {
  // The row holding the first byte in sight stays in sight.
  const std::size_t firstByte = rowStarts_[std::min(FirstVisibleRow(), rowStarts_.size() - 1)];
  const bool atEnd = verticalScrollBar()->value() == verticalScrollBar()->maximum();
  LayOutFrom(0);
  UpdateScrollBar();
  if (atEnd) {
    ScrollToEnd();
  } else {
    verticalScrollBar()->setValue(static_cast<int>(RowOf(firstByte)));
  }
  viewport()->update();
}

float LogView::LayoutWidth() const { return std::max(1.0f, static_cast<float>(viewport()->width() - 2 * kMargin)); }

int LogView::VisibleRows() const { return std::max(1, (viewport()->height() - 2 * kMargin) / rowHeight_); }

void LogView::UpdateScrollBar() {
  const std::size_t rows = std::min<std::size_t>(rowStarts_.size(), INT_MAX);
  verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(rows) - VisibleRows()));
  verticalScrollBar()->setPageStep(VisibleRows());
  verticalScrollBar()->setSingleStep(1);
}

void LogView::ScrollToEnd() { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); }

void LogView::EnsurePositionVisible(std::size_t position) {
  const int row = static_cast<int>(RowOf(position));
  const int first = verticalScrollBar()->value();
  if (row < first) {
    verticalScrollBar()->setValue(row);
  } else if (row >= first + VisibleRows()) {
    verticalScrollBar()->setValue(row - VisibleRows() + 1);
  }
}

void LogView::FollowEnd() {
  UpdateScrollBar();
  ScrollToEnd();
  viewport()->update();
}

// A run appends to the log twice per article; moving the scroll bar and
// painting after each append would cost more than the article. The text and
// rows change at once, the scroll bar and the picture follow within one interval.
void LogView::ScheduleFollowEnd() {
  if (followTimer_.isActive()) {
    followPending_ = true;
    return;
  }
  FollowEnd();
  followTimer_.start();
}

std::size_t LogView::RowOf(std::size_t position) const {
  return static_cast<std::size_t>(std::upper_bound(rowStarts_.begin(), rowStarts_.end(), position) -
                                  rowStarts_.begin()) -
         1;
}

std::size_t LogView::RowEnd(std::size_t row) const {
  if (row + 1 >= rowStarts_.size()) return text_.size();
  std::size_t end = rowStarts_[row + 1];
  // A row ends with the line break that closed it, or wraps with none.
  if (text_[end - 1] == '\n') {
    --end;
    if (end > rowStarts_[row] && text_[end - 1] == '\r') --end;
  } else if (text_[end - 1] == '\r') {
    --end;
  }
  return end;
}

float LogView::XOf(std::size_t row, std::size_t position) {
  const std::size_t end = std::min(position, RowEnd(row));
  float x = 0;
  for (std::size_t i = rowStarts_[row]; i < end;) {
    const Step step = StepAt(i, x);
    x += step.advance;
    i += step.length;
  }
  return x;
}

std::size_t LogView::PositionAt(std::size_t row, float x) {
  const std::size_t end = RowEnd(row);
  float left = 0;
  for (std::size_t i = rowStarts_[row]; i < end;) {
    const Step step = StepAt(i, left);
    if (x < left + step.advance / 2) return i;
    left += step.advance;
    i += step.length;
  }
  return end;
}

std::size_t LogView::PositionAt(const QPoint& viewportPoint) {
  const int rowInView = std::max(0, viewportPoint.y() - kMargin) / rowHeight_;
  const std::size_t row = std::min(FirstVisibleRow() + static_cast<std::size_t>(rowInView), rowStarts_.size() - 1);
  return PositionAt(row, static_cast<float>(viewportPoint.x() - kMargin));
}

std::size_t LogView::NextPosition(std::size_t position) {
  if (position >= text_.size()) return text_.size();
  const std::size_t row = RowOf(position);
  // A line break is passed over as one step.
  if (position == RowEnd(row) && row + 1 < rowStarts_.size()) return rowStarts_[row + 1];
  return position + StepAt(position, 0).length;
}

std::size_t LogView::PreviousPosition(std::size_t position) {
  if (position == 0) return 0;
  std::size_t row = RowOf(position);
  if (position == rowStarts_[row]) {
    --row;
    if (RowEnd(row) < position) return RowEnd(row);  // before the line break
  }
  // GBK cannot be read backwards: walk the row from its start.
  std::size_t previous = rowStarts_[row];
  for (std::size_t i = previous; i < position; i += StepAt(i, 0).length) previous = i;
  return previous;
}

std::size_t LogView::Moved(std::size_t position, Motion motion) {
  const std::size_t row = RowOf(position);
  const std::size_t lastRow = rowStarts_.size() - 1;
  const std::size_t page = static_cast<std::size_t>(VisibleRows());
  switch (motion) {
    case Motion::NextChar:
      return NextPosition(position);
    case Motion::PreviousChar:
      return PreviousPosition(position);
    case Motion::NextRow:
      return row == lastRow ? text_.size() : PositionAt(row + 1, XOf(row, position));
    case Motion::PreviousRow:
      return row == 0 ? 0 : PositionAt(row - 1, XOf(row, position));
    case Motion::PageDown:
      return PositionAt(std::min(row + page, lastRow), XOf(row, position));
    case Motion::PageUp:
      return PositionAt(row - std::min(row, page), XOf(row, position));
    case Motion::RowStart:
      return rowStarts_[row];
    case Motion::RowEnd:
      return RowEnd(row);
    case Motion::Start:
      return 0;
    case Motion::End:
      return text_.size();
  }
  return position;
}

void LogView::MoveCursor(std::size_t position, bool keepAnchor) {
  cursor_ = position;
  if (!keepAnchor) anchor_ = position;
  EnsurePositionVisible(position);
  viewport()->update();
}

bool LogView::event(QEvent* event) {
  // The view's own keys win over shortcuts of the window.
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::SelectAll)) {
      event->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(event);
}

void LogView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    CopySelection();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    SelectAll();
    return;
  }
  struct KeyMotion {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    Motion motion;
  };
  static constexpr std::array<KeyMotion, 10> kKeys = {{
      {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, Motion::NextChar},
      {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, Motion::PreviousChar},
      {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, Motion::NextRow},
      {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, Motion::PreviousRow},
      {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, Motion::RowStart},
      {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, Motion::RowEnd},
      {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, Motion::PageDown},
      {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, Motion::PageUp},
      {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, Motion::Start},
      {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, Motion::End},
  }};
  for (const KeyMotion& key : kKeys) {
    const bool select = event->matches(key.select);
    if (select || event->matches(key.move)) {
      MoveCursor(Moved(cursor_, key.motion), select);
      return;
    }
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void LogView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  MoveCursor(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void LogView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
  // Dragging past the top or bottom edge scrolls a row at a time.
  const QPoint point = event->position().toPoint();
  if (point.y() < 0) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
  if (point.y() >= viewport()->height()) verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  MoveCursor(PositionAt(QPoint(point.x(), std::clamp(point.y(), 0, viewport()->height() - 1))), true);
}

void LogView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}

void LogView::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* copy = menu.addAction(WordingText(Wording::logCopyAction), this, &LogView::CopySelection);
  copy->setShortcut(QKeySequence::Copy);
  copy->setEnabled(SelectionStart() != SelectionEnd());
  QAction* selectAll = menu.addAction(WordingText(Wording::logSelectAllAction), this, &LogView::SelectAll);
  selectAll->setShortcut(QKeySequence::SelectAll);
  selectAll->setEnabled(!text_.empty());
  menu.exec(event->globalPos());
}

void LogView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void LogView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void LogView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (LayoutWidth() != laidOutWidth_) {
    LayOutAll();
  } else {
    UpdateScrollBar();
  }
}

void LogView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    MeasureFont();
    LayOutAll();
  }
}

void LogView::scrollContentsBy(int, int) { viewport()->update(); }

void LogView::DrawRow(QPainter& painter, std::size_t row, float y) {
  const float baseline = y + static_cast<float>(ascent_);
  const std::size_t end = RowEnd(row);
  std::size_t pieceStart = rowStarts_[row];
  float pieceX = 0;
  float x = 0;
  const auto drawPiece = [&](std::size_t pieceEnd) {
    if (pieceEnd > pieceStart) {
      painter.drawText(QPointF(kMargin + pieceX, baseline),
                       DisplayText(std::string_view(text_).substr(pieceStart, pieceEnd - pieceStart)));
    }
  };
  for (std::size_t i = pieceStart; i < end;) {
    const Step step = StepAt(i, x);
    x += step.advance;
    if (text_[i] == '\t') {
      drawPiece(i);
      pieceStart = i + 1;
      pieceX = x;
    }
    i += step.length;
  }
  drawPiece(end);
}

void LogView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(drawFont_);
  const QPalette& colours = palette();
  // The selection is hidden while the view has no focus, as in the other edit boxes.
  const QPalette::ColorGroup selectionGroup =
      !isEnabled() ? QPalette::Disabled : (hasFocus() ? QPalette::Active : QPalette::Inactive);
  const std::size_t selectionStart = SelectionStart();
  const std::size_t selectionEnd = SelectionEnd();
  const std::size_t cursorRow = RowOf(cursor_);
  const int height = viewport()->height();
  float y = kMargin;
  for (std::size_t row = FirstVisibleRow(); row < rowStarts_.size() && y < static_cast<float>(height);
       ++row, y += static_cast<float>(rowHeight_)) {
    painter.setPen(colours.color(QPalette::Text));
    DrawRow(painter, row, y);
    const std::size_t start = rowStarts_[row];
    const std::size_t end = RowEnd(row);
    const std::size_t next = row + 1 < rowStarts_.size() ? rowStarts_[row + 1] : text_.size();
    if (selectionStart < selectionEnd && selectionStart < next && selectionEnd > start) {
      const float left = selectionStart <= start ? 0 : XOf(row, selectionStart);
      float right = XOf(row, selectionEnd);
      // A selected line break shows as a selected blank at the row's end.
      if (selectionEnd > end && end < next) right += static_cast<float>(metrics_.horizontalAdvance(u' '));
      const QRectF area(kMargin + left, y, right - left, rowHeight_);
      painter.fillRect(area, colours.color(selectionGroup, QPalette::Highlight));
      painter.save();
      painter.setClipRect(area);
      painter.setPen(colours.color(selectionGroup, QPalette::HighlightedText));
      DrawRow(painter, row, y);
      painter.restore();
    }
    if (hasFocus() && row == cursorRow) {
      const float x = kMargin + XOf(row, cursor_);
      painter.setPen(colours.color(QPalette::Text));
      painter.drawLine(QPointF(x, y), QPointF(x, y + static_cast<float>(rowHeight_) - 1));
    }
  }
}

// The log box: a read-only view of a GBK text of any size that shows it at once.
//
// The text is kept as it came, byte for byte. Lines end at CR LF (a lone LF or
// CR ends one too) and wrap at the view's width after any character, so a run
// without a break opportunity costs no more than any other text. An index of
// row starts, built from a cached advance per character, lets the view lay out
// an append by looking at the appended bytes alone and paint only the rows in
// sight. The user selects with the mouse or the keyboard and copies the
// selection; the text cannot be typed into.
#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QFontMetricsF>
#include <QTimer>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

class LogView final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit LogView(QWidget* parent = nullptr);

  const std::string& Text() const { return text_; }
  // Replaces the text; the view shows its first row and nothing is selected.
  void SetText(std::string_view gbk);
  // Adds the text at the end and scrolls to the end (while appends keep coming,
  // at most once per 50 ms); a selection stays.
  void Append(std::string_view gbk);

  // The selection as byte offsets into Text(), start <= end; equal when empty.
  std::size_t SelectionStart() const;
  std::size_t SelectionEnd() const;
  void Select(std::size_t anchor, std::size_t position);
  void SelectAll();
  // Puts the selection on the clipboard as plain text ("\n" ends its lines).
  void CopySelection() const;

  // The rows the text is laid out in and the first one in sight.
  std::size_t RowCount() const { return rowStarts_.size(); }
  std::size_t FirstVisibleRow() const;
  // The row's bytes without the line break that ends it.
  std::string_view RowText(std::size_t row) const;

 signals:
  void TextChanged();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  enum class Motion { NextChar, PreviousChar, NextRow, PreviousRow, RowStart, RowEnd, PageDown, PageUp, Start, End };

  // Advances of the font drawn with, for every one-byte character and, measured
  // when first met, every two-byte one.
  void MeasureFont();
  float AdvanceOfPair(unsigned char lead, unsigned char trail);
  float TabAdvance(float x) const;
  // The character at `position` (not CR or LF) drawn at `x`: its bytes and advance.
  struct Step {
    std::size_t length;
    float advance;
  };
  Step StepAt(std::size_t position, float x);
  // Lays out the text again from the start of `row` to its end.
  void LayOutFrom(std::size_t row);
  void LayOutAll();
  float LayoutWidth() const;
  int VisibleRows() const;
  void UpdateScrollBar();
  void ScrollToEnd();
  void EnsurePositionVisible(std::size_t position);
  void FollowEnd();  // the scroll bar fits the rows and shows the last
  void ScheduleFollowEnd();

  std::size_t RowOf(std::size_t position) const;
  std::size_t RowEnd(std::size_t row) const;  // where the row's bytes end, its line break left out
  float XOf(std::size_t row, std::size_t position);
  std::size_t PositionAt(std::size_t row, float x);
  std::size_t PositionAt(const QPoint& viewportPoint);
  std::size_t Moved(std::size_t position, Motion motion);
  std::size_t PreviousPosition(std::size_t position);
  std::size_t NextPosition(std::size_t position);
  void MoveCursor(std::size_t position, bool keepAnchor);

  // The row as Qt draws it, a TAB splitting it into pieces placed at tab stops.
  void DrawRow(QPainter& painter, std::size_t row, float y);

  std::string text_;
  std::vector<std::size_t> rowStarts_{0};  // byte offset of every row's first character
  QFont drawFont_;
  QFontMetricsF metrics_{drawFont_};
  std::vector<float> byteAdvance_;  // 256 entries; negative for TAB, CR and LF
  std::vector<float> pairAdvance_;  // lead << 8 | trail; negative until measured
  float tabStop_ = 80;
  int rowHeight_ = 1;
  int ascent_ = 0;
  float laidOutWidth_ = 0;  // the width the rows were laid out for
  std::size_t anchor_ = 0;  // where the selection began
  std::size_t cursor_ = 0;  // where it ends, and where the keyboard moves from
  bool dragging_ = false;
  QTimer followTimer_;
  bool followPending_ = false;  // text was appended since the view last followed the end
};

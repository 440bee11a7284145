// A label that can be clicked: Clicked() is emitted when the left mouse button
// is released over the label, or when Enter or Space is pressed while it has
// the keyboard focus. It takes the focus by Tab and by a click, and shows it
// with a focus frame.
#pragma once

#include <QLabel>

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickLabel(const QString& text, QWidget* parent = nullptr);

 signals:
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

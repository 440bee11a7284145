// A label that can be clicked: Clicked() is emitted when the left mouse button
// is released over the label.
#pragma once

#include <QLabel>

class ClickLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

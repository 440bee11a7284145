#include "ui/click_label.h"

#include <QMouseEvent>

// The press is taken so that the release comes back to this label.
void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    event->accept();
  } else {
    QLabel::mousePressEvent(event);
  }
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    emit Clicked();
    return;
  }
  QLabel::mouseReleaseEvent(event);
}

/*
 * Renders the SVG once per listed size into a pixmap and gathers them in one QIcon.
 */
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "ui/window_icon.h"

QIcon GleanerIcon() {
  QSvgRenderer renderer(QStringLiteral(":/gleaner.svg"));
  if (!renderer.isValid()) return {};
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so it is cleared first.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

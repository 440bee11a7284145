// gleaner-window-screenshot [FILE.png]: takes the README's pictures of the
// window on the sample site. It writes the window at start (the collect button
// disabled) to FILE-start.png, tests the six steps, collects two listing pages
// and writes the window after the run to FILE.png (docs/screenshot.png when no
// file is given, so it is run from the repository root). The window runs on
// the offscreen platform unless QT_QPA_PLATFORM says otherwise, with a
// temporary home folder that receives the article files.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <string>

#include "run/control_id.h"
#include "run/step_results.h"
#include "run/wordings.h"
#include "tools/sample_site/sample_site.h"
#include "ui/main_window.h"

namespace {

void Click(MainWindow& window, ControlId control) {
  QWidget* widget = window.Control(control);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Serves events until the run has ended (its caption says so and the button is
// back), or a minute has passed.
bool WaitForRunEnd(MainWindow& window) {
  const std::string ended = WordingGbk(Wording::ended);
  const std::string startCaption = WordingGbk(Wording::startCaption);
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 60'000) {
    if (window.GetText(ControlId::主窗口).ends_with(ended) && window.GetText(ControlId::按钮_采集) == startCaption) {
      return true;
    }
    QTest::qWait(20);
  }
  return false;
}

bool Save(MainWindow& window, const QString& file) {
  if (window.grab().save(file, "PNG")) return true;
  std::fprintf(stderr, "gleaner-window-screenshot: cannot write %s\n", qPrintable(file));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  qputenv("HOME", QFile::encodeName(home.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + "/.config"));
  QDir(home.path()).mkdir(QStringLiteral("Desktop"));

  QApplication app(argc, argv);
  if (argc > 2) {
    std::fprintf(stderr, "usage: gleaner-window-screenshot [FILE.png]\n");
    return 2;
  }
  // Qt has taken its own options out of argv; what is left and looks like an
  // option is one this tool has not, never a file name to write over.
  if (argc == 2 && argv[1][0] == '-') {
    std::fprintf(stderr,
                 "gleaner-window-screenshot: %s is not a file name (the only argument is FILE.png)\n"
                 "usage: gleaner-window-screenshot [FILE.png]\n",
                 argv[1]);
    return 2;
  }
  const QString afterRun = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshot.png");
  QString atStart = afterRun;
  atStart.replace(QStringLiteral(".png"), QStringLiteral("-start.png"));

  SampleSite site;
  if (!site.Start()) {
    std::fprintf(stderr, "gleaner-window-screenshot: the sample site did not start\n");
    return 1;
  }
  StepResults results;
  MainWindow window(results);
  window.SetText(ControlId::编辑框_翻页地址, site.ListingTemplate());
  window.show();
  // A first start can be slow to show (fonts read afresh, Wine making its prefix).
  if (!QTest::qWaitForWindowExposed(&window, 120'000)) {
    std::fprintf(stderr, "gleaner-window-screenshot: the window was not shown\n");
    return 1;
  }
  if (!Save(window, atStart)) return 1;

  for (int step = 1; step <= 6; ++step) Click(window, TestLabelOfStep(step));
  window.SetText(ControlId::编辑框_目标页号, "2");
  Click(window, ControlId::按钮_采集);
  if (!WaitForRunEnd(window)) {
    std::fprintf(stderr, "gleaner-window-screenshot: the run did not end\n");
    return 1;
  }
  return Save(window, afterRun) ? 0 : 1;
}

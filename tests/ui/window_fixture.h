// The real main window on the offscreen platform, with a temporary home folder
// (its Desktop receives the article files) and, for the tests that fetch, the
// sample news site on 127.0.0.1 typed into the template box.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPalette>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "run/step_results.h"
#include "tests/support/gbk_literal.h"
#include "tests/support/home_folder.h"
#include "tests/support/sample_site_expectations.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_files.h"
#include "tools/sample_site/sample_site.h"
#include "ui/main_window.h"

// Runs the event loop until `done` holds; false after `limit` (a bound for hangs
// only). Events are served as they arrive, so the worker's window requests are
// not slowed down by the wait.
template <typename Condition>
bool WaitUntil(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  QEventLoop loop;
  QTimer poll;
  QElapsedTimer clock;
  clock.start();
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || clock.elapsed() > limit.count()) loop.quit();
  });
  poll.start(5);
  if (!done()) loop.exec();
  return done();
}

// Runs the application's event loop until the program quits and gives its exit
// code; 99 when it has not quit after `guard` (a bound for hangs only).
inline int ExecUntilQuit(std::chrono::seconds guard = std::chrono::seconds(60)) {
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  limit.start(guard);
  return QApplication::exec();
}

class WindowTest : public testing::Test {
 protected:
  explicit WindowTest(SampleSiteOptions siteOptions = {}) : site_(siteOptions) {}

  void SetUp() override {
    PointHomeAt(home_.Path());
    std::filesystem::create_directory(Desktop());
    ASSERT_TRUE(site_.Start());
    window_ = std::make_unique<MainWindow>(results_);
    window_->SetText(ControlId::编辑框_翻页地址, site_.ListingTemplate());
    window_->show();
  }

  void TearDown() override { window_.reset(); }

  MainWindow& Window() { return *window_; }
  std::filesystem::path Desktop() const { return home_.Path() / "Desktop"; }
  std::string Text(ControlId control) { return window_->GetText(control); }
  std::string Log() { return Text(ControlId::编辑框_综合记录); }
  std::string Base() const { return site_.BaseUrl(); }
  std::string Address(std::string_view path) const { return Base() + std::string(path); }
  // Where a run with the default settings writes its files.
  std::filesystem::path OutputFolder() const { return Desktop() / "TXT"; }

  // A left click in the middle of a widget, as the user makes it.
  void Click(WidgetId id) {
    QWidget* widget = window_->Widget(id);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
  }
  void Click(ControlId control) { Click(WidgetOf(control)); }

  void ClickCollect() { Click(ControlId::按钮_采集); }
  // A run that went to its end has made its last two window calls: the caption
  // says it ended, then the button is back.
  bool RunEnded() {
    return Text(ControlId::主窗口).ends_with(Gbk(" 【结束】")) && Text(ControlId::按钮_采集) == Gbk("开始采集");
  }
  // As after a step 6 test: the collect button can be clicked.
  void MakeReady() { Window().SetEnabled(ControlId::按钮_采集, true); }

  Rgb Colour(ControlId control) const {
    const QColor colour = window_->Control(control)->palette().color(QPalette::WindowText);
    return {colour.red(), colour.green(), colour.blue()};
  }
  bool Shown(ControlId control) const { return window_->Control(control)->isVisible(); }
  bool Enabled(ControlId control) const { return window_->Control(control)->isEnabled(); }

  TemporaryFolder home_;
  SampleSite site_;
  StepResults results_;
  std::unique_ptr<MainWindow> window_;
};

// gleaner-collect RULES [--out DIR] [--test] [--quiet]: the window's
// collection run, or its six step tests, on the settings of a rules file,
// without a window: for a terminal, ssh, cron or a container. The run and the
// tests go through a window held in memory on a worker thread, as the window
// runs them on its worker; this thread prints, watches the signals and keeps
// the progress line going.
#include <curl/curl.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "run/article_file.h"
#include "run/atomic_file.h"
#include "run/collection_run.h"
#include "run/desktop_folder.h"
#include "run/event_processing.h"
#include "run/memory_window.h"
#include "run/rules_file.h"
#include "run/run_report.h"
#include "run/step_tests.h"
#include "run/stop_signals.h"
#include "text/gbk_codec.h"

namespace {

using enum ControlId;

enum ExitStatus {
  kAllSaved = 0,
  kSomeNotSaved = 1,  // also: a step test did not pass
  kUsageOrRules = 2,
  kNoOutputFolder = 3,
  kStoppedBySignal = 130,
};

struct Arguments {
  QString rulesPath;
  QString outputFolder;  // empty: the rules' output folder below the desktop
  bool test = false;
  bool quiet = false;
};

void PrintError(const std::string& utf8) {
  const std::string line = "gleaner-collect: " + utf8 + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// Parses the command line; --help and --version print and end the program
// here. Null (after a message) on a usage error.
std::unique_ptr<Arguments> ParseArguments(const QCoreApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("按规则文件采集网站文章，不需要窗口。\n"
                     "退出状态：0 全部保存；1 有文章失败或未能保存，或 --test 有一步未通过；\n"
                     "2 用法错误或规则文件无法读取、无效；3 无法建立输出目录；130 被信号停止。"));
  parser.addPositionalArgument(QStringLiteral("RULES"), QStringLiteral("规则文件（.rules.json）"));
  const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("把文章写到 DIR，代替桌面上的输出目录。"),
                               QStringLiteral("DIR"));
  const QCommandLineOption test(QStringLiteral("test"), QStringLiteral("依次运行六步测试并显示各步结果，不采集。"));
  const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("只显示最后的总结。"));
  parser.addOptions({out, test, quiet});
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();

  if (!parser.parse(application.arguments())) {
    PrintError(Utf8(parser.errorText()) + "（--help 显示用法）");
    return nullptr;
  }
  if (parser.isSet(help)) parser.showHelp(EXIT_SUCCESS);
  if (parser.isSet(version)) parser.showVersion();
  const QStringList positional = parser.positionalArguments();
  if (positional.size() != 1) {
    PrintError(positional.empty() ? "缺少规则文件（--help 显示用法）" : "只能给一个规则文件（--help 显示用法）");
    return nullptr;
  }
  auto arguments = std::make_unique<Arguments>();
  arguments->rulesPath = positional.front();
  arguments->outputFolder = parser.value(out);
  arguments->test = parser.isSet(test);
  arguments->quiet = parser.isSet(quiet);
  if (parser.isSet(out) && arguments->outputFolder.isEmpty()) {
    PrintError("--out 需要一个目录");
    return nullptr;
  }
  return arguments;
}

// The output folder the run writes to, made if missing; empty when it cannot be made.
std::filesystem::path MakeOutputFolder(const Arguments& arguments, MemoryWindow& window) {
  const std::filesystem::path folder =
      arguments.outputFolder.isEmpty()
          ? OutputFolderPath(DesktopFolder(), window.Text(编辑框_输出目录))
          : std::filesystem::absolute(QFile::encodeName(arguments.outputFolder).toStdString());
  if (!EnsureFolderExists(folder)) {
    PrintError("无法建立输出目录：" + folder.string());
    return {};
  }
  return folder;
}

// Runs `work` on a new thread while this thread serves the event loop; returns
// when it has ended and every report it posted here has been handled.
template <typename Work>
void RunOnWorker(Work work) {
  std::unique_ptr<QThread> worker(QThread::create(std::move(work)));
  QObject::connect(worker.get(), &QThread::finished, QCoreApplication::instance(), &QCoreApplication::quit);
  worker->start();
  QCoreApplication::exec();
  worker->wait();
}

// Runs `action` on the main thread, after what was posted before it.
template <typename Action>
void PostToMain(Action action) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(action), Qt::QueuedConnection);
}

// What both modes share: the stop flag and fetch abort that the first signal
// sets, and a second signal that ends the program at once.
struct Stopping {
  std::atomic<bool> flag{false};
  FetchAbort fetchAbort;
};

std::unique_ptr<StopSignals> WatchSignals(Stopping& stopping, RunReport* report) {
  return std::make_unique<StopSignals>(
      [&stopping, report] {
        stopping.flag.store(true);
        stopping.fetchAbort.Abort();
        const std::string notice = "收到停止信号，正在停止（再发一次立即退出）";
        if (report != nullptr) {
          report->Notice(notice);
        } else {
          PrintError(notice);
        }
      },
      [] {
        // Once held, no article file is half written and no temporary file
        // exists; it is never given back, so none is started before the end.
        HoldAtomicWrites().release();
        std::fflush(stdout);
        PrintError("立即退出");
        std::_Exit(kStoppedBySignal);
      });
}

// Whether the indicator moved past `step` during its test: the next step's
// label turned red, or after step 6 the collect button was enabled.
bool StepPassed(const MemoryWindow& window, int step) {
  return step < 6 ? window.TextColour(TestLabelOfStep(step + 1)) == kIndicatorRed : window.Enabled(按钮_采集);
}

std::string StepName(int step) {
  static constexpr const char* kCircled[] = {"①", "②", "③", "④", "⑤", "⑥"};
  return std::string("第") + kCircled[step - 1] + "步";
}

int TestSteps(const Arguments& arguments, MemoryWindow& window) {
  Stopping stopping;
  const std::unique_ptr<StopSignals> stopSignals = WatchSignals(stopping, nullptr);
  int failedStep = 0;
  StepResults results;
  RunOnWorker([&] {
    const StepTestContext context{window, results, &stopping.fetchAbort};
    for (int step = 1; step <= 6 && !stopping.flag.load(); ++step) {
      RunStepTest(step, context);
      const bool passed = StepPassed(window, step);
      if (!passed) failedStep = step;
      std::string output = LogTextForTerminal(window.Text(编辑框_综合记录));
      if (!output.ends_with('\n')) output += '\n';
      PostToMain([output = std::move(output), quiet = arguments.quiet] {
        if (!quiet) std::fwrite(output.data(), 1, output.size(), stdout);
        std::fflush(stdout);
      });
      if (!passed) break;
    }
  });
  std::string summary;
  int status = kAllSaved;
  if (stopSignals->Received()) {
    summary = "【已停止】 测试被信号停止";
    status = kStoppedBySignal;
  } else if (failedStep != 0) {
    summary = "【测试未通过】 " + StepName(failedStep) + "测试未通过";
    status = kSomeNotSaved;
  } else {
    summary = "【测试通过】 第①步到第⑥步全部通过";
  }
  std::fputs((summary + "\n").c_str(), stdout);
  return status;
}

int Collect(const Arguments& arguments, MemoryWindow& window) {
  CollectionRunOptions options;
  options.outputFolder = MakeOutputFolder(arguments, window);
  if (options.outputFolder.empty()) return kNoOutputFolder;

  std::FILE* progress = isatty(STDERR_FILENO) ? stderr : nullptr;
  RunReport report(stdout, progress, arguments.quiet, GbkToUtf8(window.Text(编辑框_目标页号)));
  Stopping stopping;
  const std::unique_ptr<StopSignals> stopSignals = WatchSignals(stopping, &report);
  options.abort = &stopping.fetchAbort;
  options.listingPageStarted = [&report](std::int32_t page) {
    PostToMain([&report, page] { report.PageStarted(page); });
  };
  window.recordCalls = false;
  window.afterCall = [&report](const WindowCall& call) {
    if (call.control != 编辑框_综合记录) return;
    if (call.kind == WindowCall::Kind::AppendText) {
      PostToMain([&report, text = call.text] { report.LogAppended(text); });
    } else if (call.kind == WindowCall::Kind::SetText) {
      PostToMain([&report, text = call.text] { report.LogReplaced(text); });
    }
  };
  QTimer clock;
  QObject::connect(&clock, &QTimer::timeout, &clock, [&report] { report.Tick(); });
  if (progress != nullptr) clock.start(1000);

  StepResults results;
  bool stopped = false;
  RunOnWorker([&] {
    RunCollection(window, stopping.flag, results, options);
    stopped = stopping.flag.load();
  });
  window.afterCall = nullptr;
  report.Finish(stopped);
  if (stopped) return kStoppedBySignal;
  return report.Figures().failed > 0 ? kSomeNotSaved : kAllSaved;
}

int Main(const QCoreApplication& application) {
  const std::unique_ptr<Arguments> arguments = ParseArguments(application);
  if (!arguments) return kUsageOrRules;

  const std::filesystem::path rulesFile = QFile::encodeName(arguments->rulesPath).toStdString();
  const RulesReading reading = ReadRulesFile(rulesFile);
  if (!reading.error.empty()) {
    PrintError(reading.error);
    return kUsageOrRules;
  }
  MemoryWindow window;
  ApplyRules(window, reading.rules);
  if (!arguments->quiet) {
    // The opened file, its unknown keys and its missing ones, as the window's log names them.
    const std::string opened = LogTextForTerminal(RulesOpenedLog(rulesFile, reading.rules));
    std::fwrite(opened.data(), 1, opened.size(), stdout);
  }
  return arguments->test ? TestSteps(*arguments, window) : Collect(*arguments, window);
}

}  // namespace

int main(int argc, char** argv) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  int status = 0;
  {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gleaner-collect"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GLEANER_VERSION));
    InstallQtEventProcessing();
    status = Main(application);
  }
  curl_global_cleanup();
  return status;
}

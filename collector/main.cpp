// gleaner-collect RULES [--out DIR] [--test] [--quiet]: the window's
// collection run, or its six step tests, on the settings of a rules file,
// without a window: for a terminal, ssh, cron or a container. The run and the
// tests go through a window held in memory on a worker thread, as the window
// runs them on its worker; this thread prints, watches the signals and keeps
// the progress line going.
//
// gleaner-collect --suggest TEMPLATE [--start N] [--step N] [--target N]
// [--write FILE] [--quiet]: 自动识别 on the site, the suggested rules as a
// rules file on standard output or in FILE.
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
#include "run/suggested_rules.h"
#include "text/gbk_codec.h"

namespace {

using enum ControlId;

enum ExitStatus {
  kAllSaved = 0,      // --suggest: every part was decided
  kSomeNotSaved = 1,  // also: a step test did not pass; --suggest: a part was not decided
  kUsageOrRules = 2,
  kNoOutputFolder = 3,  // also: --suggest cannot write its FILE
  kStoppedBySignal = 130,
};

struct Arguments {
  QString rulesPath;
  QString outputFolder;  // empty: the rules' output folder below the desktop
  bool test = false;
  bool quiet = false;
  // --suggest: the listing template, step 1's page numbers (empty: the
  // setting's default) and the file to write (empty: standard output).
  bool suggest = false;
  QString urlTemplate, startPage, pageStep, targetPage;
  QString rulesToWrite;
};

void PrintError(const std::string& utf8) {
  const std::string line = "gleaner-collect: " + utf8 + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

struct SuggestOptions {
  const QCommandLineOption &suggest, &start, &step, &target, &writeTo, &out, &test, &quiet;
};

// The arguments of --suggest; null (after a message) on a usage error.
std::unique_ptr<Arguments> SuggestArguments(const QCommandLineParser& parser, const SuggestOptions& options) {
  if (!parser.positionalArguments().empty() || parser.isSet(options.out) || parser.isSet(options.test)) {
    PrintError("--suggest 不能与规则文件、--out 或 --test 同用（--help 显示用法）");
    return nullptr;
  }
  auto arguments = std::make_unique<Arguments>();
  arguments->suggest = true;
  arguments->quiet = parser.isSet(options.quiet);
  arguments->urlTemplate = parser.value(options.suggest);
  if (arguments->urlTemplate.isEmpty()) {
    PrintError("--suggest 需要一个列表地址模板");
    return nullptr;
  }
  // The rules file refuses any other text for a page number, so none is let through.
  for (const auto& [option, value] :
       {std::pair{&options.start, &arguments->startPage}, std::pair{&options.step, &arguments->pageStep},
        std::pair{&options.target, &arguments->targetPage}}) {
    if (!parser.isSet(*option)) continue;
    *value = parser.value(*option);
    if (value->isEmpty() || !IsIntegerText(*value)) {
      PrintError("--" + Utf8(option->names().front()) + " 需要一个整数，而不是“" + Utf8(*value) + "”");
      return nullptr;
    }
  }
  arguments->rulesToWrite = parser.value(options.writeTo);
  if (parser.isSet(options.writeTo) && arguments->rulesToWrite.isEmpty()) {
    PrintError("--write 需要一个文件");
    return nullptr;
  }
  return arguments;
}

// Parses the command line; --help and --version print and end the program
// here. Null (after a message) on a usage error.
std::unique_ptr<Arguments> ParseArguments(const QCoreApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("按规则文件采集网站文章，不需要窗口。\n"
                     "--suggest 自动识别网站的规则，输出一个规则文件。\n"
                     "退出状态：0 全部保存（--suggest：全部识别）；1 有文章失败或未能保存，或 --test 有一步未通过\n"
                     "（--suggest：有规则未能识别，那些设置是默认值）；2 用法错误或规则文件无法读取、无效；\n"
                     "3 无法建立输出目录或写入 --write 的文件；130 被信号停止。"));
  parser.addPositionalArgument(QStringLiteral("RULES"), QStringLiteral("规则文件（.rules.json）"));
  const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("把文章写到 DIR，代替桌面上的输出目录。"),
                               QStringLiteral("DIR"));
  const QCommandLineOption test(QStringLiteral("test"), QStringLiteral("依次运行六步测试并显示各步结果，不采集。"));
  const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("只显示最后的总结。"));
  const QCommandLineOption suggest(
      QStringLiteral("suggest"),
      QStringLiteral("从 TEMPLATE（列表地址模板，页号处写 (*)）的网页自动识别规则，不采集。"),
      QStringLiteral("TEMPLATE"));
  const QCommandLineOption start(QStringLiteral("start"), QStringLiteral("--suggest 的起始页号。"),
                                 QStringLiteral("N"));
  const QCommandLineOption step(QStringLiteral("step"), QStringLiteral("--suggest 的递增数值。"), QStringLiteral("N"));
  const QCommandLineOption target(QStringLiteral("target"), QStringLiteral("--suggest 写入规则的目标页号。"),
                                  QStringLiteral("N"));
  const QCommandLineOption writeTo(QStringLiteral("write"), QStringLiteral("--suggest 把规则写到 FILE，代替标准输出。"),
                                   QStringLiteral("FILE"));
  parser.addOptions({out, test, quiet, suggest, start, step, target, writeTo});
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();

  if (!parser.parse(application.arguments())) {
    PrintError(Utf8(parser.errorText()) + "（--help 显示用法）");
    return nullptr;
  }
  if (parser.isSet(help)) parser.showHelp(EXIT_SUCCESS);
  if (parser.isSet(version)) parser.showVersion();
  const QStringList positional = parser.positionalArguments();
  if (parser.isSet(suggest)) return SuggestArguments(parser, {suggest, start, step, target, writeTo, out, test, quiet});
  for (const QCommandLineOption& suggestOnly : {start, step, target, writeTo}) {
    if (parser.isSet(suggestOnly)) {
      PrintError("--" + Utf8(suggestOnly.names().front()) + " 只用于 --suggest（--help 显示用法）");
      return nullptr;
    }
  }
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

void PrintToStderr(const std::string& gbkLog) {
  const std::string text = LogTextForTerminal(gbkLog);
  std::fwrite(text.data(), 1, text.size(), stderr);
}

// 自动识别: progress and report on standard error, the rules file on standard
// output or in the file to write. Boxes of parts not decided keep their
// defaults, and the status says so; a signal writes nothing.
int Suggest(const Arguments& arguments) {
  MemoryWindow window;  // every box at its default
  const auto setStep1 = [&window](Setting setting, const QString& value) {
    if (!value.isEmpty()) window.Text(SettingFieldOf(setting).control) = Utf8ToGbk(Utf8(value));
  };
  setStep1(Setting::urlTemplate, arguments.urlTemplate);
  setStep1(Setting::startPage, arguments.startPage);
  setStep1(Setting::pageStep, arguments.pageStep);
  setStep1(Setting::targetPage, arguments.targetPage);

  Stopping stopping;
  const std::unique_ptr<StopSignals> stopSignals = WatchSignals(stopping, nullptr);
  SuggestedRules suggested;
  RunOnWorker([&, urlTemplate = window.Text(编辑框_翻页地址), startPage = window.Text(编辑框_起始页号),
               pageStep = window.Text(编辑框_递增数值)] {
    suggested = SuggestSiteRules(urlTemplate, startPage, pageStep, &stopping.fetchAbort,
                                 [quiet = arguments.quiet](std::string_view line) {
                                   if (!quiet) PostToMain([line = std::string(line)] { PrintToStderr(line); });
                                 });
  });
  if (stopSignals->Received()) return kStoppedBySignal;

  const std::vector<Setting> undecided = UndecidedSettings(suggested.rules);
  // The report names each part not decided and why, so --quiet keeps it then.
  if (!arguments.quiet || !undecided.empty()) PrintToStderr(suggested.report);
  if (!undecided.empty()) {
    std::string keys;
    for (const Setting setting : undecided) {
      if (!keys.empty()) keys += "、";
      keys += SettingFieldOf(setting).field;
    }
    PrintError("未能识别，这些设置是默认值：" + keys);
  }
  ApplySuggestedRules(window, suggested.rules);
  const Rules rules = CollectRules(window);
  if (arguments.rulesToWrite.isEmpty()) {
    const std::string json = RulesJson(rules);
    std::fwrite(json.data(), 1, json.size(), stdout);
  } else {
    const std::filesystem::path file = QFile::encodeName(arguments.rulesToWrite).toStdString();
    if (!WriteRulesFile(file, rules)) {
      PrintError("无法写入规则文件：" + file.string());
      return kNoOutputFolder;
    }
    if (!arguments.quiet) std::fputs(("自动识别：规则已写入 " + file.string() + "\n").c_str(), stderr);
  }
  return undecided.empty() ? kAllSaved : kSomeNotSaved;
}

int Main(const QCoreApplication& application) {
  const std::unique_ptr<Arguments> arguments = ParseArguments(application);
  if (!arguments) return kUsageOrRules;
  if (arguments->suggest) return Suggest(*arguments);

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

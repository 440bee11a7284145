// The program's own texts in one table: the window caption, the collect
// button's captions, the pieces of the run's log lines and the step tests'
// headings and address lines, the log box's menu, the rules files' messages,
// and everything gleaner-collect prints (its help, messages, progress line and
// summaries). Texts are UTF-8 here; the run and the window use
// them as GBK through WordingGbk.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

enum class Wording {
  windowCaption,
  startCaption,
  stopCaption,
  articleAddress,  // a run's log line starts with it, then the address
  savedOpen,       // ... then this, the title and lineClose
  saveFailedOpen,  // ... or this, the title and lineClose
  lineClose,
  collectFailed,  // ... or this alone
  articlesUnit,   // the window caption while a run counts saved articles
  ended,          // added to the window caption when a run ends
  step1Heading,
  step2Heading,
  step3Heading,
  step4Heading,
  step5Heading,
  step6Heading,
  titleAddressLine,  // the step 4 test's address line, before the address
  bodyAddressLine,   // the step 5 test's address line, before the address
  logCopyAction,     // the log box's context menu
  logSelectAllAction,
  // Rules files. "%1", "%2", ... are filled by WordingFilled.
  rulesMenu,
  rulesOpenAction,
  rulesSaveAction,
  rulesSaveAsAction,
  rulesRecentMenu,
  rulesQuitAction,
  rulesDialogFilter,
  rulesOpenedLog,       // %1 the file
  rulesSavedLog,        // %1 the file
  rulesSaveFailedLog,   // %1 the file, %2 the system's reason
  rulesNotOpenedLog,    // %1 why (one of the rulesFile... messages)
  rulesUnknownKeyLog,   // %1 the key
  rulesMissingKeysLog,  // %1 the keys
  rulesRefusedDuringRunLog,
  // 自动识别 in the window.
  suggestAction,
  suggestStartLog,
  suggestDoneLog,
  suggestRefusedDuringRunLog,
  rulesFileUnreadable,  // %1 the file, %2 the system's reason
  rulesFileTooLarge,    // %1 the file, %2 its size, %3 the limit
  rulesFileEmpty,       // %1 the file
  rulesFileSyntax,      // %1 the file, %2 line, %3 column, %4 what was expected there
  rulesFileNotObject,   // %1 the file
  rulesFileNotRules,    // %1 the file, %2 the format key, %3 the format name
  rulesFileVersion,     // %1 the file, %2 the version key, %3 the version this program reads
  rulesKeyWrongType,    // %1 the file, %2 the key, %3 what was expected
  rulesLineWrongType,   // %1 the file, %2 the key, %3 the line number
  rulesExpectString,
  rulesExpectLines,
  rulesExpectInteger,
  rulesExpectFlag,
  jsonExpectValue,
  jsonExpectObjectEnd,
  jsonExpectArrayEnd,
  jsonExpectNameSeparator,
  jsonExpectValueSeparator,
  jsonExpectNumber,
  jsonExpectEscape,
  jsonExpectUtf8,
  jsonExpectStringEnd,
  jsonExpectObject,
  jsonTooDeep,
  jsonTooLarge,
  jsonExpectEnd,
  jsonEndedEarly,
  // Settings beyond the client area: the 规则 menu's action, the dialog's title
  // and one label per setting.
  settingsAction,
  settingsDialogTitle,
  delayMsLabel,
  rulesExpectChoice,  // what a choice setting's key must hold: %1 the choices
  // A run without a window: the progress line and the summary.
  progressStarting,
  progressPage,     // %1 the page number
  progressFigures,  // %1 the target page, %2 saved, %3 failed, %4 the elapsed time
  summaryFinished,  // %1 saved, %2 failed, %3 the elapsed time
  summaryStopped,   // as summaryFinished
  // gleaner-collect: its help, usage errors, messages and the end of --test and --suggest.
  collectorDescription,
  collectorRulesArgument,
  collectorOutOption,
  collectorTestOption,
  collectorQuietOption,
  collectorSuggestOption,
  collectorStartOption,
  collectorStepOption,
  collectorTargetOption,
  collectorWriteOption,
  collectorUsageError,  // a command line refused for another reason
  collectorSuggestAlone,
  collectorSuggestNoTemplate,
  collectorNotAnInteger,  // %1 the option, %2 the value given
  collectorWriteNoFile,
  collectorSuggestOnly,  // %1 the option
  collectorNoRulesFile,
  collectorTwoRulesFiles,
  collectorOutNoFolder,
  collectorOutputFolderNotMade,  // %1 the folder, %2 the system's reason
  collectorStopping,
  collectorEndingAtOnce,
  collectorTestsStopped,
  collectorTestFailed,  // %1 the step's circled number, %2 why
  stepNoLinks,          // why step ③ did not pass
  stepNoLinkToTest,     // why step ④ or ⑤ did not pass: step ③ left no link
  collectorTestsPassed,
  listSeparator,
  collectorRulesNotWritten,  // %1 the file, %2 the system's reason
  collectorRulesWritten,     // %1 the file
  // gleaner --help.
  programDescription,
  programFileArgument,
  programHelpOption,
  programVersionOption,
  // 自动识别's report.
  suggestReadLog,           // %1 the address
  suggestReadNothingLog,    // %1 the address
  suggestFoundLog,          // %1, %2 links on the two listing pages, %3 articles, %4 pages read, %5 at most
  suggestFirstTitleLog,     // %1 the title
  suggestPartHeldLog,       // %1 the part, %2 the articles
  suggestPartUncertainLog,  // %1 the part, %2 the articles, %3 those held on, %4 the others
  suggestFindLinesLog,      // %1 the lines
  suggestPartTitle,
  suggestPartBody,
  suggestListSeparator,
  suggestFirstPageWithoutLinks,
  suggestNoChangingLinkGroup,
  suggestNoRegion,
  suggestNoQuoting,
  suggestLinkNotExcludable,  // %1 the link
  suggestFirstPageLinksDiffer,
  suggestSecondPageLinksDiffer,
  suggestNoArticles,  // %1 the part
  suggestNoTitleElement,
  suggestNoTitleMarkers,
  suggestTitlesShared,  // %1 the articles
  suggestNoBodyText,
  suggestNoBodyMarkers,
  suggestBodiesEmpty,  // %1 the articles
  // The 测试 menu and the question before closing with changed rules.
  testMenu,
  testStepAction,  // %1 the step's circled number
  closeAskTitle,
  closeAskText,
  replaceAskText,  // %1 the file: asked before other rules replace changed ones  // %1 the rules file
  closeSaveButton,
  closeDontSaveButton,
  closeCancelButton,
  // gleaner-collect: its own help and version options, usage errors, the output folder.
  collectorHelpOption,
  collectorVersionOption,
  collectorUnknownOption,    // %1 the option as given
  collectorMissingValue,     // %1 the option
  collectorUnexpectedValue,  // %1 the option
  collectorOutputFolder,     // %1 the folder
  collectorNoDesktopFolder,  // %1 the desktop folder that does not exist, %2 the folder used instead
  collectorOutputClosed,
  // Settings beyond the client area added later: their dialog labels.
  userAgentLabel,
  obeyRobotsLabel,
  longestCrawlDelayLabel,
  crawlDelayLog,        // %1 the host, %2 the seconds robots.txt asks for
  crawlDelayCappedLog,  // %1 the host, %2 the seconds robots.txt asks for, %3 the longest pause
  // Why a page of a run or a step test was not collected: put after "【采集失败】".
  failHttpStatus,  // %1 the status
  failTimeOut,
  failDns,
  failRefused,
  failReset,
  failTls,
  failAborted,
  failTooLarge,
  failNotHttp,
  failTooManyRedirects,
  failOther,  // %1 the fetcher's own words
  failTitleNotFound,
  failBodyNotFound,
  failFileNotWritten,         // %1 the system's reason
  failTries,                  // %1 how many requests were made
  failRetryAfterBeyondLimit,  // %1 the seconds the site asked to wait, %2 the longest wait
  robotsUnreadSkippedLog,     // %1 the address, %2 why robots.txt could not be read
  savedAfterRetryClose,       // ends a saved line in place of lineClose; %1 how many requests were made
  listingPageFailedLog,       // %1 the address, %2 why
  robotsSkippedLog,           // %1 the address
  // What a finished run found when it could collect nothing, and the window's
  // first and last lines of a run.
  verdictSiteUnreachable,         // %1 why the last listing page failed
  verdictEveryListingPageFailed,  // %1 why the last listing page failed
  verdictNoArticleLink,
  verdictRefusedByRobots,
  verdictRobotsTxtUnread,    // %1 why robots.txt could not be read
  verdictLog,                // %1 the verdict
  summaryVerdict,            // added to the summary: %1 the verdict
  robotsSkippedCount,        // added to a summary: %1 article addresses robots.txt disallows
  runOutputFolderLog,        // %1 the folder
  runSummaryLog,             // %1 saved, %2 failed, %3 skipped, %4 robotsSkippedCount or "", %5 the folder
  stepFetchFailedLog,        // a step test's line after the page it showed; %1 why
  collectorSettingOption,    // %1 the setting's dialog label; an option set from a rules-file key
  collectorBadSettingValue,  // %1 the option, %2 the value given, %3 what it needs
  collectorIntegerRange,     // %1 the least, %2 the most
  // The output folder's state store.
  skipSavedLabel,
  stopAtSavedPageLabel,
  allSavedPageLog,              // %1 the listing page's number
  limitReachedLog,              // %1 the limit
  savedFileNamed,               // within a saved line, after the title: the file, when its name is not the title's
  skippedOpen,                  // a run's log line ends with it, the file and lineClose
  temporaryFilesRemovedLog,     // %1 how many
  refusedParentFolderLog,       // %1 the folder text
  refusedStoreNotADatabaseLog,  // %1 the store
  refusedStoreInUseLog,         // %1 the store
  refusedStoreNotWritableLog,   // %1 the store or folder
  refusedStoreNewerLog,         // %1 the store
  refusedStoreDamagedLog,       // %1 the store
  refusedStoreForeignLog,       // %1 the store
  refusedStoreLinkLog,          // %1 the store
  articlesSkippedUnit,          // the window caption after the saved count: %1 skipped
  summaryFinishedSkipped,       // as summaryFinished, %4 skipped
  summaryStoppedSkipped,
  progressSkipped,        // added to the progress line: %1 skipped
  rulesParentFolderPart,  // %1 the file, %2 the key
  collectorNewOnlyOption,
  collectorHistoryOption,
  collectorExportOption,
  collectorFormatOption,
  collectorFormatUnknown,  // %1 the format given
  collectorStoreOnly,      // %1 the option
  collectorStoreMissing,   // %1 the store
  collectorHistoryLine,    // %1 start, %2 end, %3 ending, %4 saved, %5 failed, %6 skipped, %7 rules
  runEndingFinished,
  runEndingStopped,
  runEndingSignal,
  runEndingNever,
  jsonDuplicateKey,  // %1 the key
  jsonControlCharacter,
  // The encoding of the article files.
  fileEncodingLabel,
  bodyCleaningLabel,
  lostCharactersNamed,  // within a saved line, before its close: %1 how many characters GBK lacks became "?"
  // Articles split over pages, and the book.
  bodyNextPageLabel,
  bookOrderLabel,
  bookTitleLabel,
  pagesJoinedLog,  // %1 pages read, %2 why reading stopped (one of the next-page endings)
  nextPageNoLink,
  nextPageVisited,
  nextPageOutside,
  nextPageLimit,  // %1 the limit
  nextPageFetchFailed,
  nextPageStopped,
  stepFivePagesLine,  // %1 pages read, %2 why reading stopped
  bookAction,
  openOutputFolderAction,   // the 规则 menu's
  outputFolderMissingLog,   // %1 the folder
  outputFolderNotShownLog,  // %1 the folder
  bookNameQuestion,
  bookNoChapters,
  bookWrittenLog,        // %1 the .txt file, %2 the .epub file, %3 the number of chapters
  bookNotWrittenLog,     // %1 the file
  bookStoreUnusableLog,  // %1 the output folder's state store
  bookLeftOutLog,        // %1 the article's title or address
  bookContents,
  collectorBookOption,
  collectorBookNoName,
  collectorBookOnly,
  collectorLimitOption,
  collectorLimitNotPositive,  // %1 the value given
  collectorUrlOption,
  collectorUrlNoAddress,
  collectorCollectOnly,    // %1 the option
  suggestBodyNextPageLog,  // %1 the link text
  // A saved article the output folder's state store could not record.
  notRecordedLog,      // %1 the file, %2 why the store could not record it
  summaryNotRecorded,  // added to the summary: %1 how many articles were written but not recorded
  // The link part of 自动识别.
  suggestNoFeedGroup,
  suggestLinksUnconfirmedLog,  // %1 article links on listing page 2
  // 自动识别: parts left empty, parts not sure, the article files' encoding.
  suggestPartLinks,
  suggestUndecidedPartsLog,     // %1 the parts
  suggestUncertainPartsLog,     // %1 the parts
  suggestUtf8FilesLog,          // %1 how many characters
  suggestNotAllSureLog,         // the window's last line when a part is empty or not sure
  collectorUndecidedEmptyKeys,  // %1 the keys, separated by listSeparator
  collectorUncertainKeys,       // %1 the keys, separated by listSeparator
};

struct WordingRow {
  Wording wording;
  std::string_view utf8;
};

// clang-format off
inline constexpr auto kWordings = std::to_array<WordingRow>({
    {Wording::windowCaption, "拾穗 · 网页文章采集"},
    {Wording::startCaption, "开始采集"},
    {Wording::stopCaption, "停止采集"},
    {Wording::articleAddress, "文章地址："},
    {Wording::savedOpen, " 【采集成功："},
    {Wording::saveFailedOpen, " 【保存失败："},
    {Wording::lineClose, "】\r\n"},
    {Wording::collectFailed, " 【采集失败】\r\n"},
    {Wording::articlesUnit, " 篇"},
    {Wording::ended, " 【结束】"},
    {Wording::step1Heading, "\r\n【第①步】 源码返回文本如下\r\n\r\n"},
    {Wording::step2Heading, "\r\n【第②步】 筛选后文本如下\r\n\r\n"},
    {Wording::step3Heading, "\r\n【第③步】 筛选后链接如下\r\n\r\n"},
    {Wording::step4Heading, "\r\n【第④步】 提取标题如下\r\n\r\n"},
    {Wording::step5Heading, "\r\n【第⑤步】 提取后的正文如下\r\n\r\n"},
    {Wording::step6Heading, "\r\n【第⑥步】 筛选后的正文如下\r\n\r\n"},
    {Wording::titleAddressLine, "\r\n【当前测试的URL地址】 "},
    {Wording::bodyAddressLine, "\r\n【URL地址】 "},
    {Wording::logCopyAction, "复制"},
    {Wording::logSelectAllAction, "全选"},
    {Wording::rulesMenu, "规则(&R)"},
    {Wording::rulesOpenAction, "打开规则…"},
    {Wording::rulesSaveAction, "保存规则"},
    {Wording::rulesSaveAsAction, "规则另存为…"},
    {Wording::rulesRecentMenu, "最近打开"},
    {Wording::rulesQuitAction, "退出"},
    {Wording::rulesDialogFilter, "规则文件 (*.rules.json *.json);;所有文件 (*)"},
    {Wording::rulesOpenedLog, "\r\n【已打开规则：%1】\r\n"},
    {Wording::rulesSavedLog, "\r\n【已保存规则：%1】\r\n"},
    {Wording::rulesSaveFailedLog, "\r\n【规则未保存：%1 无法写入（%2）】\r\n"},
    {Wording::rulesNotOpenedLog, "\r\n【规则未打开，设置未改动】 %1\r\n"},
    {Wording::rulesUnknownKeyLog, "【未知的键，已忽略：%1】\r\n"},
    {Wording::rulesMissingKeysLog, "【文件中没有的键，取初始值：%1】\r\n"},
    {Wording::rulesRefusedDuringRunLog, "\r\n【正在采集，不能打开规则；请先停止采集】\r\n"},
    {Wording::suggestAction, "自动识别"},
    {Wording::suggestStartLog, "\r\n【自动识别：读取第①步的列表页和其中的文章】\r\n"},
    {Wording::suggestDoneLog, "【自动识别完成：第②到第⑤步和第⑥步的替换规则已填好，请从第①步起逐步测试】\r\n"},
    {Wording::suggestRefusedDuringRunLog, "\r\n【正在采集，不能自动识别；请先停止采集】\r\n"},
    {Wording::rulesFileUnreadable, "%1：无法读取（%2），应为一个可读的规则文件"},
    {Wording::rulesFileTooLarge, "%1：文件有 %2 字节，规则文件最多 %3 字节"},
    {Wording::rulesFileEmpty, "%1：文件是空的，应为一个 JSON 对象"},
    {Wording::rulesFileSyntax, "%1：第 %2 行第 %3 列：%4"},
    {Wording::rulesFileNotObject, "%1：应为一个 JSON 对象 { … }"},
    {Wording::rulesFileNotRules, "%1：键 \"%2\" 应为 \"%3\"，这不是规则文件"},
    {Wording::rulesFileVersion, "%1：键 \"%2\" 应为 %3，本程序只读这一版本"},
    {Wording::rulesKeyWrongType, "%1：键 \"%2\" 应为%3"},
    {Wording::rulesLineWrongType, "%1：键 \"%2\" 的第 %3 行应为字符串"},
    {Wording::rulesExpectString, "字符串"},
    {Wording::rulesExpectLines, "字符串数组，每行一个字符串"},
    {Wording::rulesExpectInteger, "整数：字符串（可带负号，如 \"04\"）或不带小数的数字（如 5）"},
    {Wording::rulesExpectFlag, "true 或 false"},
    {Wording::jsonExpectValue, "应为一个值（字符串、数字、数组、对象、true、false 或 null）"},
    {Wording::jsonExpectObjectEnd, "应为逗号 ,、双引号括起的键名或 }"},
    {Wording::jsonExpectArrayEnd, "应为逗号 , 或 ]"},
    {Wording::jsonExpectNameSeparator, "应为冒号 :"},
    {Wording::jsonExpectValueSeparator, "应为逗号 , 或结束括号"},
    {Wording::jsonExpectNumber, "应为一个正确的数字"},
    {Wording::jsonExpectEscape, "应为正确的转义序列，如 \\n 或 \\u4E2D"},
    {Wording::jsonExpectUtf8, "应为 UTF-8 文本"},
    {Wording::jsonExpectStringEnd, "字符串没有结束，应为 \""},
    {Wording::jsonExpectObject, "逗号后应为下一项，或删去这个逗号"},
    {Wording::jsonTooDeep, "嵌套太深"},
    {Wording::jsonTooLarge, "文件太大"},
    {Wording::jsonExpectEnd, "JSON 已结束，其后应无内容"},
    {Wording::jsonEndedEarly, "文件在此处提前结束，应为 JSON 的其余部分，最后是 }"},
    {Wording::settingsAction, "设置…"},
    {Wording::settingsDialogTitle, "设置"},
    {Wording::delayMsLabel, "请求间隔（毫秒）"},
    {Wording::rulesExpectChoice, "以下之一：%1"},
    {Wording::progressStarting, "正在开始"},
    {Wording::progressPage, "正在第%1页"},
    {Wording::progressFigures, "（目标第%1页）  已保存 %2 篇  失败 %3 篇  用时 %4"},
    {Wording::summaryFinished, "【结束】 已保存 %1 篇，失败 %2 篇，用时 %3"},
    {Wording::summaryStopped, "【已停止】 已保存 %1 篇，失败 %2 篇，用时 %3"},
    {Wording::collectorDescription, "按规则文件采集网站文章，不需要窗口。\n"
                                    "也可用 --suggest 自动识别网站的规则，输出一个规则文件。"},
    {Wording::collectorRulesArgument, "规则文件（.rules.json）"},
    {Wording::collectorOutOption, "把文章写到 DIR，代替桌面上的输出目录。"},
    {Wording::collectorTestOption, "依次运行六步测试并显示各步结果，不采集。"},
    {Wording::collectorQuietOption, "只显示最后的总结。"},
    {Wording::collectorSuggestOption, "从 TEMPLATE（列表地址模板，页号处写 (*)）的网页自动识别规则，不采集。"},
    {Wording::collectorStartOption, "自动识别从第 N 页读起（只用于 --suggest）。"},
    {Wording::collectorStepOption, "自动识别的递增数值（只用于 --suggest）。"},
    {Wording::collectorTargetOption, "写入规则的目标页号（只用于 --suggest）。"},
    {Wording::collectorWriteOption, "把自动识别的规则写到 FILE，代替标准输出（只用于 --suggest）。"},
    {Wording::collectorUsageError, "命令行有误（--help 显示用法）"},
    {Wording::collectorSuggestAlone, "--suggest 不能与规则文件、--out、--test 或设置选项（--delayMs 等）同用（--help 显示用法）"},
    {Wording::collectorSuggestNoTemplate, "--suggest 需要一个列表地址模板"},
    {Wording::collectorNotAnInteger, "--%1 需要一个整数，而不是“%2”"},
    {Wording::collectorWriteNoFile, "--write 需要一个文件"},
    {Wording::collectorSuggestOnly, "--%1 只用于 --suggest（--help 显示用法）"},
    {Wording::collectorNoRulesFile, "缺少规则文件（--help 显示用法）"},
    {Wording::collectorTwoRulesFiles, "只能给一个规则文件（--help 显示用法）"},
    {Wording::collectorOutNoFolder, "--out 需要一个目录"},
    {Wording::collectorOutputFolderNotMade, "无法建立输出目录：%1（%2）"},
    {Wording::collectorStopping, "收到停止信号，正在停止（再发一次立即退出）"},
    {Wording::collectorEndingAtOnce, "立即退出"},
    {Wording::collectorTestsStopped, "【已停止】 测试被信号停止"},
    {Wording::collectorTestFailed, "【测试未通过】 第%1步测试未通过：%2"},
    {Wording::stepNoLinks, "链接区域里没有找到文章链接"},
    {Wording::stepNoLinkToTest, "没有可测试的文章链接（第③步没有找到链接）"},
    {Wording::collectorTestsPassed, "【测试通过】 第①步到第⑥步全部通过"},
    {Wording::listSeparator, "、"},
    {Wording::collectorRulesNotWritten, "无法写入规则文件：%1（%2）"},
    {Wording::collectorRulesWritten, "自动识别：规则已写入 %1"},
    {Wording::programDescription, "拾穗：按六步规则把一个网站的文章采集成 GBK 文本文件的窗口程序。"},
    {Wording::programFileArgument, "启动时打开的规则文件（.rules.json）"},
    {Wording::programHelpOption, "显示本帮助并退出。"},
    {Wording::programVersionOption, "显示版本并退出。"},
    {Wording::suggestReadLog, "自动识别：读取 %1\r\n"},
    {Wording::suggestReadNothingLog, "自动识别：读取 %1（没有内容）\r\n"},
    {Wording::suggestFoundLog, "自动识别：两页列表各找到 %1 和 %2 个文章链接；分析了 %3 篇文章（共读取 %4 页，至多 %5 页）\r\n"},
    {Wording::suggestFirstTitleLog, "自动识别：第一篇文章的标题：%1\r\n"},
    {Wording::suggestPartHeldLog, "自动识别：%1的规则在全部 %2 篇文章上成立\r\n"},
    {Wording::suggestPartUncertainLog, "自动识别：%1的规则只在 %2 篇文章中的 %3 篇上成立，不确定；未成立的文章：%4\r\n"},
    {Wording::suggestFindLinesLog, "自动识别：第⑥步建议删除这些在多数文章里重复出现的行，不要的可在第⑥步删去：%1\r\n"},
    {Wording::suggestPartTitle, "标题"},
    {Wording::suggestPartBody, "正文"},
    {Wording::suggestListSeparator, "、"},
    {Wording::suggestFirstPageWithoutLinks, "链接：第一页没有链接"},
    {Wording::suggestNoChangingLinkGroup, "链接：没有一组同样形状的链接在两页上都出现而地址不同（两页的列表是否一样？）"},
    {Wording::suggestNoRegion, "链接：找不到框住全部文章链接的区域标记"},
    {Wording::suggestNoQuoting, "链接：文章地址前后没有可用的引号"},
    {Wording::suggestLinkNotExcludable, "链接：区域里有一个无法用排除字符去掉的链接：%1"},
    {Wording::suggestFirstPageLinksDiffer, "链接：用建议的规则在第一页取到的链接与文章链接不符"},
    {Wording::suggestSecondPageLinksDiffer, "链接：用建议的规则在第二页取到的链接与文章链接不符"},
    {Wording::suggestNoArticles, "%1：没有读到任何文章，无法分析"},
    {Wording::suggestNoTitleElement, "标题：没有一篇文章里有与网页标题相同的元素，也没有各篇不同的 h1"},
    {Wording::suggestNoTitleMarkers, "标题：找不到在多数文章的同一位置都能截出标题的标记"},
    {Wording::suggestTitlesShared, "标题：建议的规则在这些文章上截出相同的标题，采集时会互相覆盖：%1"},
    {Wording::suggestNoBodyText, "正文：没有一篇文章里有成段的文字"},
    {Wording::suggestNoBodyMarkers, "正文：找不到在多数文章的同一位置都能截出正文的标记"},
    {Wording::suggestBodiesEmpty, "正文：建议的规则在多数文章上截出空的正文：%1"},
    {Wording::testMenu, "测试(&T)"},
    {Wording::testStepAction, "第%1步测试"},
    {Wording::closeAskTitle, "保存规则"},
    {Wording::closeAskText, "规则文件 %1 打开或保存以后，设置又改动过。关闭前保存吗？"},
    {Wording::replaceAskText, "规则文件 %1 打开或保存以后，设置又改动过。打开其他规则前保存吗？"},
    {Wording::closeSaveButton, "保存"},
    {Wording::closeDontSaveButton, "不保存"},
    {Wording::closeCancelButton, "取消"},
    {Wording::collectorHelpOption, "显示本帮助并退出。"},
    {Wording::collectorVersionOption, "显示版本并退出。"},
    {Wording::collectorUnknownOption, "未知的选项：%1（--help 显示用法）"},
    {Wording::collectorMissingValue, "%1 后面缺少值（--help 显示用法）"},
    {Wording::collectorUnexpectedValue, "%1 不带值（--help 显示用法）"},
    {Wording::collectorOutputFolder, "输出目录：%1"},
    {Wording::collectorNoDesktopFolder, "注意：没有桌面目录 %1，输出目录放在 %2 下"},
    {Wording::collectorOutputClosed, "标准输出已关闭：不再输出记录，采集继续"},
    {Wording::userAgentLabel, "用户代理（User-Agent）"},
    {Wording::obeyRobotsLabel, "遵守 robots.txt"},
    {Wording::longestCrawlDelayLabel, "robots.txt 请求间隔上限（秒）"},
    {Wording::crawlDelayLog, "【%1 的 robots.txt 要求每次请求后暂停 %2 秒】\r\n"},
    {Wording::crawlDelayCappedLog, "【%1 的 robots.txt 要求每次请求后暂停 %2 秒，超过上限，按上限暂停 %3 秒】\r\n"},
    {Wording::failHttpStatus, "HTTP %1"},
    {Wording::failTimeOut, "超时"},
    {Wording::failDns, "无法解析主机名"},
    {Wording::failRefused, "连接被拒绝"},
    {Wording::failReset, "连接被重置"},
    {Wording::failTls, "TLS 错误"},
    {Wording::failAborted, "已停止"},
    {Wording::failTooLarge, "页面太大"},
    {Wording::failNotHttp, "不是 http 或 https 地址"},
    {Wording::failTooManyRedirects, "重定向次数过多"},
    {Wording::failOther, "网络错误：%1"},
    {Wording::failTitleNotFound, "找不到标题"},
    {Wording::failBodyNotFound, "找不到正文"},
    {Wording::failFileNotWritten, "无法写入文件：%1"},
    {Wording::failTries, "（共尝试 %1 次）"},
    {Wording::failRetryAfterBeyondLimit, "（网站要求 %1 秒后再试，超过等待上限 %2 秒，未再试）"},
    {Wording::robotsUnreadSkippedLog, "跳过地址：%1 【robots.txt 无法读取（%2），按 robots.txt 的规矩不采集】\r\n"},
    {Wording::savedAfterRetryClose, "】（重试后成功，共尝试 %1 次）\r\n"},
    {Wording::listingPageFailedLog, "列表页地址：%1 【列表页读取失败】%2\r\n"},
    {Wording::robotsSkippedLog, "跳过地址：%1 【robots.txt 不允许采集】\r\n"},
    {Wording::verdictSiteUnreachable, "没有采集到文章：网站无法访问（%1）"},
    {Wording::verdictEveryListingPageFailed, "没有采集到文章：所有列表页都未能读取（%1）"},
    {Wording::verdictNoArticleLink, "没有采集到文章：列表页中没有找到文章链接"},
    {Wording::verdictRefusedByRobots, "没有采集到文章：robots.txt 不允许采集"},
    {Wording::verdictRobotsTxtUnread, "没有采集到文章：robots.txt 无法读取（%1），按 robots.txt 的规矩不采集"},
    {Wording::verdictLog, "【%1】\r\n"},
    {Wording::summaryVerdict, "；%1"},
    {Wording::robotsSkippedCount, "，因 robots.txt 跳过 %1 篇"},
    {Wording::runOutputFolderLog, "【输出目录：%1】\r\n"},
    {Wording::runSummaryLog, "【结束】 已保存 %1 篇，失败 %2 篇，跳过 %3 篇%4，输出目录：%5\r\n"},
    {Wording::stepFetchFailedLog, "\r\n【读取失败：%1，此步未通过】\r\n"},
    {Wording::collectorSettingOption, "%1，代替规则文件中的设置。"},
    {Wording::collectorBadSettingValue, "--%1 需要 %3，而不是“%2”"},
    {Wording::collectorIntegerRange, "%1 到 %2 的整数"},
    {Wording::skipSavedLabel, "跳过已采集的文章"},
    {Wording::stopAtSavedPageLabel, "跳过已采集的文章时，遇到文章全部已采集的列表页就不再往后翻页"},
    {Wording::allSavedPageLog, "【第%1页列表的文章都已采集过，不再读后面的列表页】\r\n"},
    {Wording::limitReachedLog, "【已保存 %1 篇，达到 --limit 的篇数，采集结束】\r\n"},
    {Wording::savedFileNamed, "，文件名："},
    {Wording::skippedOpen, " 【已跳过：已采集，文件名："},
    {Wording::temporaryFilesRemovedLog, "【已删除上次中断留下的临时文件 %1 个】"},
    {Wording::refusedParentFolderLog, "【未采集：输出目录“%1”含有“..”，不能写到桌面目录之外】"},
    {Wording::refusedStoreNotADatabaseLog, "【未采集：状态文件 %1 不是 SQLite 数据库，未改动它】"},
    {Wording::refusedStoreInUseLog, "【未采集：另一个采集正在使用这个输出目录（状态文件 %1）】"},
    {Wording::refusedStoreNotWritableLog, "【未采集：无法写入 %1】"},
    {Wording::refusedStoreNewerLog, "【未采集：状态文件 %1 来自更新版本的拾穗，未改动它】"},
    {Wording::refusedStoreDamagedLog, "【未采集：状态文件 %1 已损坏（SQLite 的检查未通过），未改动它】"},
    {Wording::refusedStoreForeignLog, "【未采集：%1 是 SQLite 数据库，但不是拾穗的状态文件，未改动它】"},
    {Wording::refusedStoreLinkLog, "【未采集：状态文件 %1 是符号链接，不跟随它，未改动它】"},
    {Wording::articlesSkippedUnit, "，跳过 %1 篇"},
    {Wording::summaryFinishedSkipped, "【结束】 已保存 %1 篇，失败 %2 篇，跳过 %4 篇，用时 %3"},
    {Wording::summaryStoppedSkipped, "【已停止】 已保存 %1 篇，失败 %2 篇，跳过 %4 篇，用时 %3"},
    {Wording::progressSkipped, "  跳过 %1 篇"},
    {Wording::rulesParentFolderPart, "%1：键 \"%2\" 含有“..”，输出目录必须在桌面目录之下"},
    {Wording::collectorNewOnlyOption, "只采集新文章：输出目录的状态文件记为已保存、文件仍在的文章不再抓取。"},
    {Wording::collectorHistoryOption, "列出 DIR 的状态文件记录的各次采集，不采集。"},
    {Wording::collectorExportOption, "把 DIR 的状态文件记录的文章写到标准输出（格式见 --format），不采集。"},
    {Wording::collectorFormatOption, "导出（--export）的格式：csv 或 jsonl。"},
    {Wording::collectorFormatUnknown, "--format 应为 csv 或 jsonl，而不是“%1”"},
    {Wording::collectorStoreOnly, "--%1 不能与规则文件或其他选项同用（--help 显示用法）"},
    {Wording::collectorStoreMissing, "没有状态文件：%1"},
    {Wording::collectorHistoryLine, "%1 至 %2  %3  已保存 %4 篇，失败 %5 篇，跳过 %6 篇  规则 %7"},
    {Wording::runEndingFinished, "结束"},
    {Wording::runEndingStopped, "已停止"},
    {Wording::runEndingSignal, "被信号停止"},
    {Wording::runEndingNever, "未结束（被终止）"},
    {Wording::jsonDuplicateKey, "键 \"%1\" 在这个对象里已经出现过，同一个键只能写一次"},
    {Wording::jsonControlCharacter, "字符串里不能直接写控制字符（换行写成 \\n，制表符写成 \\t）"},
    {Wording::fileEncodingLabel, "文章文件的编码"},
    {Wording::bodyCleaningLabel, "正文清理"},
    {Wording::lostCharactersNamed, "，GBK 无法表示的字符 %1 个"},
    {Wording::bodyNextPageLabel, "正文下一页链接文字"},
    {Wording::bookOrderLabel, "书中章节的顺序（listing 按列表页的顺序，reverse 倒过来）"},
    {Wording::bookTitleLabel, "书名"},
    {Wording::pagesJoinedLog, "【分页：共%1页，%2】\r\n"},
    {Wording::nextPageNoLink, "末页没有下一页链接"},
    {Wording::nextPageVisited, "下一页链接指向已读过的页"},
    {Wording::nextPageOutside, "下一页链接不在文章地址之内"},
    {Wording::nextPageLimit, "已到%1页上限"},
    {Wording::nextPageFetchFailed, "下一页无法读取或没有正文，保留已读的页"},
    {Wording::nextPageStopped, "采集已停止"},
    {Wording::stepFivePagesLine, "\r\n\r\n【正文共%1页，%2】"},
    {Wording::bookAction, "合并成书…"},
    {Wording::openOutputFolderAction, "打开输出目录"},
    {Wording::outputFolderMissingLog, "\r\n【输出目录还不存在：%1（开始采集时会建立）】\r\n"},
    {Wording::outputFolderNotShownLog, "\r\n【无法打开输出目录：%1（没有可用的文件管理器）】\r\n"},
    {Wording::bookNameQuestion, "书名："},
    {Wording::bookNoChapters, "【合并成书：输出目录里还没有采集到的文章，请先开始采集】"},
    {Wording::bookWrittenLog, "【已合并成书：%1、%2，共%3章】"},
    {Wording::bookNotWrittenLog, "【合并成书失败：无法写入 %1】"},
    {Wording::bookStoreUnusableLog, "【合并成书失败：无法使用状态文件 %1，它记着哪些文件名是文章的】"},
    {Wording::bookLeftOutLog, "【未收入书中：%1】"},
    {Wording::bookContents, "目录"},
    {Wording::collectorBookOption,
     "采集后把输出目录记录的全部文章按书中章节的顺序（见下）合并成书：在输出目录写 NAME.txt 和 NAME.epub。"},
    {Wording::collectorBookNoName, "--book 需要一个书名"},
    {Wording::collectorBookOnly, "--book 只用于采集（--help 显示用法）"},
    {Wording::collectorLimitOption, "保存 N 篇文章后就结束采集。"},
    {Wording::collectorLimitNotPositive, "--limit 需要一个正整数，而不是“%1”"},
    {Wording::collectorUrlOption, "只按规则采集 ADDRESS 这一篇文章（不读列表页），写入输出目录和状态文件。"},
    {Wording::collectorUrlNoAddress, "--url 需要一个文章地址"},
    {Wording::collectorCollectOnly, "--%1 只用于采集（--help 显示用法）"},
    {Wording::suggestBodyNextPageLog, "自动识别：文章分成几页，采集时沿“%1”链接读完每篇的各页（设置里的正文下一页链接文字）\r\n"},
    {Wording::notRecordedLog, "【文件 %1 已写入，但未能记入状态文件（%2），下次只采集新文章时会再采集它】\r\n"},
    {Wording::summaryNotRecorded, "；其中 %1 篇已写入文件，但未能记入状态文件"},
    {Wording::suggestNoFeedGroup, "链接：第一页列表上找不到一组排列相同、各带一个标题链接的条目"},
    {Wording::suggestLinksUnconfirmedLog, "自动识别：链接的规则在第二页列表上只得到 %1 个文章链接：规则只按第一页定出，未经第二页核对\r\n"},
    {Wording::suggestPartLinks, "链接"},
    {Wording::suggestUndecidedPartsLog, "自动识别：未能识别%1，这些规则框已留空，没有沿用原来的规则\r\n"},
    {Wording::suggestUncertainPartsLog, "自动识别：%1的规则在不止一篇文章上不成立，不确定，请逐步测试改好后再采集\r\n"},
    {Wording::suggestUtf8FilesLog, "自动识别：文章正文里有 %1 个 GBK 没有的字符（如弯引号、破折号、带音调的字母），文章文件改存为 UTF-8（设置里的文章文件的编码）\r\n"},
    {Wording::suggestNotAllSureLog, "【自动识别未全部完成：未识别的部分已留空，不确定的部分已填好但要核对，请从第①步起逐步测试】\r\n"},
    {Wording::collectorUndecidedEmptyKeys, "未能识别，这些设置留空：%1"},
    {Wording::collectorUncertainKeys, "不确定（规则在不止一篇文章上不成立），这些设置要核对：%1"},
});
// clang-format on

constexpr std::string_view WordingUtf8(Wording wording) { return kWordings.at(static_cast<std::size_t>(wording)).utf8; }

// The text in GBK, converted once.
const std::string& WordingGbk(Wording wording);

// The UTF-8 text with "%1" replaced by values[0], "%2" by values[1] and so on
// (up to "%9"); each value is put in as it is, never scanned for placeholders.
std::string WordingFilled(Wording wording, std::initializer_list<std::string_view> values);

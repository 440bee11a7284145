// What the sample news site yields under the window's default settings: the
// cleaned titles, the file bodies, and the run's log lines for its articles.
// Written out here once, as the user reads them, so every test that collects
// the site compares against the same expectations.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/support/gbk_literal.h"
#include "text/utf8_path.h"

// "第N篇新闻": the label of numbered article N.
inline std::string NumberedLabel(int n) { return "第" + std::to_string(n) + "篇新闻"; }

// The cleaned title (UTF-8) of numbered article N; 4 and 5 share one.
inline std::string SampleTitle(int n) {
  switch (n) {
    case 1:
      return "问答：AB？";
    case 2:
      return "第2篇新闻（UTF-8）";
    case 3:
      return "第3篇新闻（meta）";
    case 4:
    case 5:
      return "重复的标题";
    default:
      return NumberedLabel(n);
  }
}

// The file name (UTF-8) of numbered article N in a run that saved 1 to N in
// order: the later of two articles titled alike is numbered.
inline std::string SampleFileName(int n) { return SampleTitle(n) + (n == 5 ? " (2).txt" : ".txt"); }

// The file body of a sample-site article, LABEL being "第N篇新闻" or the label
// of an extra article.
inline std::string SampleBody(std::string_view labelUtf8) {
  return Gbk("这是" + std::string(labelUtf8) + "的正文。\r\n热线电话：13812345678\r\n：[weiruan]www.sample-news.cn");
}

// A run's log line for an article saved under `titleUtf8`.
inline std::string SavedLine(const std::string& address, std::string_view titleUtf8) {
  return Gbk("文章地址：") + address + Gbk(" 【采集成功：" + std::string(titleUtf8) + "】\r\n");
}

// A run's log line for numbered article N saved in a run that saved 1 to N in
// order: the later of two articles titled alike names its numbered file.
inline std::string SampleSavedLine(const std::string& address, int n) {
  return SavedLine(address, n == 5 ? SampleTitle(n) + "，文件名：" + SampleFileName(n) : SampleTitle(n));
}

// A run's log line for an article that was not collected, and why.
inline std::string FailedLine(const std::string& address, std::string_view reasonUtf8) {
  return Gbk("文章地址：") + address + Gbk(" 【采集失败】" + std::string(reasonUtf8) + "\r\n");
}

// The log line of the sample site's missing article.
inline std::string MissingLine(const std::string& address) { return FailedLine(address, "HTTP 404"); }

// A run's log line for an article whose file could not be written, with the system's reason.
inline std::string SaveFailedLine(const std::string& address, std::string_view titleUtf8, std::string_view reasonUtf8) {
  return Gbk("文章地址：") + address +
         Gbk(" 【保存失败：" + std::string(titleUtf8) + "】无法写入文件：" + std::string(reasonUtf8) + "\r\n");
}

// The window's first line of a run: the output folder its files go to.
inline std::string FolderLine(const std::filesystem::path& folder) {
  return Gbk("【输出目录：" + Utf8OfPath(folder) + "】\r\n");
}

// The window's last line of a finished run; `robotsUtf8` is "" or the count of
// article links robots.txt disallowed ("，因 robots.txt 跳过 N 篇").
inline std::string SummaryLine(int saved, int failed, int skipped, const std::filesystem::path& folder,
                               std::string_view robotsUtf8 = {}) {
  return Gbk("【结束】 已保存 " + std::to_string(saved) + " 篇，失败 " + std::to_string(failed) + " 篇，跳过 " +
             std::to_string(skipped) + " 篇" + std::string(robotsUtf8) + "，输出目录：" + Utf8OfPath(folder) + "\r\n");
}

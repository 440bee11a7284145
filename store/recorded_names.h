// The words the state store writes in its text columns, each with the enum the
// program holds it as: one table per column, read both ways.
#pragma once

#include <optional>
#include <string_view>
#include <utility>

// How an article's last try ended (articles.last_status).
enum class ArticleStatus { saved, failed };

// How a recorded run ended (runs.ending): the run reached its end, the window
// stopped it, or a signal did.
enum class RecordedEnding { finished, stopped, signal };

// The encoding of an article file's contents (articles.encoding).
enum class FileEncoding { gbk, utf8 };

inline constexpr std::pair<ArticleStatus, std::string_view> kArticleStatusTexts[] = {
    {ArticleStatus::saved, "saved"},
    {ArticleStatus::failed, "failed"},
};
inline constexpr std::pair<RecordedEnding, std::string_view> kRecordedEndingTexts[] = {
    {RecordedEnding::finished, "finished"},
    {RecordedEnding::stopped, "stopped"},
    {RecordedEnding::signal, "signal"},
};
inline constexpr std::pair<FileEncoding, std::string_view> kFileEncodingTexts[] = {
    {FileEncoding::gbk, "gbk"},
    {FileEncoding::utf8, "utf-8"},
};

// The column text of a value.
template <typename Enum, std::size_t N>
constexpr std::string_view ColumnText(const std::pair<Enum, std::string_view> (&table)[N], Enum value) {
  for (const auto& [named, text] : table) {
    if (named == value) return text;
  }
  return {};
}

// The value a column text names; nothing for a text the table does not hold
// (an empty column, or a row written by hand).
template <typename Enum, std::size_t N>
constexpr std::optional<Enum> ColumnValue(const std::pair<Enum, std::string_view> (&table)[N], std::string_view text) {
  for (const auto& [named, name] : table) {
    if (name == text) return named;
  }
  return std::nullopt;
}

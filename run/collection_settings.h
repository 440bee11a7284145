// Every setting of the run: its name, where it is held, its kind and the text
// it starts with. The settings of the six steps and of the output live in the
// window's controls; the window fills its controls from this table at start.
// The settings beyond the client area have no control: the window keeps their
// values (WindowOperations::GetKeptSetting) and a settings dialog built from
// their rows edits them. The run and the step tests read every setting
// through the table (ReadSetting in run/read_setting.h), and a rules file
// walks it to name, write and read each setting.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "run/control_id.h"
#include "run/wordings.h"

// One entry per setting, in the order of the table (and of the window).
enum class Setting {
  urlTemplate,
  startPage,
  pageStep,
  targetPage,
  regionBefore,
  regionAfter,
  linkPrefix,
  linkSuffix,
  includeLines,
  excludeLines,
  titleBefore,
  titleAfter,
  bodyBefore,
  bodyAfter,
  findLines,
  replaceLines,
  useDigitRunFilter,
  useAdWordFilter,
  useUrlPartFilter,
  outputFolder,
  // Beyond the client area.
  delayMs,
  userAgent,
  obeyRobots,
  longestCrawlDelay,
  skipSaved,
  stopAtSavedPage,
  fileEncoding,
  bodyCleaning,
  bodyNextPage,
  bookOrder,
  bookTitle,
};

inline constexpr int kSettingCount = static_cast<int>(Setting::bookTitle) + 1;

// The choices of fileEncoding: the encoding of the article files' contents.
inline constexpr std::string_view kFileEncodingGbk = "GBK";
inline constexpr std::string_view kFileEncodingUtf8 = "UTF-8";

// The choices of bookOrder: the book's chapters in the order the listing
// pages give them, or that order reversed (a blog listing its newest first).
inline constexpr std::string_view kBookOrderListing = "listing";
inline constexpr std::string_view kBookOrderReverse = "reverse";

// The choices of bodyCleaning (UTF-8): how a title's and a body's markup
// becomes text (MarkupCleaning, pipeline/text_cleaning.h).
inline constexpr std::string_view kBodyCleaningParagraphs = "段落";
inline constexpr std::string_view kBodyCleaningOriginal = "原样";

// The settings held by controls come first, the ones the window keeps after.
inline constexpr int kClientAreaSettingCount = static_cast<int>(Setting::outputFolder) + 1;

enum class SettingKind {
  SingleLineText,  // the control's whole text, unchanged
  LineList,        // a multi-line box, one entry per "\r\n"-separated line
  Integer,         // integer text, converted with ToInt where a number is needed
  Flag,            // a check box: ticked or not
  Choice,          // one of the row's choices (a setting beyond the client area)
};

struct SettingField {
  Setting setting;
  std::string_view field;  // name of the setting, as the program calls it (its rules-file key)
  ControlId control;       // the control that holds it; ControlId::主窗口 for a setting the window keeps
  SettingKind kind;
  std::string_view defaultUtf8;  // the text at start (UTF-8); "" for a flag (not ticked)
  // Beyond the client area only: the label the settings dialog shows, the
  // range of an integer, the texts a choice may take.
  std::optional<Wording> label = std::nullopt;
  int minimum = 0;
  int maximum = 0;
  std::span<const std::string_view> choices = {};
};

// The settings held by the window's controls, in the order of Setting.
std::span<const SettingField> CollectionSettings();

// The settings beyond the client area, which the window keeps without a
// control, in the order of Setting: what a settings dialog or a command line
// offers besides the boxes.
std::span<const SettingField> SettingsBeyondClientArea();

// Every setting: CollectionSettings(), then SettingsBeyondClientArea().
std::span<const SettingField> AllSettings();

// Whether the window keeps the setting without a control.
bool IsKeptSetting(const SettingField& field);

const SettingField& SettingFieldOf(Setting setting);

// The field held by `control`, or nullptr when the control holds no setting.
const SettingField* SettingOfControl(ControlId control);

// The choice of a choice setting that `utf8` names, ASCII letters in any case
// ("utf-8" names "UTF-8"); nothing when it names none.
std::optional<std::string_view> ChoiceNamed(const SettingField& field, std::string_view utf8);

// What a choice setting takes, for a message about a wrong value (UTF-8):
// 以下之一："GBK"、"UTF-8"
std::string ExpectedChoice(const SettingField& field);

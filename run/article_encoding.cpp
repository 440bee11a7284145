#include "run/article_encoding.h"

#include "pipeline/text_cleaning.h"
#include "run/collection_settings.h"
#include "text/gbk_codec.h"

FileEncoding FileEncodingNamed(std::string_view settingText) {
  // Any other text, empty included, picks GBK.
  return settingText == kFileEncodingUtf8 ? FileEncoding::utf8 : FileEncoding::gbk;
}

EncodedArticle EncodeArticle(std::string_view title, std::string_view body, const StandInTable& standIns,
                             FileEncoding encoding) {
  // A cleaned title holds no "?": cleaning turned each one into what a file name can hold.
  static const std::string titleMark = CleanTitle("?");
  StandInsReplaced titleText = ReplaceStandIns(title, standIns, titleMark);
  EncodedArticle article{.title = std::move(titleText.text), .fileBytes = {}, .lostCharacters = 0};
  if (encoding == FileEncoding::utf8) {
    article.fileBytes = GbkToUtf8(body, standIns);
    return article;
  }
  StandInsReplaced bodyText = ReplaceStandIns(body, standIns, "?");
  article.fileBytes = std::move(bodyText.text);
  article.lostCharacters = titleText.count + bodyText.count;
  return article;
}

#include "rules/json_text.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <string_view>

#include "text/ascii.h"

std::string JsonText(const QJsonValue& value) {
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  const std::string_view text(array.constData() + 1, static_cast<std::size_t>(array.size() - 2));  // no "[", "]"
  std::string json;
  json.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    // U+0080..U+009F are the UTF-8 pairs 0xC2 0x80..0xC2 0x9F; the escape takes the second byte,
    // and i skips it.
    if (byte == 0x7F || (byte == 0xC2 && next >= 0x80 && next <= 0x9F)) {
      json += "\\u00";
      AppendHexByte(json, byte == 0x7F ? 0x7F : next, HexCase::kLower);
      if (byte == 0xC2) ++i;
    } else {
      json += text[i];
    }
  }
  return json;
}

#include "rules/json_text.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <string_view>

std::string JsonText(const QJsonValue& value) {
  const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
  const std::string_view text(array.constData() + 1, static_cast<std::size_t>(array.size() - 2));  // no "[", "]"
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json;
  json.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (byte == 0x7F || (byte == 0xC2 && next >= 0x80 && next <= 0x9F)) {
      const unsigned code = byte == 0x7F ? 0x7F : next;
      json += "\\u00";
      json += kHex[code >> 4];
      json += kHex[code & 0xF];
      if (byte == 0xC2) ++i;
    } else {
      json += text[i];
    }
  }
  return json;
}

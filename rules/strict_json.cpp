#include "rules/strict_json.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <set>
#include <vector>

namespace {

// The text of a JSON string token (quotes included), its escapes resolved, so
// that "a" and "\u0061" are one key.
std::string StringValue(std::string_view token) {
  QByteArray array("[");
  array.append(token.data(), static_cast<qsizetype>(token.size()));
  array.append(']');
  return QJsonDocument::fromJson(array).array().at(0).toString().toStdString();
}

}  // namespace

std::optional<StrictJsonFault> FindStrictJsonFault(std::string_view json) {
  // One entry per open object or array; an array's set stays empty.
  std::vector<std::set<std::string>> keysOfOpen;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const char c = json[i];
    if (c == '{' || c == '[') {
      keysOfOpen.emplace_back();
    } else if ((c == '}' || c == ']') && !keysOfOpen.empty()) {
      keysOfOpen.pop_back();
    } else if (c == '"') {
      const std::size_t start = i;
      for (++i; i < json.size() && json[i] != '"'; ++i) {
        if (static_cast<unsigned char>(json[i]) < 0x20) {
          return StrictJsonFault{.kind = StrictJsonFault::Kind::controlCharacter, .offset = i, .key = {}};
        }
        if (json[i] == '\\') ++i;  // the escaped character cannot end the string
      }
      // A string followed by ":" is a key of the innermost object.
      std::size_t next = i + 1;
      while (next < json.size() &&
             (json[next] == ' ' || json[next] == '\t' || json[next] == '\r' || json[next] == '\n'))
        ++next;
      if (next < json.size() && json[next] == ':' && !keysOfOpen.empty()) {
        std::string key = StringValue(json.substr(start, i + 1 - start));
        if (!keysOfOpen.back().insert(key).second) {
          return StrictJsonFault{.kind = StrictJsonFault::Kind::duplicateKey, .offset = start, .key = std::move(key)};
        }
      }
    }
  }
  return std::nullopt;
}

#include "network/robots_rules.h"

#include <algorithm>
#include <charconv>

#include "address/percent_encoding.h"
#include "address/web_address.h"
#include "text/ascii.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsTokenChar(char c) { return IsAsciiLetter(c) || c == '_' || c == '-'; }

bool IsUnreserved(char c) {
  return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// One form for paths and patterns alike: an encoded unreserved character is
// decoded, every other encoding is written in upper case, and bytes that a
// URI holds only encoded (beyond ASCII, controls, space) are encoded.
std::string NormalForm(std::string_view path) {
  std::string normal;
  normal.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    const auto byte = static_cast<unsigned char>(path[i]);
    if (byte == '%' && i + 2 < path.size() && HexDigitValue(path[i + 1]) >= 0 && HexDigitValue(path[i + 2]) >= 0) {
      const auto decoded = static_cast<unsigned char>(HexDigitValue(path[i + 1]) * 16 + HexDigitValue(path[i + 2]));
      if (IsUnreserved(static_cast<char>(decoded))) {
        normal.push_back(static_cast<char>(decoded));
      } else {
        AppendPercentEncoded(normal, decoded);
      }
      i += 2;
    } else if (byte <= 0x20 || byte >= 0x7F) {
      AppendPercentEncoded(normal, byte);
    } else {
      normal.push_back(static_cast<char>(byte));
    }
  }
  return normal;
}

// The path and query of an address, without its fragment; an empty path is
// "/". An address that cannot be read is taken as the root: the rules that
// reach it are those of a robots.txt that could not be fetched (all or none).
std::string PathAndQuery(std::string_view address) {
  if (address.starts_with('/') && !address.starts_with("//")) return std::string(address.substr(0, address.find('#')));
  const std::optional<WebAddress> parts = ParseWebAddress(address);
  if (!parts) return "/";
  return parts->query.empty() ? parts->path : parts->path + "?" + parts->query;
}

// Whether `pattern` matches the start of `path` ("*" any bytes, a final "$"
// the end). Each piece between stars is taken at its first place after the
// previous one: any later place leaves no more room for the rest.
bool Matches(std::string_view pattern, std::string_view path) {
  const bool anchored = pattern.ends_with('$');
  if (anchored) pattern.remove_suffix(1);
  std::size_t star = pattern.find('*');
  const std::string_view first = pattern.substr(0, star);
  if (!path.starts_with(first)) return false;
  if (star == std::string_view::npos) return !anchored || path.size() == first.size();
  std::size_t position = first.size();
  while (true) {
    const std::size_t next = pattern.find('*', star + 1);
    const std::string_view piece =
        next == std::string_view::npos ? pattern.substr(star + 1) : pattern.substr(star + 1, next - star - 1);
    if (next == std::string_view::npos) {
      if (anchored) return path.size() >= position + piece.size() && path.ends_with(piece);
      return path.find(piece, position) != std::string_view::npos;
    }
    const std::size_t found = path.find(piece, position);
    if (found == std::string_view::npos) return false;
    position = found + piece.size();
    star = next;
  }
}

// Seconds as written in a Crawl-delay line ("5", "0.5"); nothing when unreadable.
std::optional<std::chrono::milliseconds> ParseDelay(std::string_view value) {
  double seconds = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  if (error != std::errc() || end != value.data() + value.size() || !(seconds >= 0) || seconds > 86400) {
    return std::nullopt;
  }
  return std::chrono::milliseconds(static_cast<long long>(seconds * 1000 + 0.5));
}

// The text up to its last line break within kMaxRobotsBytes, without a byte order mark.
std::string_view ReadablePart(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  if (text.size() <= kMaxRobotsBytes) return text;
  const std::size_t lastBreak = text.substr(0, kMaxRobotsBytes).find_last_of("\r\n");
  return text.substr(0, lastBreak == std::string_view::npos ? 0 : lastBreak);
}

}  // namespace

std::string RobotsProductToken(std::string_view userAgent) {
  userAgent = Trim(userAgent);
  const auto end = std::find_if_not(userAgent.begin(), userAgent.end(), IsTokenChar);
  return std::string(userAgent.begin(), end);
}

RobotsRules RobotsRules::AllowAll() { return {}; }

RobotsRules RobotsRules::DisallowAll() {
  RobotsRules rules;
  rules.rules_.push_back({false, "/"});
  return rules;
}

RobotsRules RobotsRules::Parse(std::string_view text, std::string_view userAgent) {
  const std::string token = RobotsProductToken(userAgent);
  // The groups for this crawler and those for "*", gathered apart: the first
  // wins as soon as one group names the crawler, even an empty one.
  RobotsRules named;
  RobotsRules anyone;
  bool nameSeen = false;
  bool groupNamesUs = false;
  bool groupIsForAnyone = false;
  bool inAgentLines = false;  // the previous record was a user-agent line

  const auto keep = [&](auto&& change) {
    if (groupNamesUs) change(named);
    if (groupIsForAnyone) change(anyone);
  };

  text = ReadablePart(text);
  while (!text.empty()) {
    const std::size_t lineEnd = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, lineEnd);
    text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
    line = line.substr(0, line.find('#'));
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, colon));
    const std::string_view value = Trim(line.substr(colon + 1));

    if (EqualsIgnoringAsciiCase(key, "user-agent")) {
      if (!inAgentLines) groupNamesUs = groupIsForAnyone = false;
      inAgentLines = true;
      const std::string agent = RobotsProductToken(value);
      if (value == "*") groupIsForAnyone = true;
      if (!token.empty() && EqualsIgnoringAsciiCase(agent, token)) groupNamesUs = nameSeen = true;
      continue;
    }
    const bool allow = EqualsIgnoringAsciiCase(key, "allow");
    if (allow || EqualsIgnoringAsciiCase(key, "disallow")) {
      inAgentLines = false;
      // An empty pattern matches nothing; one without a leading "/" or "*" is read from the root.
      if (value.empty()) continue;
      const std::string pattern =
          NormalForm(value.front() == '/' || value.front() == '*' ? std::string(value) : "/" + std::string(value));
      keep([&](RobotsRules& rules) { rules.rules_.push_back({allow, pattern}); });
    } else if (EqualsIgnoringAsciiCase(key, "crawl-delay")) {
      inAgentLines = false;
      if (const auto delay = ParseDelay(value)) {
        keep([&](RobotsRules& rules) { rules.crawlDelay_ = std::max(rules.crawlDelay_.value_or(*delay), *delay); });
      }
    }
  }
  return nameSeen ? named : anyone;
}

bool RobotsRules::Allows(std::string_view address) const {
  const std::string target = NormalForm(PathAndQuery(address));
  if (target == "/robots.txt") return true;
  const Rule* decisive = nullptr;
  for (const Rule& rule : rules_) {
    if (!Matches(rule.pattern, target)) continue;
    if (!decisive || rule.pattern.size() > decisive->pattern.size() ||
        (rule.pattern.size() == decisive->pattern.size() && rule.allow)) {
      decisive = &rule;
    }
  }
  return !decisive || decisive->allow;
}

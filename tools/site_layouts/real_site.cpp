/*
 * Serves a saved real site behind made-up listing pages shaped like that site's own, so a run can
 * discover and extract its articles. The site's folder name picks an AddressStyle, which turns
 * article numbers into that site's address shape and decides how links are written and which
 * front-page markup Listing builds. The constructor maps every path a listing can link back to its
 * number, and the one route answers the two listing pages and those paths, with 404 for anything
 * else. Numbers up to the count of saved pages serve those pages, and higher numbers reuse a saved
 * page under a generated headline. UnderTest reports the listing template and each feed article,
 * with the labelled truth where there is one.
 */
#include "tools/site_layouts/real_site.h"

#include <httplib.h>

#include <array>

#include "text/text_primitives.h"
#include "tools/site_layouts/site_content.h"

namespace {

// Article numbers: page 1's feed is 1.. (the saved pages first), page 2's
// feed, the headline blocks, the rankings and the channel lists have numbers
// of their own.
constexpr int kFeedLength = 8, kSecondPageFirst = 101, kHeadlineFirst = 201, kRankingFirst = 301, kChannelFirst = 401;
// LinkedNumbers and Listing share these ranges: headlines take 201..208 (two blocks of four),
// rankings 301..310, and channel lists 401..412 (two lists of six).
constexpr int kPerBlock = 4, kRankingLength = 10, kChannelLength = 6;
// A blog's second page: its posts nearly all fit on the first.
constexpr int kBlogSecondPageLength = 1;

// Alphabets passed to MadeUpId for digit-only and lowercase hexadecimal ids.
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kHex = "0123456789abcdef";

// How Listing writes an article href: the server base plus the path, the base with its first five
// characters dropped (which leaves "//host:port" when the base starts with "http:"), or the bare
// path.
enum class LinkWriting { Absolute, SchemeRelative, RootRelative };
// Chooses which of the four layouts Listing builds; Blog also shrinks page 2's feed to a single
// post.
enum class FrontPage { Portal, NewsFront, CardGrid, Blog };

// Made-up English headlines and the slugs made of their words.
constexpr std::array<std::string_view, 48> kWords = {
    "senate",  "votes",      "budget", "deal",    "city",    "council",   "plans",  "new",     "bridge",  "over",
    "river",   "scientists", "find",   "water",   "on",      "distant",   "planet", "markets", "fall",    "as",
    "rates",   "rise",       "school", "lunches", "get",     "healthier", "menu",   "storm",   "leaves",  "thousands",
    "without", "power",      "court",  "blocks",  "merger",  "of",        "two",    "banks",   "doctors", "warn",
    "about",   "flu",        "season", "museum",  "reopens", "after",     "long",   "repair"};

// Deterministic pseudo-random index below count. The number and the salt are mixed into a 32-bit
// state with wrapping unsigned arithmetic and stepped once more, and the low eight bits are
// dropped before the remainder. The same (number, salt) always gives the same index, so one
// article number yields the same headline, slug and path on every call. count must not be zero.
std::size_t Pick(int number, std::uint32_t salt, std::size_t count) {
  std::uint32_t state = static_cast<std::uint32_t>(number) * 2654435761u + salt * 40503u;
  state = state * 1664525u + 1013904223u;
  return (state >> 8) % count;
}

std::vector<std::string_view> HeadlineWords(int number) {
  std::vector<std::string_view> words;
  // Five to eight words, each drawn with its own salt 10 + i; a word may repeat within one
  // headline.
  const std::size_t count = 5 + Pick(number, 1, 4);
  for (std::size_t i = 0; i < count; ++i)
    words.push_back(kWords[Pick(number, 10 + static_cast<std::uint32_t>(i), kWords.size())]);
  return words;
}

std::string EnglishHeadline(int number) {
  std::string headline;
  for (std::string_view word : HeadlineWords(number)) {
    if (!headline.empty()) headline += ' ';
    // Upper-cases the first letter by ASCII offset, which works because every entry of kWords
    // starts with a lowercase letter; "city" becomes "City".
    headline += static_cast<char>(word[0] - 'a' + 'A');
    headline += word.substr(1);
  }
  return headline;
}

// Joins the same words as EnglishHeadline with hyphens, so a number's slug matches its headline:
// "City Plans New Bridge" pairs with "city-plans-new-bridge".
std::string Slug(int number) {
  std::string slug;
  for (std::string_view word : HeadlineWords(number)) slug += (slug.empty() ? "" : "-") + std::string(word);
  return slug;
}

// Pads one-digit values: 7 gives "07", and 12 stays "12".
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }
// The date parts come from the article number: the year cycles through 2016..2019 and the month
// through 01..12.
std::string Year(int n) { return std::to_string(2016 + n % 4); }
std::string Month(int n) { return TwoDigits(1 + n % 12); }
// For the positive numbers used here, n * 7 % 28 is only 0, 7, 14 or 21, so the day is 01, 08, 15
// or 22; n = 3 gives 21 and day "22".
std::string Day(int n) { return TwoDigits(1 + n * 7 % 28); }

template <std::size_t N>
std::string_view OneOf(const std::array<std::string_view, N>& values, int number, std::uint32_t salt) {
  return values[Pick(number, salt, N)];
}

// The real address shapes of the saved sites, with made-up ids, words and dates.
struct AddressStyle {
  // StyleOf matches this exactly against the site folder name.
  std::string_view site;
  std::string_view listingPath;  // "(*)" for the page number
  // A captureless lambda per style. It must depend only on the number, because the constructor's
  // path map and Listing's hrefs come from separate calls and have to agree.
  std::string (*articlePath)(int number);
  LinkWriting writing;
  FrontPage front;
  // Selects EnglishHeadline and an English summary, instead of ArticleContent titles and TrueBody
  // summaries, for generated articles.
  bool english;
};

// One entry per saved-site folder name, each with its own listing path, article path and layout;
// any other folder gets kPlainStyle.
const AddressStyle kStyles[] = {
    {"baijiahao", "/builder/app/list?app_id=1557&page=(*)",
     [](int n) { return "/s?id=1" + MadeUpId(n, 18, kDigits, 1); }, LinkWriting::Absolute, FrontPage::Portal, false},
    {"guancha", "/GuanChaZheTouTiao/list_(*).shtml",
     [](int n) {
       static constexpr std::array<std::string_view, 4> kChannels = {"industry-tech", "ZhangJie", "internation",
                                                                     "economy"};
       const std::string day = MadeUpId(n, 1, "12", 2) + MadeUpId(n, 1, "0123456789", 3);
       // The channel comes from n % 4 rather than Pick, so consecutive numbers cycle through the
       // four channels.
       return "/" + std::string(kChannels[static_cast<std::size_t>(n) % 4]) + "/2019_0" +
              MadeUpId(n, 1, "123456789", 4) + "_" + day + "_" + MadeUpId(n, 6, kDigits, 5) + ".shtml";
     },
     LinkWriting::RootRelative, FrontPage::Portal, false},
    {"ifeng", "/shanklist/original/(*)/",
     [](int n) {
       return "/c/" + MadeUpId(n, 1, "789", 6) +
              MadeUpId(n, 10, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", 7);
     },
     LinkWriting::SchemeRelative, FrontPage::Portal, false},
    {"toutiao", "/ch/news_hot/(*)/", [](int n) { return "/a6" + MadeUpId(n, 18, kDigits, 8) + "/"; },
     LinkWriting::RootRelative, FrontPage::Portal, false},
    {"en-nytimes", "/section/us?page=(*)",
     [](int n) {
       static constexpr std::array<std::string_view, 8> kSections = {
           "world", "us/politics", "science", "business/dealbook", "technology", "nyregion", "arts/music", "health"};
       return "/" + Year(n) + "/" + Month(n) + "/" + Day(n) + "/" + std::string(OneOf(kSections, n, 20)) + "/" +
              Slug(n) + ".html";
     },
     LinkWriting::Absolute, FrontPage::NewsFront, true},
    {"en-medium", "/tag/writing/latest?page=(*)",
     [](int n) {
       static constexpr std::array<std::string_view, 4> kAuthors = {"jane.doe", "codewriter", "mkim", "thenewsroom"};
       return "/@" + std::string(OneOf(kAuthors, n, 21)) + "/" + Slug(n) + "-" + MadeUpId(n, 12, kHex, 22);
     },
     LinkWriting::Absolute, FrontPage::Blog, true},
    {"en-webmd", "/news/breaking-news/default.htm?page=(*)",
     [](int n) {
       static constexpr std::array<std::string_view, 5> kSections = {"allergies", "children", "heart-disease",
                                                                     "diabetes", "cancer"};
       return "/" + std::string(OneOf(kSections, n, 23)) + "/news/" + Year(n) + Month(n) + Day(n) + "/" + Slug(n);
     },
     LinkWriting::RootRelative, FrontPage::CardGrid, true},
    {"en-wapo", "/politics/?page=(*)",
     [](int n) {
       static constexpr std::array<std::string_view, 5> kSections = {"world", "politics", "business", "local",
                                                                     "sports"};
       // The last segment is five hex groups of 8, 4, 4, 4 and 12 characters joined by dashes,
       // each drawn with its own salt.
       return "/" + std::string(OneOf(kSections, n, 24)) + "/" + Slug(n) + "/" + Year(n) + "/" + Month(n) + "/" +
              Day(n) + "/" + MadeUpId(n, 8, kHex, 25) + "-" + MadeUpId(n, 4, kHex, 26) + "-" +
              MadeUpId(n, 4, kHex, 27) + "-" + MadeUpId(n, 4, kHex, 28) + "-" + MadeUpId(n, 12, kHex, 29) +
              "_story.html";
     },
     LinkWriting::Absolute, FrontPage::NewsFront, true},
    {"en-ehow", "/home/?page=(*)",
     [](int n) { return "/how_" + MadeUpId(n, 7, kDigits, 30) + "_" + Slug(n) + ".html"; }, LinkWriting::RootRelative,
     FrontPage::Blog, true},
};

// Any other folder gets the plain shape of many news sites.
const AddressStyle kPlainStyle = {"",
                                  "/news/list_(*).html",
                                  [](int n) { return "/news/2019/" + MadeUpId(n, 7, kDigits, 9) + ".html"; },
                                  LinkWriting::RootRelative,
                                  FrontPage::Portal,
                                  false};

// A linear scan by exact name. It returns a reference into kStyles or to kPlainStyle, both of
// static lifetime, so the reference the constructor's route keeps stays valid.
const AddressStyle& StyleOf(std::string_view site) {
  for (const AddressStyle& style : kStyles) {
    if (style.site == site) return style;
  }
  return kPlainStyle;
}

// Sends the page through a content provider. The text is copied into a shared string that the
// callback owns, so the bytes stay alive after the handler returns, and each requested
// offset/length slice is written from that string.
void SendUtf8(httplib::Response& response, const std::string& page) {
  auto shared = std::make_shared<const std::string>(page);
  response.set_content_provider(shared->size(), "text/html; charset=utf-8",
                                [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                  return sink.write(shared->data() + offset, length);
                                });
}

std::string ReplacedAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  // The next search starts after the inserted text, so a replacement that contains from is not
  // replaced again: "a-a" with "a" to "aa" gives "aa-a", the search resumes at 2, and the result
  // is "aa-aa". An empty from returns early, because it would match at every position.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The articles of one listing page's feed.
std::vector<int> FeedOf(int page, const AddressStyle& style) {
  std::vector<int> feed;
  // Page 1 starts at 1 so the saved pages lead the feed; every other page starts at 101 and never
  // overlaps it.
  const int first = page == 1 ? 1 : kSecondPageFirst;
  // Page 2 of a Blog holds only 101; every other feed has eight numbers, for example 101..108.
  const int length = page == 2 && style.front == FrontPage::Blog ? kBlogSecondPageLength : kFeedLength;
  for (int n = first; n < first + length; ++n) feed.push_back(n);
  return feed;
}

// Every article number a listing page may link.
std::vector<int> LinkedNumbers(const AddressStyle& style) {
  // Order does not matter here: the constructor turns these into a path-to-number map, and if two
  // numbers produced the same path, the later one would take it over.
  std::vector<int> numbers = FeedOf(1, style);
  for (int n : FeedOf(2, style)) numbers.push_back(n);
  for (int n = kHeadlineFirst; n < kHeadlineFirst + 2 * kPerBlock; ++n) numbers.push_back(n);
  for (int n = kRankingFirst; n < kRankingFirst + kRankingLength; ++n) numbers.push_back(n);
  for (int n = kChannelFirst; n < kChannelFirst + 2 * kChannelLength; ++n) numbers.push_back(n);
  return numbers;
}

}  // namespace

RealSiteServer::RealSiteServer(const RealSite& site) : site_(site) {
  const AddressStyle& style = StyleOf(site_.name);
  // Built before the route is added, so the handler only looks paths up; every number that Listing
  // can link has an entry.
  for (int n : LinkedNumbers(style)) articleNumbers_[style.articlePath(n)] = n;
  // style refers to kStyles or kPlainStyle, which outlive this object, so the captured reference
  // stays valid after the constructor returns.
  server_.Routes().Get(".*", [this, &style](const httplib::Request& request, httplib::Response& response) {
    for (int page = 1; page <= 2; ++page) {
      // Only pages 1 and 2 are served, each compared as a whole string with request.target; the
      // page-3 link that page 2 writes gets the 404 below.
      if (request.target == BuildPageAddress(style.listingPath, DecimalText(page))) {
        return SendUtf8(response, Listing(page));
      }
    }
    // The emptiness check keeps ArticlePage from taking a remainder by zero saved pages; with none
    // saved, every article path answers 404.
    if (const auto article = articleNumbers_.find(request.target);
        article != articleNumbers_.end() && !site_.articles.empty()) {
      return SendUtf8(response, ArticlePage(article->second));
    }
    response.status = 404;
    response.set_content("<html><body>404</body></html>", "text/html");
  });
}

RealSiteServer::~RealSiteServer() = default;

bool RealSiteServer::Start() { return server_.Start(); }

// A saved page; past the saved ones, one of them again under the article's own headline.
std::string RealSiteServer::ArticlePage(int number) const {
  const auto saved = site_.articles.size();
  // Numbers 1..saved return the saved HTML unchanged.
  if (number >= 1 && static_cast<std::size_t>(number) <= saved)
    return site_.articles[static_cast<std::size_t>(number) - 1].html;
  // Other numbers reuse saved page number % saved: with 3 saved, 101 % 3 = 2 picks the third page,
  // and 201 % 3 = 0 picks the first.
  const RealArticle& template_ = site_.articles[static_cast<std::size_t>(number) % saved];
  const AddressStyle& style = StyleOf(site_.name);
  // Every occurrence of the labelled title in the HTML is swapped for the generated one, so the
  // page's title matches the link text that Listing's titleOf writes for the same number.
  return ReplacedAll(template_.html, template_.title,
                     style.english ? EnglishHeadline(number) : ArticleContent(number).title);
}

std::string RealSiteServer::Listing(int page) const {
  const AddressStyle& style = StyleOf(site_.name);
  // Uses saved titles for numbers within the saved pages and generated ones otherwise, the same
  // choice ArticlePage makes.
  const auto titleOf = [&](int n) {
    if (n >= 1 && static_cast<std::size_t>(n) <= site_.articles.size()) {
      return site_.articles[static_cast<std::size_t>(n) - 1].title;
    }
    return style.english ? EnglishHeadline(n) : ArticleContent(n).title;
  };
  // RootRelative breaks out of the switch and gets the bare path below.
  const auto href = [&](int n) {
    switch (style.writing) {
      case LinkWriting::Absolute:
        return server_.Base() + style.articlePath(n);
      case LinkWriting::SchemeRelative:
        return server_.Base().substr(5) + style.articlePath(n);
      case LinkWriting::RootRelative:
        break;
    }
    return style.articlePath(n);
  };
  // Anchors open in a new tab and carry the title as their text.
  const auto link = [&](int n) { return "<a href=\"" + href(n) + "\" target=\"_blank\">" + titleOf(n) + "</a>"; };
  const auto summary = [&](int n) {
    // Summaries use number + 1000, so their text comes from a different number than the article's
    // own title; for n = 5 it is EnglishHeadline(1005) or the first element of TrueBody(1005).
    return style.english ? "The latest on " + EnglishHeadline(n + 1000) + ", and what comes next for readers."
                         : TrueBody(n + 1000).front();
  };
  const std::vector<int> feed = FeedOf(page, style);
  // Both pages link the next page; page 2 links page 3, which the route does not serve.
  const std::string nextPage = BuildPageAddress(style.listingPath, DecimalText(page + 1));
  std::string html;
  switch (style.front) {
    case FrontPage::Portal: {
      html =
          "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>新闻首页</title>\n</head>\n<body>\n"
          "<div class=\"nav\"><a href=\"/\">首页</a> <a href=\"/channel/news/\">国内</a> <a "
          "href=\"/channel/world/\">国际</a> <a href=\"/channel/tech/\">科技</a></div>\n"
          "<div class=\"headline\">\n<h2>" +
          link(kHeadlineFirst) + "</h2>\n<p>";
      // The headline block links 201 as the lead and 202..204 beneath it.
      for (int n = kHeadlineFirst + 1; n < kHeadlineFirst + kPerBlock; ++n) html += link(n) + " ";
      html += "</p>\n</div>\n<div class=\"main\">\n<div class=\"news-list\">\n<h3>要闻</h3>\n";
      // A block of the feed's own markup whose items stay the same on every page.
      const auto item = [&](int n) {
        return "<div class=\"news-item\">\n<h3>" + link(n) + "</h3>\n<p class=\"summary\">" + summary(n) +
               "</p>\n<span class=\"time\">三小时前</span>\n</div>\n";
      };
      // The fixed items 205..207 use the feed's markup but appear on both pages, so only the
      // second news-list changes between pages.
      for (int n = kHeadlineFirst + kPerBlock; n < kHeadlineFirst + 2 * kPerBlock - 1; ++n) html += item(n);
      html += "</div>\n<div class=\"news-list\">\n";
      for (int n : feed) html += item(n);
      html += "</div>\n<div class=\"pager\"><a href=\"" + nextPage +
              "\">下一页</a></div>\n</div>\n<div class=\"side\">\n<div class=\"rank\">\n<h4>排行榜</h4>\n<ol>\n";
      // Rankings 301..310 and the two channel lists, 401..406 and 407..412, fill the side column.
      for (int n = kRankingFirst; n < kRankingFirst + kRankingLength; ++n) html += "<li>" + link(n) + "</li>\n";
      html += "</ol>\n</div>\n";
      static constexpr const char* kChannels[] = {"科技", "财经"};
      for (int c = 0; c < 2; ++c) {
        html += "<div class=\"channel\">\n<h4>" + std::string(kChannels[c]) + "</h4>\n<ul>\n";
        const int from = kChannelFirst + c * kChannelLength;
        for (int n = from; n < from + kChannelLength; ++n) html += "<li>" + link(n) + "</li>\n";
        html += "</ul>\n</div>\n";
      }
      html +=
          "</div>\n<div class=\"foot\"><a href=\"/about/\">关于我们</a> <a href=\"/contact/\">联系我们</a></div>\n"
          "</body>\n</html>\n";
      break;
    }
    case FrontPage::NewsFront: {
      // Top stories and the feed share one markup; the feed is split by an
      // advertisement; bylines link the writers' pages.
      const auto story = [&](int n) {
        // Byline links use the first 12 characters of Slug(n + 2000), a writer path unrelated to
        // the article's own slug.
        return "<li class=\"story\"><article>\n  <h2 class=\"headline\">" + link(n) + "</h2>\n  <p class=\"summary\">" +
               summary(n) + "</p>\n  <p class=\"byline\">By <a href=\"/by/" + Slug(n + 2000).substr(0, 12) +
               "\">A Writer</a></p>\n</article></li>\n";
      };
      html =
          "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>U.S. News - Latest "
          "headlines</title>\n</head>\n<body>\n<header><a href=\"/\" class=\"logo\">The Daily</a>\n<nav><ul>"
          "<li><a href=\"/section/world\">World</a></li><li><a href=\"/section/us\">U.S.</a></li>"
          "<li><a href=\"/section/politics\">Politics</a></li><li><a href=\"/section/science\">Science</a></li>"
          "<li><a href=\"/section/health\">Health</a></li></ul></nav></header>\n<main>\n"
          "<section class=\"top-stories\">\n<ol>\n";
      for (int n = kHeadlineFirst; n < kHeadlineFirst + kPerBlock; ++n) html += story(n);
      html += "</ol>\n</section>\n<section class=\"stream\">\n<h2>Latest</h2>\n<ol>\n";
      for (std::size_t i = 0; i < feed.size(); ++i) {
        // The advertisement goes before the middle story: with eight feed stories it comes before
        // index 4, and a one-story feed gets none.
        if (i == feed.size() / 2 && feed.size() > 1) {
          html +=
              "</ol>\n<div class=\"ad\"><a href=\"https://ads.example.net/click?id=42\">Advertisement</a></div>\n"
              "<ol>\n";
        }
        html += story(feed[i]);
      }
      html += "</ol>\n<a href=\"" + nextPage +
              "\" class=\"more\">Show more</a>\n</section>\n<aside>\n<h3>Most "
              "Popular</h3>\n<ol class=\"popular\">\n";
      for (int n = kRankingFirst; n < kRankingFirst + kRankingLength; ++n) html += "<li>" + link(n) + "</li>\n";
      html += "</ol>\n<h3>Opinion</h3>\n<ul>\n";
      for (int n = kChannelFirst; n < kChannelFirst + kChannelLength; ++n) {
        html += "<li>" + link(n) + " <span>By A Columnist</span></li>\n";
      }
      html +=
          "</ul>\n</aside>\n</main>\n<footer><a href=\"/help/contact\">Contact Us</a> <a "
          "href=\"/help/privacy\">Privacy</a> <a href=\"/subscription\">Subscribe</a></footer>\n</body>\n</html>\n";
      break;
    }
    case FrontPage::CardGrid: {
      // Whole cards are links (headline and summary inside the anchor);
      // "Trending" and "Editor's picks" are cards of the same markup, and a
      // sponsored card links another host.
      const auto card = [&](int n) {
        // The card's anchor wraps the image, headline and summary, so the card uses href and
        // titleOf directly instead of link.
        return "<div class=\"card\"><a href=\"" + href(n) + "\"><img src=\"/img/" + std::to_string(n) +
               ".jpg\" alt=\"\"><h3>" + titleOf(n) + "</h3><p>" + summary(n) + "</p></a></div>\n";
      };
      html =
          "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Health News</title>\n"
          "</head>\n<body>\n<div id=\"header\"><a href=\"/\">Home</a> <a href=\"/a-to-z-guides/\">Health A-Z</a> "
          "<a href=\"/drugs/\">Drugs</a> <a href=\"/news/\">News</a></div>\n<div class=\"grid trending\">\n<h2>Trending"
          "</h2>\n";
      for (int n = kHeadlineFirst; n < kHeadlineFirst + kPerBlock; ++n) html += card(n);
      html += "</div>\n<div class=\"grid\">\n<h2>Latest News</h2>\n";
      for (std::size_t i = 0; i < feed.size(); ++i) {
        html += card(feed[i]);
        // The sponsored card follows the third feed card, and appears only when the feed has at
        // least three.
        if (i == 2) {
          html +=
              "<div class=\"card sponsored\"><a href=\"https://partner.example.com/offer/spring-sale\"><h3>Sponsored: "
              "a spring offer for our readers</h3></a></div>\n";
        }
      }
      html += "</div>\n<div class=\"pagination\"><a href=\"" + nextPage +
              "\">Next</a></div>\n<div class=\"grid picks\">\n<h2>Editor's picks</h2>\n";
      // Editor's picks take the first half of the rankings, 301..305.
      for (int n = kRankingFirst; n < kRankingFirst + kRankingLength / 2; ++n) html += card(n);
      html +=
          "</div>\n<div id=\"footer\"><a href=\"/about/\">About</a> <a href=\"/policy/\">Privacy</a></div>\n"
          "</body>\n</html>\n";
      break;
    }
    case FrontPage::Blog: {
      // Each post links its page twice (the headline and "Read more") and
      // its tags; the sidebar lists popular posts of the same address shape.
      html =
          "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Writing - Latest "
          "stories</title>\n</head>\n<body>\n<div class=\"site-header\"><a href=\"/\">Home</a> <a "
          "href=\"/about\">About</a> <a href=\"/tag/writing\">Writing</a> <a href=\"/tag/culture\">Culture</a></div>\n"
          "<div class=\"content\">\n<div class=\"posts\">\n";
      for (int n : feed) {
        // Each post links its page twice, once by headline and once by "Read more", plus one tag
        // whose word is drawn with salt 40 for both its address and its text.
        html += "<div class=\"post\">\n<h2 class=\"post-title\">" + link(n) + "</h2>\n<div class=\"excerpt\">" +
                summary(n) + "</div>\n<a href=\"" + href(n) + "\" class=\"read-more\">Read more…</a>\n" +
                "<span class=\"tags\"><a href=\"/tag/" + std::string(kWords[Pick(n, 40, kWords.size())]) + "\">" +
                std::string(kWords[Pick(n, 40, kWords.size())]) + "</a></span>\n</div>\n";
      }
      html += "</div>\n<div class=\"pagination\"><a href=\"" + nextPage +
              "\">Older posts</a></div>\n</div>\n<div class=\"sidebar\">\n<h3>Popular this week</h3>\n<ul>\n";
      // The sidebar reuses rankings 301..305 and headlines 201..204.
      for (int n = kRankingFirst; n < kRankingFirst + kRankingLength / 2; ++n) html += "<li>" + link(n) + "</li>\n";
      html += "</ul>\n<h3>Editors' picks</h3>\n<ul>\n";
      for (int n = kHeadlineFirst; n < kHeadlineFirst + kPerBlock; ++n) html += "<li>" + link(n) + "</li>\n";
      html +=
          "</ul>\n</div>\n<div class=\"footer\"><a href=\"/help\">Help</a> <a href=\"/legal\">Legal</a></div>\n"
          "</body>\n</html>\n";
      break;
    }
  }
  return html;
}

SiteUnderTest RealSiteServer::UnderTest() const {
  const AddressStyle& style = StyleOf(site_.name);
  // The listing address keeps its "(*)" placeholder for the page number.
  SiteUnderTest site{server_.Base() + std::string(style.listingPath), 2, {}};
  for (int page = 1; page <= 2; ++page) {
    // Only the two feeds are reported, not the headline, ranking or channel links, and the
    // addresses are absolute whatever style.writing says.
    for (int n : FeedOf(page, style)) {
      const std::string address = server_.Base() + style.articlePath(n);
      // Numbers within the saved pages carry true with their labelled title and body; the rest
      // carry false and empty truth. For example, with 5 saved pages, 6..8 and every page-2 number
      // carry false.
      if (n >= 1 && static_cast<std::size_t>(n) <= site_.articles.size()) {
        const RealArticle& article = site_.articles[static_cast<std::size_t>(n) - 1];
        site.articles.push_back({address, true, article.title, article.body});
      } else {
        site.articles.push_back({address, false, {}, {}});
      }
    }
  }
  return site;
}

#include "tools/site_layouts/real_site.h"

#include <httplib.h>

#include "text/text_primitives.h"
#include "tools/site_layouts/site_content.h"

namespace {

// Article numbers: the saved pages are 1.., page 2's feed, the headline
// block, the ranking and the channel lists have numbers of their own.
constexpr int kSecondPageFirst = 101, kHeadlineFirst = 201, kRankingFirst = 301, kChannelFirst = 401;
constexpr int kPerBlock = 4, kRankingLength = 10, kChannelLength = 6;

constexpr std::string_view kDigits = "0123456789";

enum class LinkWriting { Absolute, SchemeRelative, RootRelative };

// The real address shapes of the saved sites, with made-up ids.
struct AddressStyle {
  std::string_view site;
  std::string_view listingPath;  // "(*)" for the page number
  std::string (*articlePath)(int number);
  LinkWriting writing;
};

const AddressStyle kStyles[] = {
    {"baijiahao", "/builder/app/list?app_id=1557&page=(*)",
     [](int n) { return "/s?id=1" + MadeUpId(n, 18, kDigits, 1); }, LinkWriting::Absolute},
    {"guancha", "/GuanChaZheTouTiao/list_(*).shtml",
     [](int n) {
       static constexpr std::string_view kChannels[] = {"industry-tech", "ZhangJie", "internation", "economy"};
       const std::string day = MadeUpId(n, 1, "12", 2) + MadeUpId(n, 1, "0123456789", 3);
       return "/" + std::string(kChannels[static_cast<std::size_t>(n) % 4]) + "/2019_0" +
              MadeUpId(n, 1, "123456789", 4) + "_" + day + "_" + MadeUpId(n, 6, kDigits, 5) + ".shtml";
     },
     LinkWriting::RootRelative},
    {"ifeng", "/shanklist/original/(*)/",
     [](int n) {
       return "/c/" + MadeUpId(n, 1, "789", 6) +
              MadeUpId(n, 10, "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", 7);
     },
     LinkWriting::SchemeRelative},
    {"toutiao", "/ch/news_hot/(*)/", [](int n) { return "/a6" + MadeUpId(n, 18, kDigits, 8) + "/"; },
     LinkWriting::RootRelative},
};

// Any other folder gets the plain shape of many news sites.
const AddressStyle kPlainStyle = {"", "/news/list_(*).html",
                                  [](int n) { return "/news/2019/" + MadeUpId(n, 7, kDigits, 9) + ".html"; },
                                  LinkWriting::RootRelative};

const AddressStyle& StyleOf(std::string_view site) {
  for (const AddressStyle& style : kStyles) {
    if (style.site == site) return style;
  }
  return kPlainStyle;
}

void SendUtf8(httplib::Response& response, const std::string& page) {
  auto shared = std::make_shared<const std::string>(page);
  response.set_content_provider(shared->size(), "text/html; charset=utf-8",
                                [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                  return sink.write(shared->data() + offset, length);
                                });
}

}  // namespace

RealSiteServer::RealSiteServer(const RealSite& site) : site_(site) {
  server_.Routes().Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    const AddressStyle& style = StyleOf(site_.name);
    for (int page = 1; page <= 2; ++page) {
      if (request.target == BuildPageAddress(style.listingPath, DecimalText(page))) {
        return SendUtf8(response, Listing(page));
      }
    }
    for (std::size_t i = 0; i < site_.articles.size(); ++i) {
      if (request.target == style.articlePath(static_cast<int>(i) + 1))
        return SendUtf8(response, site_.articles[i].html);
    }
    response.status = 404;
    response.set_content("<html><body>404</body></html>", "text/html");
  });
}

RealSiteServer::~RealSiteServer() = default;

bool RealSiteServer::Start() { return server_.Start(); }

std::string RealSiteServer::WrittenLink(int number) const {
  const AddressStyle& style = StyleOf(site_.name);
  switch (style.writing) {
    case LinkWriting::Absolute:
      return server_.Base() + style.articlePath(number);
    case LinkWriting::SchemeRelative:
      return server_.Base().substr(5) + style.articlePath(number);
    case LinkWriting::RootRelative:
      break;
  }
  return style.articlePath(number);
}

std::string RealSiteServer::Listing(int page) const {
  const AddressStyle& style = StyleOf(site_.name);
  const auto titleOf = [&](int n) {
    return page == 1 && n <= static_cast<int>(site_.articles.size())
               ? site_.articles[static_cast<std::size_t>(n) - 1].title
               : ArticleContent(n).title;
  };
  const auto link = [&](int n) {
    return "<a href=\"" + WrittenLink(n) + "\" target=\"_blank\">" + titleOf(n) + "</a>";
  };
  std::string html =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>新闻首页</title>\n</head>\n<body>\n"
      "<div class=\"nav\"><a href=\"/\">首页</a> <a href=\"/channel/news/\">国内</a> <a "
      "href=\"/channel/world/\">国际</a> <a href=\"/channel/tech/\">科技</a></div>\n"
      "<div class=\"headline\">\n<h2>" +
      link(kHeadlineFirst) + "</h2>\n<p>";
  for (int n = kHeadlineFirst + 1; n < kHeadlineFirst + kPerBlock; ++n) html += link(n) + " ";
  html += "</p>\n</div>\n<div class=\"main\">\n<div class=\"news-list\">\n";
  const int first = page == 1 ? 1 : kSecondPageFirst;
  const int count = page == 1 ? static_cast<int>(site_.articles.size()) : kPerBlock;
  for (int n = first; n < first + count; ++n) {
    html += "<div class=\"news-item\">\n<h3>" + link(n) + "</h3>\n<p class=\"summary\">" + TrueBody(n + 1000).front() +
            "</p>\n<span class=\"time\">三小时前</span>\n</div>\n";
  }
  html += "</div>\n<div class=\"pager\"><a href=\"" + BuildPageAddress(style.listingPath, DecimalText(page + 1)) +
          "\">下一页</a></div>\n</div>\n<div class=\"side\">\n<div class=\"rank\">\n<h4>排行榜</h4>\n<ol>\n";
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
  return html;
}

SiteUnderTest RealSiteServer::UnderTest() const {
  const AddressStyle& style = StyleOf(site_.name);
  SiteUnderTest site{server_.Base() + std::string(style.listingPath), 2, {}};
  for (std::size_t i = 0; i < site_.articles.size(); ++i) {
    const RealArticle& article = site_.articles[i];
    site.articles.push_back(
        {server_.Base() + style.articlePath(static_cast<int>(i) + 1), true, article.title, article.body});
  }
  for (int n = kSecondPageFirst; n < kSecondPageFirst + kPerBlock; ++n) {
    site.articles.push_back({server_.Base() + style.articlePath(n), false, {}, {}});
  }
  return site;
}

/*
 * Checks ExtractLinks, which cuts each piece between a prefix and a suffix in a link region. It
 * resolves each piece against the scheme and host of a URL template and keeps only the links that
 * pass the exclude and include lines. It also checks the HostOfUrl and SchemeOfUrl helpers those
 * steps rely on. The filters test the resolved link, so scheme and host can decide a verdict.
 */
#include "pipeline/link_extraction.h"

#include <gtest/gtest.h>

#include "tests/support/gbk_literal.h"

namespace {

// Links resolve against this template's scheme and host, never against its "/news/" path.
const std::string kTemplate = "https://portal.sample.test/news/?page=(*)";

// A link region holding each cut between the window's default prefix and suffix.
std::string Region(const TextList& cuts) {
  std::string region;
  // Writes each cut between the default prefix href=" and suffix ", one list item per line.
  for (const std::string& cut : cuts) region += "<li><a href=\"" + cut + "\">x</a></li>\r\n";
  return region;
}

TextList Extract(std::string_view urlTemplate, std::string_view region, std::string_view exclude,
                 std::string_view include) {
  // The stale entry never shows up in any expected list, so ExtractLinks replaces the list's
  // contents rather than appending.
  TextList links = {"left over from the page before"};
  ExtractLinks(urlTemplate, region, "href=\"", "\"", exclude, include, links);
  return links;
}

TEST(ExtractLinks, WorkedExample) {
  const TextList cuts = {
      "/news/2024/101.html",
      "https://portal.sample.test/news/102.html",
      "/news/?page=2",
      "/about.html",
      "news/104.html",
      "//Portal.Sample.Test/news/103.html",
      "https://other.sample.test/news/9.html",
      "/news/go.html?u=a//b",
  };
  // Without filters every cut comes out as the link that the filters test.
  EXPECT_EQ(Extract(kTemplate, Region(cuts), "", ""),
            (TextList{
                "https://portal.sample.test/news/2024/101.html",
                "https://portal.sample.test/news/102.html",
                "https://portal.sample.test/news/?page=2",
                "https://portal.sample.test/about.html",
                "https://portal.sample.test/news/104.html",
                "//Portal.Sample.Test/news/103.html",
                "https://portal.sample.test/https:/other.sample.test/news/9.html",
                "https://portal.sample.test/news/go.html?u=a/b",
            }));
  // "/news/?page=2" is rejected by the exclude line "page". "/about.html" lacks "news" and fails
  // the include line.
  EXPECT_EQ(Extract(kTemplate, Region(cuts), "page", "news"),
            (TextList{
                "https://portal.sample.test/news/2024/101.html",
                "https://portal.sample.test/news/102.html",
                "https://portal.sample.test/news/104.html",
                "//Portal.Sample.Test/news/103.html",
                "https://portal.sample.test/https:/other.sample.test/news/9.html",
                "https://portal.sample.test/news/go.html?u=a/b",
            }));
}

TEST(ExtractLinks, EdgeCases) {
  struct Case {
    const char* name;
    std::string urlTemplate, region, exclude, include;
    TextList expected;
  } cases[] = {
      {"upper-case template: host lowered, scheme as typed",
       "HTTPS://Portal.Sample.Test/news/?page=(*)",
       Region({"/news/1.html"}),
       "",
       "",
       {"HTTPS://portal.sample.test/news/1.html"}},
      {"no scheme",
       "portal.sample.test/news/?page=(*)",
       Region({"/news/1.html"}),
       "",
       "",
       {"http://portal.sample.test/news/1.html"}},
      {"host only",
       "https://portal.sample.test",
       Region({"news/1.html"}),
       "",
       "",
       {"https://portal.sample.test/news/1.html"}},
      {"query right after the host belongs to the host",
       "https://portal.sample.test?page=(*)",
       Region({"/news/1.html"}),
       "",
       "",
       {"https://portal.sample.test?page=(*)/news/1.html"}},
      {"port: a link without it is site-relative",
       "http://portal.sample.test:8080/news/?page=(*)",
       Region({"http://portal.sample.test/news/5.html", "/news/6.html"}),
       "",
       "",
       {"http://portal.sample.test:8080/http:/portal.sample.test/news/5.html",
        "http://portal.sample.test:8080/news/6.html"}},
      {"relative link containing the host stays",
       kTemplate,
       Region({"/go?to=portal.sample.test"}),
       "",
       "",
       {"/go?to=portal.sample.test"}},
      {"scheme-relative link on the host stays",
       kTemplate,
       Region({"//portal.sample.test/news/1.html"}),
       "",
       "",
       {"//portal.sample.test/news/1.html"}},
      {"three slashes become two",
       kTemplate,
       Region({"/news///1.html"}),
       "",
       "",
       {"https://portal.sample.test/news//1.html"}},
      {"spaces inside the quotes are trimmed; blank cuts dropped",
       kTemplate,
       "<a href=\" /news/1.html \"><a href=\"   \"><a href=\"\">",
       "",
       "",
       {"https://portal.sample.test/news/1.html"}},
      {"exclude tests scheme and host too",
       kTemplate,
       Region({"/news/1.html", "//portal.sample.test/news/2.html"}),
       "http",
       "",
       {"//portal.sample.test/news/2.html"}},
      {"include met by the host", kTemplate, Region({"/a.html"}), "", "portal", {"https://portal.sample.test/a.html"}},
      {"every include line needed, any exclude line rejects",
       kTemplate,
       Region({"/news/a/1.html", "/news/b/2.html", "/news/a/3.htm"}),
       "3\r\nzzz",
       "news\r\n/a/",
       {"https://portal.sample.test/news/a/1.html"}},
      {"filters in exact case", kTemplate, Region({"/NEWS/1.html"}), "", "news", {}},
      {"duplicates kept",
       kTemplate,
       Region({"/news/1.html", "/news/1.html"}),
       "",
       "",
       {"https://portal.sample.test/news/1.html", "https://portal.sample.test/news/1.html"}},
      {"template trimmed of surrounding spaces",
       "  https://portal.sample.test/news/  ",
       Region({"/news/1.html"}),
       "",
       "",
       {"https://portal.sample.test/news/1.html"}},
      {"Chinese in a link",
       kTemplate,
       Region({Gbk("/news/新闻.html")}),
       "",
       Gbk("新闻"),
       {Gbk("https://portal.sample.test/news/新闻.html")}},
      {"no cut", kTemplate, "<p>nothing</p>", "", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Extract(c.urlTemplate, c.region, c.exclude, c.include), c.expected) << c.name;
}

TEST(HostOfUrl, PortAndCase) {
  // The second argument keeps the port, and letters in the host are lowered.
  EXPECT_EQ(HostOfUrl("HTTP://A.Test:8080/x", true), "a.test:8080");
  EXPECT_EQ(HostOfUrl("HTTP://A.Test:8080/x", false), "a.test");
  EXPECT_EQ(HostOfUrl("a.test", true), "a.test");
  EXPECT_EQ(HostOfUrl("", true), "");
  // The host runs from the first "http://" wherever it stands.
  EXPECT_EQ(HostOfUrl("go.test/?to=http://b.test/x", true), "b.test");
  // Only one-byte letters are lowered; the second byte "A" of 侫 stays.
  EXPECT_EQ(HostOfUrl(Gbk("http://侫B.test/"), true), Gbk("侫b.test"));
}

TEST(SchemeOfUrl, LeftOfTheMarker) {
  EXPECT_EQ(SchemeOfUrl("HTTPS://a.test", "://", 1, true), "HTTPS");
  EXPECT_EQ(SchemeOfUrl("a.test", "://", 1, true), "");
  EXPECT_EQ(SchemeOfUrl("x://a://b", "://", 0, true), "x");
  EXPECT_EQ(SchemeOfUrl("x://a://b", "://", 3, true), "x://a");
  // With the last argument true, the marker must match in exact case, so "x" misses "X". With
  // false it matches.
  EXPECT_EQ(SchemeOfUrl("aXb", "x", 1, true), "");
  EXPECT_EQ(SchemeOfUrl("aXb", "x", 1, false), "a");
}

}  // namespace

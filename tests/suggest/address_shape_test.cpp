/*
 * Checks the helpers that reduce web addresses to shapes: digit runs and long letter-digit ids
 * become #, the path after the host is split out, and the fixed text between the # marks is
 * listed. It also checks that links to the listing's host compare alike however the host is
 * written, that channel names beside an id merge into *, and that word slugs generalise. Each test
 * compares literal inputs with expected strings, and no state is shared between them.
 */
#include "suggest/address_shape.h"

#include <gtest/gtest.h>

namespace {

// Each case goes through three calls; for example "/v2/page3.html" has the shape "/v#/page#.html"
// and the fixed parts {"/v", "/page", ".html"}.
TEST(AddressShape, IdsGeneraliseAndFixedPartsRemain) {
  struct Case {
    const char* address;
    const char* shape;
    const char* path;
    TextList parts;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8808/news/2024/17.html",
       "http://#.#.#.#:#/news/#/#.html",
       "/news/2024/17.html",
       {"/news/", "/", ".html"}},
      {"https://host/show.asp?id=5", "https://host/show.asp?id=#", "/show.asp?id=5", {"/show.asp?id="}},
      {"//host/a/1/", "//host/a/#/", "/a/1/", {"/a/", "/"}},
      {"http://host", "http://host", "", {}},
      {"http://host?tid=7", "http://host?tid=#", "?tid=7", {"?tid="}},
      {"news/3.htm", "news/#.htm", "news/3.htm", {"news/", ".htm"}},
      // Letters mixed with digits, five or more: one id, as a hex id of digits only is.
      {"/detail/20240517.html", "/detail/#.html", "/detail/20240517.html", {"/detail/", ".html"}},
      {"/c/7rtKNyg6PU9", "/c/#", "/c/7rtKNyg6PU9", {"/c/"}},
      {"/a6733195744538460680/", "/a#/", "/a6733195744538460680/", {"/a", "/"}},
      {"/doc-iihnzahi3275702.shtml", "/doc-#.shtml", "/doc-iihnzahi3275702.shtml", {"/doc-", ".shtml"}},
      {"/detail/a398cb1c.html", "/detail/#.html", "/detail/a398cb1c.html", {"/detail/", ".html"}},
      {"/16/FJ1P0UTC0001899O.html", "/#/#.html", "/16/FJ1P0UTC0001899O.html", {"/", "/", ".html"}},
      // A short word stays beside its number, short runs are no ids.
      {"/v2/page3.html", "/v#/page#.html", "/v2/page3.html", {"/v", "/page", ".html"}},
      {"/about/contact.html", "/about/contact.html", "/about/contact.html", {"/about/contact.html"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AddressShape(c.address), c.shape) << c.address;
    EXPECT_EQ(AddressPath(c.address), c.path) << c.address;
    // The fixed parts come from the computed shape, not from the address, so a wrong shape also
    // fails here.
    EXPECT_EQ(ShapeFixedParts(AddressShape(c.address)), c.parts) << c.address;
  }
}

TEST(AddressShape, LinksOnTheListingHostGroupHoweverWritten) {
  // The host is lowercased and keeps its port, and the listing's (*) path is not part of it.
  const std::string host = AddressHost("http://News.Site.test:8080/list_(*).html");
  EXPECT_EQ(host, "news.site.test:8080");
  for (const char* link : {"http://news.site.test:8080/a/12.html", "https://NEWS.site.test:8080/a/3.html",
                           "//news.site.test:8080/a/45.html", "/a/6.html"}) {
    // Absolute, other-scheme, scheme-relative and root-relative links to this host all reduce to
    // the same path-only shape.
    EXPECT_EQ(LinkShape(link, host), "/a/#.html") << link;
  }
  // Another host keeps its own shape.
  EXPECT_EQ(LinkShape("http://ads.test/a/1.html", host), "http://ads.test/a/#.html");
  // A relative address has no host, so the result is empty.
  EXPECT_EQ(AddressHost("/a/1.html"), "");
}

TEST(AddressShape, AChannelNameBesideAnIdMerges) {
  // The three "#_#_#_#.shtml" shapes differ only in their first segment, which takes three values.
  // "/two/#.htm" and "/kinds/#.htm" differ the same way but with only two values.
  const std::set<std::string> shapes = {"/economy/#_#_#_#.shtml", "/world/#_#_#_#.shtml", "/Zhang-San/#_#_#_#.shtml",
                                        "/economy/list_#.shtml",  "/news/#.html",         "/news/list_#.html",
                                        "/news/?page=#",          "/channel/news/",       "/channel/world/",
                                        "/channel/tech/",         "/two/#.htm",           "/kinds/#.htm"};
  // The result maps every input shape to its merged form, and .at throws for a shape left out,
  // which fails the test.
  const auto merged = MergeVaryingSegments(shapes);
  for (const char* shape : {"/economy/#_#_#_#.shtml", "/world/#_#_#_#.shtml", "/Zhang-San/#_#_#_#.shtml"}) {
    EXPECT_EQ(merged.at(shape), "/*/#_#_#_#.shtml") << shape;
  }
  // Segments that hold ids, paths without an id and names taking two values stay apart.
  for (const char* shape : {"/economy/list_#.shtml", "/news/#.html", "/news/list_#.html", "/news/?page=#",
                            "/channel/news/", "/two/#.htm", "/kinds/#.htm"}) {
    EXPECT_EQ(merged.at(shape), shape) << shape;
  }
}

// Words generalise as ids do: slugs of words, sections of two words, with
// dates and ids beside them; single words stay for the merging of sections.
TEST(AddressShape, WordsOfArticleAddressesGeneralise) {
  const struct {
    const char* address;
    const char* shape;
  } cases[] = {
      {"/2017/10/19/ghost-car-appears-on-highway/", "/#/#/#/*/"},
      {"/news/uk-39417239", "/news/uk-#"},
      {"/world/africa/sudan-sanctions.html", "/world/africa/*.html"},
      {"/politics/2017/03/28/trump-climate/index.html", "/politics/#/#/#/*/index.html"},
      {"/@jane.doe/on-writing-well-1a2b3c4d5e6f", "/@jane.doe/*-#"},
      {"/how_12345_do-thing.html", "/how_#_*.html"},
      {"/heart-disease/news/20170203/babies-eat-peanuts", "/*/news/#/*"},
      {"/world/2019_09_01_12345.shtml", "/world/#_#_#_#.shtml"},
      {"/s?id=1620061285512812318", "/s?id=#"},
      {"/a6733195744538460680/", "/a#/"},
  };
  // Unlike AddressShape, this also turns word slugs into *, while dates and ids still become #.
  for (const auto& c : cases) EXPECT_EQ(GeneralisedShape(c.address), c.shape) << c.address;
}

}  // namespace

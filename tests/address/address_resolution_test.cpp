/*
 * Checks ResolvedAddress against one base with a path, parameter and query: relative paths, dot
 * segments, host-relative, scheme-relative and query-only links resolve as the table's second
 * column gives them, with any fragment dropped. Links of javascript: and mailto:, and any link
 * from a base that is no address, give an empty text.
 */
#include "address/address_resolution.h"

#include <gtest/gtest.h>

namespace {

// RFC 3986's own examples (section 5.4) from its base, and what pages write.
TEST(AddressResolution, LinksReadAsABrowserReadsThem) {
  const std::string base = "http://a/b/c/d;p?q";
  const struct {
    std::string href, resolved;
  } cases[] = {
      {"g", "http://a/b/c/g"},      {"./g", "http://a/b/c/g"},
      {"g/", "http://a/b/c/g/"},    {"/g", "http://a/g"},
      {"//g", "http://g/"},         {"?y", "http://a/b/c/d;p?y"},
      {"g?y", "http://a/b/c/g?y"},  {"#s", "http://a/b/c/d;p?q"},  // the fragment is dropped
      {"g#s", "http://a/b/c/g"},    {"../g", "http://a/b/g"},
      {"../../../g", "http://a/g"}, {"https://other.example/x.html", "https://other.example/x.html"},
      {"javascript:void(0)", ""},   {"mailto:a@b", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolvedAddress(base, c.href), c.resolved) << c.href;
  EXPECT_EQ(ResolvedAddress("not an address", "g"), "");
}

}  // namespace

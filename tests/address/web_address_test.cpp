/*
 * Table tests of how addresses are read: split into scheme, authority, path and query, with http
 * assumed when none is typed; how a typed scheme is found and whether it belongs to the web; how a
 * typed address is completed; how a link resolves from a page typed without a scheme; and which
 * bytes are percent-encoded. Each row streams its name or its inputs into the failure message, so
 * a failing row names itself.
 */
#include "address/web_address.h"

#include <gtest/gtest.h>

#include "address/address_resolution.h"
#include "address/percent_encoding.h"

namespace {

TEST(WebAddress, ReadOneWayWhateverTheForm) {
  const struct {
    const char* name;
    const char* address;
    bool read;
    // The empty defaults let a row that must not be read give only its name, address and false.
    const char* scheme = "";
    const char* authority = "";
    const char* path = "";
    const char* query = "";
  } cases[] = {
      {"full address", "http://h.test/a/b.html?x=1#top", true, "http", "h.test", "/a/b.html", "x=1"},
      {"scheme in capitals", "HTTPS://H.Test/x", true, "https", "H.Test", "/x"},
      {"no scheme is http", "h.test/x", true, "http", "h.test", "/x"},
      {"no scheme, holding \"http\", is http too", "h.test/http-guide", true, "http", "h.test", "/http-guide"},
      {"no scheme, a host named like a protocol, is http", "ftp.h.test/x", true, "http", "ftp.h.test", "/x"},
      {"scheme-relative", "//h.test/x", true, "http", "h.test", "/x"},
      {"host and port without a scheme", "h.test:8080/x", true, "http", "h.test:8080", "/x"},
      {"port", "http://h.test:8080", true, "http", "h.test:8080", "/"},
      {"IPv6 host with a port", "http://[::1]:8080/a", true, "http", "[::1]:8080", "/a"},
      {"query right after the host", "http://h.test?page=2", true, "http", "h.test", "/", "page=2"},
      {"query only", "http://h.test/a.html?", true, "http", "h.test", "/a.html"},
      {"fragment left out", "http://h.test/a.html#p2", true, "http", "h.test", "/a.html"},
      {"dot segments kept as written", "http://h.test/a/../b", true, "http", "h.test", "/a/../b"},
      {"raw spaces and Chinese travel percent-encoded", "http://h.test/a b?q=\xD6\xD0", true, "http", "h.test",
       "/a%20b", "q=%D6%D0"},
      {"user information is not the host", "https://u:p@h.test/x", true, "https", "h.test", "/x"},
      {"another scheme is read, for the caller to refuse", "ftp://h.test/x", true, "ftp", "h.test", "/x"},
      {"no host after the scheme", "http:///x", false},
      {"nothing after the scheme", "http://", false},
      {"a port that is no number", "http://h.test:port/x", false},
      {"a host with a space", "not an address", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    const std::optional<WebAddress> parts = ParseWebAddress(c.address);
    // ASSERT ends the test at the first row whose readability is wrong, before the optional is
    // dereferenced below.
    ASSERT_EQ(parts.has_value(), c.read) << c.name;
    if (!parts) continue;
    EXPECT_EQ(parts->scheme, c.scheme) << c.name;
    EXPECT_EQ(parts->Authority(), c.authority) << c.name;
    EXPECT_EQ(parts->path, c.path) << c.name;
    EXPECT_EQ(parts->query, c.query) << c.name;
  }
}

// A scheme counts as written only when a valid name is followed by "://". So "h:8080/x" and
// "javascript:void(0)" give "", as do a missing name and one starting with a digit. Only a written
// scheme that is not the web's is foreign; no scheme is never foreign.
TEST(WebAddress, SchemesAsWrittenAndWhichAreTheWebs) {
  const struct {
    const char* address;
    const char* scheme;
    bool foreign;
  } cases[] = {
      {"http://h/", "http", false},
      {"HTTPS://h/", "HTTPS", false},
      {"ftp://h/", "ftp", true},
      {"FILE:///etc/x", "FILE", true},
      {"svn+ssh://h/", "svn+ssh", true},
      {"h/x", "", false},
      {"h:8080/x", "", false},
      {"//h/x", "", false},
      {"://h/", "", false},
      {"1a://h/", "", false},
      {"h/?to=http://x/", "", false},
      {"javascript:void(0)", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WrittenScheme(c.address), c.scheme) << c.address;
    EXPECT_EQ(HasForeignScheme(c.address), c.foreign) << c.address;
  }
  // The comparison ignores case but takes the whole name, so "httpx" is no web scheme.
  EXPECT_TRUE(IsWebScheme("Http"));
  EXPECT_FALSE(IsWebScheme("httpx"));
  EXPECT_FALSE(IsWebScheme(""));
}

TEST(CompletedAddress, WhatAFetchWritesBack) {
  const struct {
    const char* typed;
    const char* completed;
  } cases[] = {
      {"h.test/x", "http://h.test/x"},
      {"//h.test/x", "http://h.test/x"},
      {"h.test:8080/x", "http://h.test:8080/x"},
      {"HTTP://h.test/x", "HTTP://h.test/x"},
      // Holds "http": kept as typed, and still read as http.
      {"h.test/http-guide", "h.test/http-guide"},
      {"h.test/?to=HTTP", "h.test/?to=HTTP"},
      // A scheme that is not the web's is never made into a host.
      {"ftp://h.test/", "ftp://h.test/"},
      {"", "http://"},
      // An "h" that ends a two-byte character begins no "http".
      {"h.test/\x81http", "http://h.test/\x81http"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompletedAddress(c.typed), c.completed) << c.typed;
}

// A page typed without a scheme is read as http. ".." above the root stops at the root, an empty
// link gives the page without its fragment, and a foreign scheme on either side, or a page with no
// host, gives "".
TEST(ResolvedAddress, PagesWithoutASchemeAndOddLinks) {
  const struct {
    const char* page;
    const char* href;
    const char* resolved;
  } cases[] = {
      {"h.test/book/1.html", "2.html", "http://h.test/book/2.html"},
      {"//h.test/book/1.html", "../2.html", "http://h.test/2.html"},
      {"http://h.test/a/b/c.html", "../../../x.html", "http://h.test/x.html"},
      {"http://h.test/a.html?p=1", "?p=2", "http://h.test/a.html?p=2"},
      {"http://h.test/a.html#top", "", "http://h.test/a.html"},
      {"http://h.test/a b.html", "c d.html", "http://h.test/c%20d.html"},
      {"http://[::1]:8080/a/1.html", "2.html", "http://[::1]:8080/a/2.html"},
      {"http://h.test/a.html", "ftp://h.test/x", ""},
      {"ftp://h.test/a.html", "2.html", ""},
      {"http:///a.html", "2.html", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolvedAddress(c.page, c.href), c.resolved) << c.page << " " << c.href;
}

// Byte 0 is left out of the input. Each byte in 0x21..0x7E must pass unchanged; space, controls,
// DEL and every byte from 0x80 up become %XX in capitals. For example, 0x20 gives "%20" and 0xD6
// gives "%D6".
TEST(PercentEncoding, OnlyBytesARequestLineCannotHold) {
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  const std::string encoded = PercentEncodedUnsafeBytes(all);
  std::string expected;
  for (int b = 1; b < 256; ++b) {
    if (b > 0x20 && b < 0x7F) {
      expected += static_cast<char>(b);
    } else {
      expected += '%';
      // The high nibble, then the low one: for 0xD6, b >> 4 is 13 ('D') and b & 0xF is 6.
      expected += "0123456789ABCDEF"[b >> 4];
      expected += "0123456789ABCDEF"[b & 0xF];
    }
  }
  EXPECT_EQ(encoded, expected);
}

}  // namespace

// Web addresses, read one way by every part of the program: the scheme an
// address names, the form a step writes back when it lacks one, and its parts
// as libcurl's URL parser reads them. An address that names no scheme is an
// http address, whoever reads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The scheme written before the first "://" when it is well formed (a letter,
// then letters, digits, "+", "-" or "."), as written: "HTTP" of "HTTP://h/",
// "ftp" of "ftp://h/". "" when the address names none ("h/x", "h:8080/x",
// "//h/x").
std::string_view WrittenScheme(std::string_view address);

// http or https, in any letter case.
bool IsWebScheme(std::string_view scheme);

// An address that names a scheme other than http or https: no prefix can make
// a web address of "ftp://host/" ("http://ftp://host/" names a host "ftp").
bool HasForeignScheme(std::string_view address);

// The form a fetched address is written back in: "//h/x" becomes
// "http://h/x", an address that holds no "http" at all (case ignored) gets
// "http://" in front; one that names a scheme, or holds "http" somewhere
// ("h/http-guide"), stays as written (it is still read as http).
std::string CompletedAddress(std::string_view address);

// The parts of an address (its user information and fragment are none of them).
struct WebAddress {
  std::string scheme;  // lower case
  std::string host;    // as written; an IPv6 host keeps its brackets ("[::1]")
  std::string port;    // the digits after the host; "" when none is written
  std::string path;    // "/" at least; "." and ".." segments as written
  std::string query;   // without its "?"; "" when none

  // "host" or "host:port".
  std::string Authority() const { return port.empty() ? host : host + ":" + port; }
};

// `address` read as a web address: an address without a scheme is read as
// http ("h/x", "//h/x"); spaces, control bytes and bytes beyond ASCII are
// percent-encoded first, as a browser sends them. Any well-formed scheme is
// read; IsWebScheme tells the web's own. Nothing when the address names no
// host ("http:///x") or cannot be read ("http://h:port/"). A fetch reads its
// address the same way (curl_url.h's ReadWebUrl).
std::optional<WebAddress> ParseWebAddress(std::string_view address);

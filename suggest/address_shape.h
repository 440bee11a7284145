// The shape of an address: what stays the same across the addresses of one
// kind of page (the articles of a site, its listing pages, its categories).
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "text/gbk_text.h"

// The address with its ids generalised to "#": a run of ASCII letters and
// digits that mixes both and is at least five long (a letter-digit or hex id:
// "7rtKNyg6PU9", "a398cb1c"), unless it is a word of at most five letters and
// a number ("page3"), and every other run of digits. A hex id that happens to
// be all digits gets the same shape as its neighbours:
// "http://h:8808/c/7rtKNyg6PU9" -> "http://h:#/c/#", "/news/2024/17.html" ->
// "/news/#/#.html", "/page3.html" -> "/page#.html".
std::string AddressShape(std::string_view address);

// AddressShape that also generalises words: a run of two or more words of
// letters joined by "-" or "_" (a slug, a two-word section) becomes "*"; a
// single word stays, for MergeVaryingSegments to merge where it varies.
// "/2017/10/19/ghost-car-appears/" -> "/#/#/#/*/", "/how_12345_do-thing.html"
// -> "/how_#_*.html", "/@ann/on-writing-1a2b3c4d5e6f" -> "/@ann/*-#".
std::string GeneralisedShape(std::string_view address);

// The part of an address after its scheme and host ("/news/17.html"): all of
// it when it names no host.
std::string_view AddressPath(std::string_view address);

// The host of an address with its port, lower-cased ("h:8808"), for
// "scheme://h/...", "//h/..." and "h:8808"-less forms alike; "" when it names none.
std::string AddressHost(std::string_view address);

// The shape of a link of a listing page on `listingHost`: the shape of its path
// when it is on that host, however it was written (absolute, scheme-relative
// or relative), the shape of the whole address when it is on another host.
std::string LinkShape(std::string_view link, std::string_view listingHost);

// Shapes of ids that differ only in one segment of their path (between "/"),
// where that segment is a word (letters, "-", "_", or a generalised "*") that takes at least three
// values across `shapes`, merge into one with "*" there: a channel's name in
// "/economy/#.shtml", "/world/#.shtml" and "/tech/#.shtml" -> "/*/#.shtml".
// Maps each shape to its merged form (to itself when it merges with none).
std::map<std::string, std::string> MergeVaryingSegments(const std::set<std::string>& shapes);

// The fixed texts of a shape's path, between its generalised parts:
// "http://h:#/news/#/#.html" -> "/news/", "/", ".html".
TextList ShapeFixedParts(std::string_view shape);

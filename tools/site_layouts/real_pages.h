// The saved article pages of real sites beside the repository
// (../shared/real-pages), with their hand-labelled titles and bodies. They are
// read at run time and never become part of the project.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct RealArticle {
  std::string file;         // "1.html"
  std::string html;         // the page as saved (UTF-8)
  std::string title, body;  // the labelled truth (UTF-8), the body's lines joined by "\n"
};

struct RealSite {
  std::string name;  // the folder: "ifeng"
  std::vector<RealArticle> articles;
};

// Sites of the real pages put aside unseen: the suggestion is built on the
// others and measured on these once, with GLEANER_MEASURE_SET_ASIDE=1.
// Without it the benchmarks never read their pages.
bool IsSetAside(std::string_view site);
// Whether GLEANER_MEASURE_SET_ASIDE=1 asks for the set-aside sites.
bool MeasureSetAside();

// ../shared/real-pages as seen from the source folder.
std::filesystem::path RealPagesFolder();

// Every site of the folder with its labelled pages, in folder and file name
// order; only the sites `wanted` takes by name when it is given (the pages of
// the others are not read). Empty, with `missing` saying why, when the folder
// or its truth.json is not there or cannot be read.
std::vector<RealSite> ReadRealSites(const std::filesystem::path& folder, std::string& missing,
                                    const std::function<bool(std::string_view site)>& wanted = {});

/*
 * Scores suggested rules against a site whose true feed is known. The first ScoreSuggestion asks
 * SuggestRules for rules from the listing template and counts each page its fetch callback loads.
 * It then fetches every listing page again, cuts and extracts links with those rules, and compares
 * the distinct completed addresses with the true feed. For each labelled article it found, it
 * fetches the page and compares the cleaned title and body. Bodies are compared as multisets of
 * characters, and BodyOverlap sums the counts over all articles, so longer bodies weigh more. The
 * layout overload starts a LayoutSite and builds the true feed from TrueBody and shownTitle.
 */
#include "tools/site_layouts/suggestion_score.h"

#include <map>
#include <set>

#include "address/web_address.h"
#include "network/page_fetcher.h"
#include "pipeline/filter_rules.h"
#include "pipeline/link_extraction.h"
#include "pipeline/marker_cutting.h"
#include "pipeline/text_cleaning.h"
#include "text/gbk_codec.h"
#include "text/text_primitives.h"
#include "tools/site_layouts/layout_site.h"

namespace {

// How many of each character a GBK text holds, white space (the full-width
// space included) left out.
std::map<char16_t, std::size_t> CharacterCounts(std::string_view gbk) {
  std::map<char16_t, std::size_t> counts;
  for (char16_t c : GbkToUtf16(gbk)) {
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n' && c != u'\u3000') ++counts[c];
  }
  return counts;
}

std::size_t Total(const std::map<char16_t, std::size_t>& counts) {
  std::size_t total = 0;
  for (const auto& entry : counts) total += entry.second;
  return total;
}

// The size of the multiset intersection, the smaller count of each common character summed: {x:3,
// y:1} against {x:2} gives 2.
std::size_t Shared(const std::map<char16_t, std::size_t>& a, const std::map<char16_t, std::size_t>& b) {
  std::size_t shared = 0;
  for (const auto& [c, count] : a) {
    if (const auto other = b.find(c); other != b.end()) shared += std::min(count, other->second);
  }
  return shared;
}

// A zero or negative whole gives 0 rather than a division, so nothing collected means precision 0,
// not NaN.
double Ratio(double part, double whole) { return whole > 0 ? part / whole : 0; }

}  // namespace

BodyOverlap& BodyOverlap::operator+=(const BodyOverlap& other) {
  shared += other.shared;
  collected += other.collected;
  truth += other.truth;
  return *this;
}

double BodyOverlap::Precision() const { return Ratio(shared, collected); }
double BodyOverlap::Recall() const { return Ratio(shared, truth); }
// The harmonic mean of precision and recall: P 0.5 and R 1 give 1/1.5 ≈ 0.667; both zero gives 0
// through Ratio.
double BodyOverlap::F1() const { return Ratio(2 * Precision() * Recall(), Precision() + Recall()); }

BodyOverlap CompareBodies(std::string_view collectedGbk, std::string_view trueGbk) {
  const auto collected = CharacterCounts(collectedGbk), truth = CharacterCounts(trueGbk);
  return {static_cast<double>(Shared(collected, truth)), static_cast<double>(Total(collected)),
          static_cast<double>(Total(truth))};
}

SuggestionScore ScoreSuggestion(const SiteUnderTest& site) {
  SuggestionScore score;
  score.served = true;
  score.suggestion = SuggestRules(
      site.listingTemplate, "1", "1",
      [&score](std::string& address) {
        ++score.fetches;
        return FetchPage(address);
      },
      [](std::string_view, bool) {});
  const LinkRuleSuggestion& links = score.suggestion.links;
  const ArticleRuleSuggestion& article = score.suggestion.article;

  std::set<std::string> collected;
  for (int page = 1; page <= site.listingPages; ++page) {
    std::string address = BuildPageAddress(site.listingTemplate, DecimalText(page));
    TextList found;
    ExtractLinks(site.listingTemplate, CutByPairs(FetchPage(address), links.regionBefore, links.regionAfter),
                 links.linkPrefix, links.linkSuffix, links.excludeLines, links.includeLines, found);
    // A set of completed addresses, so a link seen on several listing pages counts once in the
    // precision denominator.
    for (const std::string& link : found) collected.insert(CompletedAddress(link));
  }
  std::size_t hits = 0;
  BodyOverlap bodies;
  for (const TrueFeedArticle& truth : site.articles) {
    // Every article of the feed counts towards the link scores, labelled or not.
    const bool found = collected.count(CompletedAddress(truth.address)) > 0;
    hits += found ? 1 : 0;
    if (!truth.labelled) continue;
    ++score.articles;
    if (!found) {
      // A labelled article that was not found adds its whole body to the true count and nothing to
      // the shared count, so it lowers recall and leaves precision alone.
      bodies += CompareBodies("", Utf8ToGbk(truth.body));
      continue;
    }
    std::string address = CompletedAddress(truth.address);
    const std::string page = FetchPage(address);
    const std::string title = CleanTitle(CutByPairs(page, article.titleBefore, article.titleAfter));
    // An empty collected title never counts as exact, even when the true title also cleans to
    // empty.
    if (!title.empty() && title == CleanTitle(Utf8ToGbk(truth.title))) ++score.titlesExact;
    bodies += CompareBodies(
        ApplyReplaceRules(CleanBody(CutByPairs(page, article.bodyBefore, article.bodyAfter)), article.findLines, ""),
        Utf8ToGbk(truth.body));
  }
  // For example, a feed of 24 articles collected together with 4 sidebar addresses gives precision
  // 24/28 ≈ 0.857 and recall 24/24 = 1.
  score.linkPrecision = Ratio(static_cast<double>(hits), static_cast<double>(collected.size()));
  score.linkRecall = Ratio(static_cast<double>(hits), static_cast<double>(site.articles.size()));
  score.bodyPrecision = bodies.Precision();
  score.bodyRecall = bodies.Recall();
  score.bodyF1 = bodies.F1();
  return score;
}

SuggestionScore ScoreSuggestion(const SiteLayout& layout) {
  LayoutSite site(layout);
  // A site that cannot start gives a default score, with served left false.
  if (!site.Start()) return {};
  SiteUnderTest underTest{site.ListingTemplate(), site.Pages(), {}};
  for (int page = 1; page <= site.Pages(); ++page) {
    for (int n : site.ArticlesOfPage(page)) {
      std::string body;
      // Paragraphs are joined with "\n" and have no trailing newline; white space is left out of
      // the comparison anyway.
      for (const std::string& paragraph : TrueBody(n)) body += (body.empty() ? "" : "\n") + paragraph;
      // Every article of a layout is labelled, so its title and body are always measured.
      underTest.articles.push_back({site.ArticleAddress(n), true, layout.shownTitle(n), body});
    }
  }
  return ScoreSuggestion(underTest);
}

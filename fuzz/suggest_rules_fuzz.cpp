// Any bytes as listing and article pages give rules or a reason: the link
// part and the title and body parts each come out decided, or not decided
// with a reason, and decided link rules give on the first page what they say.
#include "fuzz/fuzz_input.h"
#include "pipeline/link_extraction.h"
#include "pipeline/marker_cutting.h"
#include "suggest/article_rule_suggestion.h"
#include "suggest/link_rule_suggestion.h"

namespace {

constexpr const char* kTemplate = "http://site.test/list_(*).html";

bool DecidedOrSaysWhy(const PartOutcome& part) {
  return part.found == (part.failure == SuggestionFailure::none) && part.held <= part.sampled;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzInput input(data, size, 4);
  const LinkRuleSuggestion links = SuggestLinkRules(kTemplate, input.texts[0], input.texts[1]);
  FUZZ_ASSERT(DecidedOrSaysWhy(links));
  if (links.found) {
    FUZZ_ASSERT(!links.firstPageLinks.empty());
    TextList again;
    ExtractLinks(kTemplate, CutByPairs(input.texts[0], links.regionBefore, links.regionAfter), links.linkPrefix,
                 links.linkSuffix, links.excludeLines, links.includeLines, again);
    FUZZ_ASSERT(again == links.firstPageLinks);
  }
  const std::vector<ArticlePage> articles = {{"http://site.test/a/1.html", input.texts[2]},
                                             {"http://site.test/a/2.html", input.texts[3]}};
  const ArticleRuleSuggestion article = SuggestArticleRules(articles);
  FUZZ_ASSERT(DecidedOrSaysWhy(article.title));
  FUZZ_ASSERT(DecidedOrSaysWhy(article.body));
  return 0;
}

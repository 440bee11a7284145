// How one part of a rule suggestion came out: decided or not, why not, and on
// how many of the sampled pages its rules held. The texts shown to the user
// are made from it where the program's wordings live.
#pragma once

#include <cstddef>

#include "text/gbk_text.h"

// Why a part could not be decided (or failed its own check).
enum class SuggestionFailure {
  none,
  firstPageWithoutLinks,
  noChangingLinkGroup,    // no group of one shape whose addresses differ between the two listing pages
  noRegion,               // no pair of single tags encloses every article link on both pages
  noQuoting,              // the article addresses are written without quotes around them
  linkNotExcludable,      // detail: a link the region holds that no exclude line can shut out
  firstPageLinksDiffer,   // the suggested rules give other links than the articles' on listing page 1
  secondPageLinksDiffer,  // ... on listing page 2
  noArticles,             // no article page arrived
  noTitleElement,         // no page shows its own title in an element
  noTitleMarkers,         // no marker pair cuts the title out of most pages
  titlesShared,           // detail: the articles whose titles the rules cut alike
  noBodyText,             // no page holds paragraphs of text
  noBodyMarkers,          // no marker pair cuts the body out of most pages
  bodiesEmpty,            // detail: the articles whose bodies the rules cut empty
  // The link part's own reasons.
  noFeedGroup,  // the first listing page holds no repeated items that each link a headline
};

struct PartOutcome {
  bool found = false;
  SuggestionFailure failure = SuggestionFailure::none;
  TextList detail;  // GBK: what a failure names (see SuggestionFailure)
  // Of the pages sampled for this part, how many its rules held on; the
  // pages where they did not, by address.
  std::size_t sampled = 0, held = 0;
  TextList notHeld;

  // Rules that miss more than one of the sampled pages are not sure: a run
  // with them would miss a share of the site's articles.
  bool Uncertain() const { return found && sampled > held + 1; }
};

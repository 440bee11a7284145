// The chapters of a book, in reading order, and where they come from: the
// articles a run saved, in the order the run met their links, page after page.
#pragma once

#include <string>
#include <vector>

#include "run/run_events.h"

// Texts are GBK, as the run saved them.
struct BookChapter {
  std::string title;  // the article's title, as cleaned
  std::string body;   // the article's body after step ⑥
  friend bool operator==(const BookChapter&, const BookChapter&) = default;
};

// Hears a run and keeps each saved article as a chapter in listing order, and
// the title (or, without one, the address) of each article that failed.
class BookChapterCollector final : public CollectionRunObserver {
 public:
  void On(const RunStarted&) override;
  void On(const ListingPageStarted&) override {}
  void On(const ArticleStarted&) override {}
  void On(const ArticleSaved& event) override;
  void On(const ArticleFailed& event) override;
  void On(const RunEnded&) override {}

  const std::vector<BookChapter>& Chapters() const { return chapters_; }
  const std::vector<std::string>& LeftOut() const { return leftOut_; }

 private:
  std::vector<BookChapter> chapters_;
  std::vector<std::string> leftOut_;
};

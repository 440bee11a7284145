// Hands every event of a run to two observers in turn, e.g. the log and the
// chapters of a book.
#pragma once

#include "run/run_events.h"

class BothObservers final : public CollectionRunObserver {
 public:
  BothObservers(CollectionRunObserver& first, CollectionRunObserver& second) : first_(first), second_(second) {}

  void On(const RunStarted& event) override { Both(event); }
  void On(const ListingPageStarted& event) override { Both(event); }
  void On(const ArticleStarted& event) override { Both(event); }
  void On(const ArticleSaved& event) override { Both(event); }
  void On(const ArticleFailed& event) override { Both(event); }
  void On(const RunEnded& event) override { Both(event); }

 private:
  template <typename Event>
  void Both(const Event& event) {
    first_.On(event);
    second_.On(event);
  }

  CollectionRunObserver& first_;
  CollectionRunObserver& second_;
};

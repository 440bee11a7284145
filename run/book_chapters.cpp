#include "run/book_chapters.h"

void BookChapterCollector::On(const RunStarted&) {
  chapters_.clear();
  leftOut_.clear();
}

void BookChapterCollector::On(const ArticleSaved& event) {
  chapters_.push_back({.title = event.title, .body = event.body});
}

void BookChapterCollector::On(const ArticleFailed& event) {
  leftOut_.push_back(event.title.empty() ? event.address : event.title);
}

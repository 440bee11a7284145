/*
 * Gives the window thread and the worker their own copies of the last step results. Getters return
 * a copy of a field, and setters swap a new value in, each under the one mutex.
 */
#include "run/step_results.h"

#include <utility>

// Each accessor copies under the lock and releases it before the caller goes on.

std::string StepResults::PageSource() const {
  std::lock_guard guard(lock_);
  return pageSource_;
}

void StepResults::SetPageSource(std::string text) {
  std::lock_guard guard(lock_);
  // The old value leaves through the by-value parameter and is destroyed only after the guard has
  // released the lock.
  pageSource_.swap(text);
}

std::string StepResults::LinkRegion() const {
  std::lock_guard guard(lock_);
  return linkRegion_;
}

void StepResults::SetLinkRegion(std::string text) {
  std::lock_guard guard(lock_);
  linkRegion_.swap(text);
}

TextList StepResults::LinkList() const {
  std::lock_guard guard(lock_);
  return linkList_;
}

void StepResults::SetLinkList(TextList links) {
  std::lock_guard guard(lock_);
  linkList_.swap(links);
}

void StepResults::SetFirstLink(std::string link) {
  std::lock_guard guard(lock_);
  // With an empty list the call changes nothing and the given link is discarded.
  if (!linkList_.empty()) linkList_.front().swap(link);
}

std::string StepResults::BodyPreview() const {
  std::lock_guard guard(lock_);
  return bodyPreview_;
}

void StepResults::SetBodyPreview(std::string text) {
  std::lock_guard guard(lock_);
  bodyPreview_.swap(text);
}

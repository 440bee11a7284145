// What a step test leaves behind for the next step's test, and what the run
// overwrites page by page: the page source, the link region and the link list
// of the last listing page processed, and the body preview of the step 5 test.
//
// Shared by the window thread and the worker. One lock guards the four fields;
// it is held only while a field is copied in or out, so a caller always works
// on its own copy and never holds the lock during a fetch or a window request.
#pragma once

#include <mutex>
#include <string>

#include "text/gbk_text.h"

class StepResults {
 public:
  std::string PageSource() const;
  void SetPageSource(std::string text);

  std::string LinkRegion() const;
  void SetLinkRegion(std::string text);

  TextList LinkList() const;
  void SetLinkList(TextList links);
  // Replaces the first entry of the link list, if there is one (a step test
  // writes back an address that the fetcher completed).
  void SetFirstLink(std::string link);

  std::string BodyPreview() const;
  void SetBodyPreview(std::string text);

 private:
  mutable std::mutex lock_;
  std::string pageSource_;
  std::string linkRegion_;
  TextList linkList_;
  std::string bodyPreview_;
};

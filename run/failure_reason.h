// Why a page was not collected, in the words a log line puts after
// "【采集失败】": the HTTP status, the kind of network failure, the markers
// not found, or the system's reason a file was not written, and how many
// requests it took when there was more than one.
#pragma once

#include <string>
#include <string_view>

#include "network/page_fetcher.h"
#include "run/article_failure.h"

// Why a fetch brought no page to collect: "HTTP 404", "连接被拒绝", ... (UTF-8).
// `result` did not succeed.
std::string FetchFailureText(const FetchResult& result);

// The reason of a failed article or listing page (UTF-8). `title` is the
// article's cleaned title: empty when it was the title that was not found.
std::string FailureText(const ArticleFailure& failure, std::string_view title = {});

// The failure of a fetch as the run reports it.
ArticleFailure FetchFailure(const FetchResult& result);

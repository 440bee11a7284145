// The system's own words for why a file operation failed ("No such file or
// directory", or "没有那个文件或目录" in a Chinese locale), to name in messages.
#pragma once

#include <string>
#include <system_error>

// The reason for an errno value.
std::string SystemReason(int errorNumber);
// The reason an error code gives, or "" when it holds no error.
std::string SystemReason(const std::error_code& error);

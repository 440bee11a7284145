// Test helper: data compressed as a gzip stream, for serving hand-made encoded bodies.
#pragma once

#include <string>
#include <string_view>

std::string GzipBytes(std::string_view data);

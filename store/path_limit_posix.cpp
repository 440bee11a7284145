/*
 * No name is shortened for its path here: the limit returned is none.
 */
#include "store/path_limit.h"

std::size_t LongestNameIn(const std::filesystem::path&) { return kNoNameLimit; }

/*
 * Builds the expected reasons from errno codes' generic messages; the folder-overwrite reason is a
 * fixed literal.
 */
#include <cerrno>
#include <system_error>

#include "tests/support/system_reasons.h"

std::string ReadingAFolderReason() { return std::generic_category().message(EISDIR); }

std::string WritingOverAFolderReason() { return "Is a directory"; }

std::string WritingBelowAFileReason() { return std::generic_category().message(ENOTDIR); }

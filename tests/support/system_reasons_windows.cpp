#include <windows.h>

#include <cerrno>
#include <system_error>

#include "tests/support/system_reasons.h"

// The C library refuses to open a folder as a file as it refuses a file it may not read.
std::string ReadingAFolderReason() { return std::generic_category().message(EACCES); }

// Windows does not replace a folder by a file: it denies the access.
std::string WritingOverAFolderReason() { return std::system_category().message(ERROR_ACCESS_DENIED); }

// Windows finds no folder where the path names a file.
std::string WritingBelowAFileReason() { return std::generic_category().message(ENOENT); }

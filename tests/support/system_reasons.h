// The system's words, as the program passes them on, for the file faults the
// tests provoke. Debian and Windows word them differently and even tell them
// apart differently: Debian's are errno's (system_reasons_posix.cpp); Windows'
// are those its C library gives for errno or for Windows' own error codes
// (system_reasons_windows.cpp).
#pragma once

#include <string>

// Opening a folder to read it as a file.
std::string ReadingAFolderReason();
// Putting a file where a folder of the same name is.
std::string WritingOverAFolderReason();
// Writing a file inside what is a file.
std::string WritingBelowAFileReason();

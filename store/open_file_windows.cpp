#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include "store/open_file.h"

std::FILE* OpenFileToRead(const std::filesystem::path& file) { return _wfopen(file.c_str(), L"rb"); }

// The exclusive create is asked of _wopen: the C runtime Windows ships has no
// "x" mode for fopen.
std::FILE* OpenNewFile(const std::filesystem::path& file) {
  const int descriptor = _wopen(file.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (descriptor < 0) return nullptr;
  std::FILE* stream = _fdopen(descriptor, "wb");
  if (stream == nullptr) _close(descriptor);
  return stream;
}

#include "store/atomic_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include "store/disk_flush.h"
#include "store/file_replace.h"
#include "store/open_file.h"
#include "text/ascii.h"
#include "text/utf8_path.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryStart = ".gleaner-";
constexpr std::string_view kTemporaryEnd = ".part";

// A short hidden name, random so that two writers in one folder do not meet.
// Its ".part" ending is one no file the program writes ends in.
std::string TemporaryName() {
  thread_local std::mt19937_64 random{std::random_device{}()};
  std::string name(kTemporaryStart);
  std::uint64_t bits = random();
  for (int i = 0; i < 16; ++i, bits >>= 4) name += HexDigit(static_cast<unsigned>(bits), HexCase::kLower);
  return name + std::string(kTemporaryEnd);
}

struct TemporaryFile {
  std::FILE* stream = nullptr;  // open for writing; null when none could be created
  fs::path path;
  int error = 0;  // why none could be created
};

// Creates a new temporary file in `folder`, never opening an existing one.
TemporaryFile CreateTemporaryFile(const fs::path& folder) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    fs::path path = folder / TemporaryName();
    if (std::FILE* stream = OpenNewFile(path)) return {stream, std::move(path)};
    if (errno != EEXIST) return {nullptr, {}, errno};
  }
  return {nullptr, {}, EEXIST};
}

// Held by a write from creating its temporary file until it is renamed or removed.
std::mutex& AtomicWrites() {
  static std::mutex writes;
  return writes;
}

}  // namespace

std::unique_lock<std::mutex> HoldAtomicWrites() { return std::unique_lock(AtomicWrites()); }

Result<void, std::error_code> WriteFileAtomically(const fs::path& file, std::string_view bytes) {
  const std::lock_guard writing(AtomicWrites());
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code failure;
  const auto [stream, temporary, createError] = CreateTemporaryFile(folder);
  if (stream == nullptr) {
    failure.assign(createError, std::generic_category());
  } else {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream) != bytes.size()) {
      failure.assign(errno, std::generic_category());
    }
    // The bytes reach the disk before the name does, and the name before the
    // caller goes on (to record the file as saved).
    if (!failure) failure = FlushToDisk(stream);
    if (std::fclose(stream) != 0 && !failure) failure.assign(errno, std::generic_category());
    if (!failure) failure = MoveIntoPlace(temporary, file);
    if (!failure) failure = FlushFolderToDisk(folder);
    if (failure) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
    }
  }
  if (failure) return Failure(failure);
  return {};
}

int RemoveLeftTemporaryFiles(const fs::path& folder) {
  int removed = 0;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = Utf8OfPath(entry->path().filename());
    if (!name.starts_with(kTemporaryStart) || !name.ends_with(kTemporaryEnd)) continue;
    std::error_code removal;
    if (entry->is_regular_file(removal) && fs::remove(entry->path(), removal)) ++removed;
  }
  return removed;
}

// Test helpers for texts and the files a test leaves in a folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "text/utf8_path.h"

inline std::string Repeat(std::string_view piece, std::size_t times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// The whole content of a file, byte for byte ("" when it cannot be read).
inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes `bytes` as the whole content of `file`.
inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Whether a name is one of the output folder's state store (".gleaner.sqlite"
// and its "-wal" and "-shm" files), which a run keeps beside the articles.
inline bool IsStateStoreName(std::string_view name) { return name.starts_with(".gleaner.sqlite"); }

// The names of the entries of a folder, besides its state store.
inline std::set<std::string> NamesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = Utf8OfPath(entry.path().filename());
    if (!IsStateStoreName(name)) names.insert(std::move(name));
  }
  return names;
}

// Every file of a folder by name with its bytes, besides its state store;
// empty when there is no folder.
inline std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = Utf8OfPath(entry.path().filename());
    if (!IsStateStoreName(name)) files[name] = ReadBytes(entry.path());
  }
  return files;
}

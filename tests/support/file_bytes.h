// A file's bytes as they stand on disk; "" for a file that is missing.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

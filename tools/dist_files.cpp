/*
 * Lists the regular files under a page root by their slash-separated relative path and reads a
 * file's bytes whole in binary mode.
 */
#include "dist_files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace quillary::tools {

std::vector<DistFile> list_dist_files(const std::filesystem::path& dist) {
  std::vector<DistFile> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dist)) {
    if (!entry.is_regular_file()) continue;
    // The generic form uses '/' on every platform, so asset paths are the same across systems.
    const std::u8string utf8 = entry.path().lexically_relative(dist).generic_u8string();
    const std::string relative(utf8.begin(), utf8.end());
    files.push_back({"/" + relative, entry.path()});
  }
  // Sorting fixes the order, whatever order the directory walk returns.
  std::ranges::sort(files, {}, &DistFile::asset_path);
  return files;
}

std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

}  // namespace quillary::tools

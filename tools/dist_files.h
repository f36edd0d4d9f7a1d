#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillary::tools {

struct DistFile {
  std::string asset_path;  // "/" + path below the page root, "/" between folders
  std::filesystem::path file;
};

// Every regular file below `dist`, by asset path. Throws on a read error.
std::vector<DistFile> list_dist_files(const std::filesystem::path& dist);

std::string read_file(const std::filesystem::path& file);

}  // namespace quillary::tools

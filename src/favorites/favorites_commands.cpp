#include "favorites/favorites_commands.h"

#include <sys/stat.h>

#include "favorites/favorites_json.h"
#include "favorites/favorites_text_reader.h"
#include "common/file_io.h"
#include "favorites/file_replace.h"
#include "platform/platform.h"
#include "common/utf8.h"

namespace quillary {
namespace {

bool exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

Result<Favorites> read_favorites_file(const std::string& path) {
  const auto text = read_file(path);
  if (!text) return Error{"读取文件失败: " + text.error()};
  if (!is_valid_utf8(text.value()))
    return Error{"读取文件失败: stream did not contain valid UTF-8"};
  auto favorites = read_favorites_text(text.value());
  if (!favorites) return Error{"解析JSON失败: " + favorites.error()};
  return favorites;
}

Status create_favorites_folder(const std::string& path) {
  if (auto made = create_parent_folders(path); !made) return Error{"创建目录失败: " + made.error()};
  return success();
}

Status write_favorites_file(const std::string& path, const Favorites& favorites) {
  const auto text = write_favorites_pretty(favorites);
  if (!text) return Error{"序列化失败: " + text.error()};
  if (auto written = replace_file(path, text.value()); !written) {
    return Error{"写入文件失败: " + written.error()};
  }
  return success();
}

}  // namespace

Result<std::string> favorite_file_path() {
  const auto roaming = platform::roaming_data_folder();
  if (!roaming) return Error{"无法获取AppData目录"};
  return platform::join_path(platform::join_path(*roaming, "Varnelle"), "favorite.json");
}

Result<Favorites> load_favorites() {
  const auto path = favorite_file_path();
  if (!path) return Error{path.error()};
  if (!exists(path.value())) return Favorites{};
  return read_favorites_file(path.value());
}

Status save_favorite(std::string name, std::string latex) {
  const auto path = favorite_file_path();
  if (!path) return Error{path.error()};
  if (auto made = create_favorites_folder(path.value()); !made) return made;
  Favorites favorites;
  if (exists(path.value())) {
    auto stored = read_favorites_file(path.value());
    if (!stored) return Error{stored.error()};
    favorites = std::move(stored.value());
  }
  favorites.push_back({std::move(name), std::move(latex)});
  return write_favorites_file(path.value(), favorites);
}

Status save_all_favorites(const Favorites& favorites) {
  const auto path = favorite_file_path();
  if (!path) return Error{path.error()};
  if (auto made = create_favorites_folder(path.value()); !made) return made;
  return write_favorites_file(path.value(), favorites);
}

}  // namespace quillary

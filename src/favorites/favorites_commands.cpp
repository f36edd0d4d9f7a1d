#include "favorites/favorites_commands.h"

#include <optional>

#include "common/path_text.h"
#include "common/utf8.h"
#include "favorites/favorites_json.h"
#include "favorites/favorites_text_reader.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace quillary {
namespace {

// The file as one look at it found it: missing, or what reading it gave.
struct FileSeen {
  bool found = false;
  Result<std::string> text = std::string();

  bool operator==(const FileSeen& other) const {
    if (found != other.found || text.ok() != other.text.ok()) return false;
    return text.ok() ? text.value() == other.text.value() : text.error() == other.text.error();
  }
};

FileSeen look_at(const std::string& path) {
  if (!platform::exists(path)) return {};
  return {true, platform::read_file(path)};
}

// What this instance last read of the file, or wrote in full knowledge of
// it. A replace of the whole list is refused once the file holds anything
// else: another instance (or the user) changed it since, and the page must
// read it again rather than drop that change. Commands run one at a time.
struct KnownFile {
  std::string path;
  FileSeen seen;
};
std::optional<KnownFile> known;

// Whether the file holds what this instance last saw of it; nothing when it
// has seen nothing of this file.
std::optional<bool> as_last_seen(const std::string& path, const FileSeen& now) {
  if (!known || known->path != path) return std::nullopt;
  return known->seen == now;
}

void remember(const std::string& path, FileSeen seen) { known = KnownFile{path, std::move(seen)}; }

// Every instance of the program shares the file: each read-modify-write
// holds the folder's lock, so none drops another's record.
Result<platform::FolderLock> lock_favorites_folder(const std::string& path) {
  auto lock = platform::lock_folder(text_of(path_of(path).parent_path()));
  if (!lock) return Error{"写入文件失败: " + lock.error()};
  if (!lock.value()) {
    return Error{"写入文件失败: " + path + " is busy: another program kept it locked for " +
                 std::to_string(platform::kLockWait.count()) + " ms"};
  }
  return std::move(*lock.value());
}

Result<Favorites> favorites_in(const FileSeen& seen) {
  if (!seen.found) return Favorites{};
  if (!seen.text) return Error{"读取文件失败: " + seen.text.error()};
  if (!is_valid_utf8(seen.text.value()))
    return Error{"读取文件失败: stream did not contain valid UTF-8"};
  auto favorites = read_favorites_text(seen.text.value());
  if (!favorites) return Error{"解析JSON失败: " + favorites.error()};
  return favorites;
}

// The roaming folder first (created where the system's rules allow), then
// Varnelle in it.
Status create_favorites_folder(const std::string& path) {
  const auto varnelle = path_of(path).parent_path();
  if (auto made = platform::create_roaming_data_folder(text_of(varnelle.parent_path())); !made) {
    return Error{"创建目录失败: " + made.error()};
  }
  if (auto made = platform::create_parent_folders(path); !made)
    return Error{"创建目录失败: " + made.error()};
  return success();
}

// Writes the list whole; hands back what the file then holds.
Result<std::string> write_favorites_file(const std::string& path, const Favorites& favorites) {
  auto text = write_favorites_pretty(favorites);
  if (!text) return Error{"序列化失败: " + text.error()};
  if (auto written = platform::replace_file(path, text.value()); !written) {
    return Error{"写入文件失败: " + written.error()};
  }
  return text;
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
  FileSeen seen = look_at(path.value());
  auto favorites = favorites_in(seen);
  remember(path.value(), std::move(seen));
  return favorites;
}

Status save_favorite(std::string name, std::string latex) {
  const auto path = favorite_file_path();
  if (!path) return Error{path.error()};
  if (auto made = create_favorites_folder(path.value()); !made) return made;
  const auto lock = lock_favorites_folder(path.value());
  if (!lock) return Error{lock.error()};
  const FileSeen seen = look_at(path.value());
  auto favorites = favorites_in(seen);
  if (!favorites) return Error{favorites.error()};
  favorites.value().push_back({std::move(name), std::move(latex)});
  const auto written = write_favorites_file(path.value(), favorites.value());
  if (!written) return Error{written.error()};
  // The page's list gains the same record: it still mirrors the file only
  // when it did before.
  if (as_last_seen(path.value(), seen) == true) remember(path.value(), {true, written.value()});
  return success();
}

Status save_all_favorites(const Favorites& favorites) {
  const auto path = favorite_file_path();
  if (!path) return Error{path.error()};
  if (auto made = create_favorites_folder(path.value()); !made) return made;
  const auto lock = lock_favorites_folder(path.value());
  if (!lock) return Error{lock.error()};
  if (as_last_seen(path.value(), look_at(path.value())) == false) {
    return Error{"写入文件失败: " + path.value() + " changed since it was last read"};
  }
  const auto written = write_favorites_file(path.value(), favorites);
  if (!written) return Error{written.error()};
  remember(path.value(), {true, written.value()});
  return success();
}

}  // namespace quillary

#include <array>
#include <string>

#include "asset_table.h"
#include "assets.h"
#include "content_type.h"
#include "request_path.h"

namespace quillary::assets {
namespace {

// The asset itself, then the forms a page route may take, then the entry
// document: a path that names nothing still gets a page.
const Asset* resolve(const AssetTable& table, const std::string& asset_path) {
  const std::array candidates{asset_path, asset_path + ".html", asset_path + "/index.html",
                              std::string("/index.html")};
  for (const std::string& candidate : candidates) {
    if (const Asset* asset = find(table, candidate)) return asset;
  }
  return nullptr;
}

}  // namespace

std::optional<Response> serve(const AssetTable& table, std::string_view path) {
  const std::string asset_path = asset_path_for(path);
  const Asset* asset = resolve(table, asset_path);
  if (!asset) return std::nullopt;
  std::optional<std::string> body = decompress(*asset);
  if (!body) return std::nullopt;
  std::string type(content_type(asset_path, *body));
  return Response{std::move(*body), std::move(type)};
}

}  // namespace quillary::assets

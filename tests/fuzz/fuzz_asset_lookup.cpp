// Any request path through the asset lookup and its content types, over the
// asset tests' small page: every request is answered with one asset of the
// table, typed with one of the types the shell serves; a path that names an
// asset gets that asset, an SVG its type whatever its bytes; the hash lookup
// finds only a path stored byte for byte.
#include <array>
#include <cstdlib>
#include <map>
#include <string>

#include "assets/asset_table.h"
#include "assets/assets.h"
#include "assets/content_type.h"
#include "assets/request_path.h"
#include "fixture_assets.h"

namespace {

using quillary::assets::Asset;

constexpr std::array<std::string_view, 11> kTypes{"text/html",
                                                  "text/javascript",
                                                  "text/css",
                                                  "application/json",
                                                  "image/svg+xml",
                                                  "application/font-woff",
                                                  "application/font-sfnt",
                                                  "image/png",
                                                  "image/jpeg",
                                                  "image/gif",
                                                  "application/octet-stream"};

void check(bool holds) {
  if (!holds) std::abort();
}

bool known_type(std::string_view type) {
  for (std::string_view known : kTypes) {
    if (type == known) return true;
  }
  return false;
}

bool names_svg(std::string_view asset_path) {
  const std::string_view name = asset_path.substr(asset_path.rfind('/') + 1);
  if (name.size() < 4) return false;
  std::string extension(name.substr(name.size() - 4));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".svg";
}

// Every asset's bytes, by its path.
const std::map<std::string, std::string, std::less<>>& bodies() {
  static const auto all = [] {
    std::map<std::string, std::string, std::less<>> out;
    for (const Asset& asset : quillary::assets::fixture_assets().entries) {
      auto body = quillary::assets::decompress(asset);
      if (!body) std::abort();
      out.emplace(asset.path, std::move(*body));
    }
    return out;
  }();
  return all;
}

bool is_some_body(const std::string& body) {
  for (const auto& [path, bytes] : bodies()) {
    if (bytes == body) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto& table = quillary::assets::fixture_assets();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  if (const Asset* direct = quillary::assets::find(table, bytes))
    check(direct->path == bytes);
  else
    check(!bodies().contains(bytes));

  const auto response = quillary::assets::serve(table, bytes);
  check(response.has_value());
  check(known_type(response->content_type));
  check(is_some_body(response->body));

  const std::string asset_path = quillary::assets::asset_path_for(bytes);
  if (const auto named = bodies().find(asset_path); named != bodies().end())
    check(response->body == named->second);
  if (names_svg(asset_path)) check(response->content_type == "image/svg+xml");

  // The type of any bytes under any path.
  const std::string_view type = quillary::assets::content_type(asset_path, bytes);
  check(known_type(type));
  if (names_svg(asset_path)) check(type == "image/svg+xml");
  return 0;
}

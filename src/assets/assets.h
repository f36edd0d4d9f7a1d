#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillary::assets {

struct AssetTable;

struct Response {
  std::string body;          // decompressed bytes
  std::string content_type;  // e.g. "text/javascript"
};

// Answers one request of the page: `path` is the path part of the requested
// address, still percent-encoded. Nothing only if the entry document itself
// were missing.
std::optional<Response> serve(std::string_view path);

// The same over another table (tests use a small fixture).
std::optional<Response> serve(const AssetTable& table, std::string_view path);

}  // namespace quillary::assets

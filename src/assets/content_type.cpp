/*
 * Picks a response's media type from the last part of the asset path and the body's first bytes.
 * An ".svg" extension settles it alone; otherwise a matching leading signature wins, and the
 * extension table answers only when no signature matches.
 */
#include "content_type.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace quillary::assets {
namespace {

struct Signature {
  std::string_view magic;
  std::string_view type;
};

using namespace std::string_view_literals;

constexpr std::array kSignatures{
    Signature{"wOFF"sv, "application/font-woff"sv},
    Signature{"wOF2"sv, "application/font-woff"sv},
    Signature{"\x00\x01\x00\x00\x00"sv, "application/font-sfnt"sv},
    Signature{"\x89PNG\r\n\x1a\n"sv, "image/png"sv},
    Signature{"\xff\xd8\xff"sv, "image/jpeg"sv},
    Signature{"GIF8"sv, "image/gif"sv},
};

struct Extension {
  std::string_view suffix;
  std::string_view type;
};

constexpr std::array kExtensions{
    Extension{".html", "text/html"},    Extension{".js", "text/javascript"},
    Extension{".css", "text/css"},      Extension{".json", "application/json"},
    Extension{".svg", "image/svg+xml"},
};

// What a routed address without an extension gets: the fallback of every
// unknown path is the entry document.
constexpr std::string_view kNoExtension = "text/html";
constexpr std::string_view kUnknownExtension = "application/octet-stream";

std::string lower(std::string_view text) {
  std::string out(text);
  std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view by_extension(std::string_view asset_path) {
  // rfind gives npos for a path without "/", and npos + 1 wraps to 0, so the whole text is the
  // name.
  const std::string_view name = asset_path.substr(asset_path.rfind('/') + 1);
  // The dot is sought only in the last part, so "/v1.2/about" counts as having no extension and
  // gets text/html.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return kNoExtension;
  // The suffix keeps its dot and is lowered, so "logo.SVG" matches ".svg"; "notes." yields "." and
  // gets the octet-stream type.
  const std::string extension = lower(name.substr(dot));
  for (const Extension& e : kExtensions) {
    if (extension == e.suffix) return e.type;
  }
  return kUnknownExtension;
}

std::string_view by_signature(std::string_view body) {
  for (const Signature& s : kSignatures) {
    if (body.starts_with(s.magic)) return s.type;
  }
  // The empty view means no signature matched.
  return {};
}

}  // namespace

std::string_view content_type(std::string_view asset_path, std::string_view body) {
  const std::string_view extension_type = by_extension(asset_path);
  if (extension_type == "image/svg+xml") return extension_type;
  const std::string_view signature_type = by_signature(body);
  return signature_type.empty() ? extension_type : signature_type;
}

}  // namespace quillary::assets

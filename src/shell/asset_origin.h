#pragma once

#include <string>
#include <string_view>

namespace quillary::shell {

// The page's own origin: our custom scheme, answered from the asset table.
inline constexpr std::string_view kAssetScheme = "quillary";
inline constexpr std::string_view kAssetOrigin = "quillary://localhost";

// The address of an entry of the window configuration ("index.html").
std::string page_address(std::string_view url);

// Whether an address lies on our origin: scheme, host and no port or user.
bool is_page_address(const char* uri);

// Navigations that stay in the document's own origin without loading
// anything: a frame's empty document.
bool is_empty_document(const char* uri);

// Whether a response is the page itself: an HTML document of our origin.
// Our other files (pictures, data, scripts, fonts) are never the page.
bool is_page_response(const char* uri, std::string_view mime_type);

}  // namespace quillary::shell

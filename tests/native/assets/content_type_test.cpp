/*
 * Checks that content_type picks a type from a body's leading bytes before its extension, falling
 * back to the extension and then to application/octet-stream, while an .svg name alone decides the
 * type whatever the bytes.
 */
#include "assets/content_type.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quillary::assets {
namespace {

using namespace std::string_view_literals;

// One request path, the body served for it, and the type content_type must give.
struct Case {
  std::string_view path;
  std::string_view body;
  std::string_view type;
};

TEST(ContentTypeTest, SignatureFirstThenExtension) {
  // The sv suffix keeps the embedded NUL bytes, which a plain literal would cut off at the first
  // one.
  const Case cases[] = {
      {"/a.woff2", "wOF2\0\1\0\0"sv, "application/font-woff"},
      {"/a.woff", "wOFF\0\1\0\0"sv, "application/font-woff"},
      {"/a.ttf", "\0\1\0\0\0\x10"sv, "application/font-sfnt"},
      {"/font", "wOF2\0\1\0\0"sv, "application/font-woff"},  // the bytes decide, not the name
      {"/a.png", "\x89PNG\r\n\x1a\n"sv, "image/png"},
      {"/index.html", "<!doctype html>", "text/html"},
      {"/Index.HTML", "<!doctype html>", "text/html"},
      {"/a.js", "export {}", "text/javascript"},
      {"/a.css", "body{}", "text/css"},
      {"/a.json", "{}", "application/json"},
      {"/missing.json", "<!doctype html>", "application/json"},  // follows the request
      {"/route", "<!doctype html>", "text/html"},
      {"/a.bin", "\1\2\3", "application/octet-stream"},
  };
  // The path is streamed so a failure names its case.
  for (const Case& c : cases) EXPECT_EQ(content_type(c.path, c.body), c.type) << c.path;
}

TEST(ContentTypeTest, SvgByExtensionAlone) {
  EXPECT_EQ(content_type("/icon/pallet.svg", "<svg/>"), "image/svg+xml");
  // A WOFF signature under an .svg name still gives the SVG type, so for SVG alone the extension
  // beats the bytes.
  EXPECT_EQ(content_type("/icon/odd.svg", "wOFF\0\1\0\0"sv), "image/svg+xml");
}

}  // namespace
}  // namespace quillary::assets

/*
 * Checks that serve answers each request with the expected body and content type. The first test
 * runs a table of requests against the fixture asset set. It covers percent escapes, doubled and
 * trailing slashes, the ".html" and "/index.html" fallbacks, and the entry document as the last
 * fallback. The built page is then walked file by file, and each file's body must equal its bytes
 * on disk. Files with a known extension must also carry the expected type.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "assets/assets.h"
#include "dist_files.h"
#include "fixture_assets.h"

namespace quillary::assets {
namespace {

// `relative` is UTF-8 on every system.
std::string fixture_file(const std::string& relative) {
  return tools::read_file(std::filesystem::path(QUILLARY_ASSET_FIXTURE_DIR) /
                          std::u8string(relative.begin(), relative.end()));
}

struct Case {
  const char* request;
  const char* file;  // below the fixture folder
  // The content type the response must carry, compared as an exact string.
  const char* type;
};

TEST(ServeTest, ResolvesRequestsOfThePage) {
  // In the rows that fall back to index.html, the expected type still follows the request's
  // extension. For example, "/formulaData/missing.json" gets the entry document's bytes typed as
  // application/json, while "/%zz" and "/Index.html" have no JSON extension and stay text/html.
  const Case cases[] = {
      {"/index.html", "index.html", "text/html"},
      {"/", "index.html", "text/html"},
      {"", "index.html", "text/html"},
      {"/Index.html", "index.html", "text/html"},  // case matters; the last fallback answers
      {"/formulaData/latex_form.json", "formulaData/latex_form.json", "application/json"},
      {"/formulaData/latex_form.json/", "formulaData/latex_form.json", "application/json"},
      {"/formulaData//latex_form.json", "formulaData/latex_form.json", "application/json"},
      {"/formulaData/missing.json", "index.html", "application/json"},
      {"/assets/KaTeX_Main-Regular-B22Nviop.woff2", "assets/KaTeX_Main-Regular-B22Nviop.woff2",
       "application/font-woff"},
      {"/assets/KaTeX%5FMain-Regular-B22Nviop.woff2", "assets/KaTeX_Main-Regular-B22Nviop.woff2",
       "application/font-woff"},
      {"/assets/KaTeX_Main-Regular-Dr94JaBh.woff", "assets/KaTeX_Main-Regular-Dr94JaBh.woff",
       "application/font-woff"},
      {"/assets/KaTeX_Main-Regular-ypZvNtVU.ttf", "assets/KaTeX_Main-Regular-ypZvNtVU.ttf",
       "application/font-sfnt"},
      {"/assets/index-Fx1xture.js", "assets/index-Fx1xture.js", "text/javascript"},
      {"/assets/index-Fx1xture.css", "assets/index-Fx1xture.css", "text/css"},
      {"/icon/pallet.svg", "icon/pallet.svg", "image/svg+xml"},
      {"/about", "about.html", "text/html"},        // with ".html" appended
      {"/guide", "guide/index.html", "text/html"},  // with "/index.html" appended
      {"/guide/", "guide/index.html", "text/html"},
      {"/formulaData/%C3%BC.json", "formulaData/\u00fc.json", "application/json"},
      {"/formulaData/%FC.json", "index.html", "application/json"},  // not UTF-8: no such asset
      {"/formulaData/%C3.json", "index.html", "application/json"},
      {"/%zz", "index.html", "text/html"},
  };
  for (const Case& c : cases) {
    // This overload takes an explicit asset set; the built-page tests below call the one-argument
    // form.
    const auto response = serve(fixture_assets(), c.request);
    // ASSERT rather than EXPECT, so an empty response stops this test before it is dereferenced
    // below.
    ASSERT_TRUE(response) << '"' << c.request << '"';
    EXPECT_EQ(response->body, fixture_file(c.file)) << '"' << c.request << '"';
    EXPECT_EQ(response->content_type, c.type) << '"' << c.request << '"';
  }
}

// What the page's own files must be typed as.
const std::map<std::string, std::string> kTypeByExtension{
    {".woff", "application/font-woff"},
    {".woff2", "application/font-woff"},
    {".ttf", "application/font-sfnt"},
    {".js", "text/javascript"},
    {".css", "text/css"},
    {".json", "application/json"},
    {".svg", "image/svg+xml"},
    {".html", "text/html"},
};

// The real page: each file comes back whole, typed as the page needs it.
TEST(ServeTest, ServesEveryFileOfTheBuiltPage) {
  // Each listed file carries both the request path the page uses and the file's location on disk.
  for (const auto& file : tools::list_dist_files(QUILLARY_DIST_DIR)) {
    const auto response = serve(file.asset_path);
    ASSERT_TRUE(response) << file.asset_path;
    EXPECT_EQ(response->body, tools::read_file(file.file)) << file.asset_path;
    const auto expected = kTypeByExtension.find(file.file.extension().string());
    // Extensions outside kTypeByExtension are checked for their body only.
    if (expected == kTypeByExtension.end()) continue;
    EXPECT_EQ(response->content_type, expected->second) << file.asset_path;
  }
}

TEST(ServeTest, EntryDocumentOfTheBuiltPageAnswersEveryFormOfItsPath) {
  const std::string entry =
      tools::read_file(std::filesystem::path(QUILLARY_DIST_DIR) / "index.html");
  // The last two requests reach no file and must still get the entry document.
  for (const char* request : {"/index.html", "/", "", "/Index.html", "/formulaData/none.json"}) {
    const auto response = serve(request);
    ASSERT_TRUE(response) << '"' << request << '"';
    EXPECT_EQ(response->body, entry) << '"' << request << '"';
  }
}

}  // namespace
}  // namespace quillary::assets

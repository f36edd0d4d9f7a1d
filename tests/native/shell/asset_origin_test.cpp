#include <gtest/gtest.h>

#include "shell/asset_origin.h"

namespace quillary::shell {
namespace {

TEST(AssetOrigin, PageAddressJoinsTheEntryOntoOurOrigin) {
  // A leading slash on the entry is not doubled.
  EXPECT_EQ(page_address("index.html"), "quillary://localhost/index.html");
  EXPECT_EQ(page_address("/index.html"), "quillary://localhost/index.html");
}

TEST(AssetOrigin, OnlyOurSchemeAndHostCount) {
  // The host must end right after "localhost" or be followed by '/', '?' or '#'. A longer host, a
  // port, upper case or user info is rejected, and a null pointer gives false.
  const std::pair<const char*, bool> cases[] = {
      {"quillary://localhost/index.html", true},
      {"quillary://localhost", true},
      {"quillary://localhost?x", true},
      {"quillary://localhost#x", true},
      {"quillary://localhost.example.org/", false},
      {"quillary://localhostx/", false},
      {"quillary://localhost:8080/", false},
      {"quillary://LOCALHOST/", false},
      {"quillary://user@localhost/", false},
      {"https://localhost/", false},
      {"about:blank", false},
      {"", false},
      {nullptr, false},
  };
  for (auto [uri, ours] : cases) EXPECT_EQ(is_page_address(uri), ours) << (uri ? uri : "(null)");
}

TEST(AssetOrigin, OnlyAnHtmlDocumentOfOursIsThePage) {
  const struct {
    const char* uri;
    const char* type;
    bool page;
  } cases[] = {
      {"quillary://localhost/index.html", "text/html", true},
      {"quillary://localhost/", "text/html", true},
      {"quillary://localhost/icon/pallet.svg", "image/svg+xml", false},
      {"quillary://localhost/formulaData/missing.json", "application/json", false},
      {"quillary://localhost/index.html", "text/plain", false},
      {"quillary://localhost/index.html", "", false},
      {"https://example.org/", "text/html", false},
      {nullptr, "text/html", false},
  };
  // A resource of ours that is not text/html is not the page, and neither is index.html served
  // with another or an empty type.
  for (const auto& c : cases)
    EXPECT_EQ(is_page_response(c.uri, c.type), c.page)
        << (c.uri ? c.uri : "(null)") << " " << c.type;
}

}  // namespace
}  // namespace quillary::shell

#include <gtest/gtest.h>

#include "shell/asset_origin.h"

namespace quillary::shell {
namespace {

TEST(AssetOrigin, PageAddressJoinsTheEntryOntoOurOrigin) {
  EXPECT_EQ(page_address("index.html"), "quillary://localhost/index.html");
  EXPECT_EQ(page_address("/index.html"), "quillary://localhost/index.html");
}

TEST(AssetOrigin, OnlyOurSchemeAndHostCount) {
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
  for (auto [uri, ours] : cases)
    EXPECT_EQ(is_page_address(uri), ours) << (uri ? uri : "(null)");
}

}  // namespace
}  // namespace quillary::shell

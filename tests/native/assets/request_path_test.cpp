#include "assets/request_path.h"

#include <gtest/gtest.h>

namespace quillary::assets {
namespace {

struct Case {
  const char* request;
  const char* asset_path;
};

TEST(RequestPathTest, FormsTheAssetPath) {
  const Case cases[] = {
      {"", "/index.html"},
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"index.html", "/index.html"},
      {"/formulaData/latex_form.json/", "/formulaData/latex_form.json"},
      {"/a/b//", "/a/b"},  // only one trailing "/" goes; the empty part drops out
      {"//a//b", "/a/b"},
      {"/assets/KaTeX%5FMain.woff2", "/assets/KaTeX_Main.woff2"},
      {"/caf%C3%A9", "/caf\u00e9"},
      {"/%61%2Fb", "/a/b"},
      {"/100%", "/100%"},  // a "%" without two hex digits stays
      {"/a%2", "/a%2"},
      {"/a%zz", "/a%zz"},
      {"/a%FFb", "/a\uFFFDb"},  // not UTF-8: a replacement character
      {"/a%C3", "/a\uFFFD"},
      {"/a%80%80b", "/a\uFFFD\uFFFDb"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(asset_path_for(c.request), c.asset_path) << '"' << c.request << '"';
  }
}

}  // namespace
}  // namespace quillary::assets

/*
 * Checks the generated application context against the project's configuration: the names and
 * version, the single main window and its flags, the icon as raw RGBA, the permissions file, and
 * one digest per embedded script. Each test calls generated_app_context() afresh and compares
 * fields, so a changed config file or generator shows up here. The script digests are recomputed
 * from the embedded asset table with tools::script_digest and matched in the same sorted order the
 * context holds them in.
 */
#include "common/app_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/asset_table.h"
#include "dist_files.h"
#include "script_digest.h"

namespace quillary {
namespace {

TEST(AppContextTest, NamesTheApplication) {
  const AppContext context = generated_app_context();
  EXPECT_EQ(context.product_name, "quillary");
  EXPECT_EQ(context.version, "0.1.1");
  EXPECT_EQ(context.identifier, "com.brenholt.quillary");
  EXPECT_EQ(context.package.name, "quillary");
  EXPECT_EQ(context.package.version, "0.1.1");
  EXPECT_EQ(context.package.authors, "you");
  EXPECT_FALSE(context.package.description.empty());
}

TEST(AppContextTest, HoldsTheOneFramelessFixedSizeWindow) {
  const AppContext context = generated_app_context();
  ASSERT_EQ(context.windows.size(), 1u);
  const WindowConfig& w = context.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.title, "quillary");
  EXPECT_EQ(w.width, 920);
  EXPECT_EQ(w.height, 708);
  // Each entry pairs a flag's name with a value that is true when the window is configured as
  // expected; the negated entries (decorations, resizable, maximizable, zoom hotkeys) are expected
  // to be off, so one loop can check every flag and name the one that fails.
  const std::pair<const char*, bool> flags[] = {
      {"center", w.center},
      {"decorations", !w.decorations},
      {"resizable", !w.resizable},
      {"maximizable", !w.maximizable},
      {"minimizable", w.minimizable},
      {"closable", w.closable},
      {"shadow", w.shadow},
      {"visible", w.visible},
      {"focus", w.focus},
      {"focusable", w.focusable},
      {"dragDropEnabled", w.drag_drop_enabled},
      {"zoomHotkeysEnabled", !w.zoom_hotkeys_enabled},
  };
  for (const auto& [name, as_configured] : flags) EXPECT_TRUE(as_configured) << name;
}

TEST(AppContextTest, CarriesTheIconAsRgbaRows) {
  const Icon& icon = generated_app_context().default_icon;
  ASSERT_EQ(icon.width, 128);
  ASSERT_EQ(icon.height, 128);
  // 128 × 128 pixels × 4 bytes (red, green, blue, alpha) = 65536.
  ASSERT_EQ(icon.rgba.size(), 65536u);
  // Rows run top to bottom, four bytes per pixel with alpha last: for (64, 64) the index is (64 ×
  // 128 + 64) × 4 + 3 = 33027.
  auto alpha = [&](int x, int y) { return icon.rgba[(y * 128 + x) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0) << "the surround is transparent";
  EXPECT_EQ(alpha(64, 64), 255) << "the face is opaque";
}

TEST(AppContextTest, CarriesThePermissionsFileVerbatim) {
  EXPECT_EQ(
      generated_app_context().grant_json,
      tools::read_file(std::filesystem::path(QUILLARY_SOURCE_DIR) / "config/permissions.json"));
}

std::string lower(std::string text) {
  // The byte goes through unsigned char because std::tolower is undefined for negative char values
  // other than EOF.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

TEST(ScriptDigestTest, IsTheBase64OfTheSha256) {
  // The digest is the quoted 'sha256-…' form used as a Content-Security-Policy hash source,
  // checked here on two fixed inputs, one of them empty.
  EXPECT_EQ(tools::script_digest("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
  EXPECT_EQ(tools::script_digest(""), "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
}

// One digest per script asset, over the bytes the table gives back, in
// case-insensitive order of the file names.
TEST(AppContextTest, DigestsEveryScriptOfTheAssetTable) {
  std::vector<std::pair<std::string, std::string>> scripts;  // lower-case name, digest
  for (const assets::Asset& asset : assets::embedded_assets().entries) {
    if (!asset.path.ends_with(".js")) continue;
    // When the path has no '/', rfind gives npos and npos + 1 wraps to 0, so the whole path is
    // taken as the name.
    const std::string name(asset.path.substr(asset.path.rfind('/') + 1));
    scripts.emplace_back(lower(name), tools::script_digest(*assets::decompress(asset)));
  }
  // Pairs sort by lower-case name first, which gives the case-insensitive order the generated list
  // must follow.
  std::ranges::sort(scripts);
  const auto digests = generated_app_context().script_digests;
  ASSERT_EQ(digests.size(), scripts.size());
  for (std::size_t i = 0; i < digests.size(); ++i) {
    // 8 characters of "'sha256-", 44 of Base64 for the 32-byte hash and the closing quote make 53.
    EXPECT_EQ(digests[i].size(), 53u);
    EXPECT_EQ(digests[i], scripts[i].second) << scripts[i].first;
  }
}

}  // namespace
}  // namespace quillary

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "assets/asset_table.h"
#include "dist_files.h"
#include "fixture_assets.h"

namespace quillary::assets {
namespace {

struct TableCase {
  const char* name;
  const AssetTable* table;
  const char* folder;
};

class LookupTest : public testing::TestWithParam<TableCase> {};

// Every file of the folder is found under its path and decompresses to its
// exact bytes; the table holds nothing else.
TEST_P(LookupTest, FindsEveryFileWithItsBytes) {
  const auto& [name, table_ptr, folder] = GetParam();
  const AssetTable& table = *table_ptr;
  const auto files = tools::list_dist_files(folder);
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(table.entries.size(), files.size());
  EXPECT_EQ(table.displacements.size(), (files.size() + 4) / 5);
  for (const auto& file : files) {
    const Asset* asset = find(table, file.asset_path);
    ASSERT_NE(asset, nullptr) << file.asset_path;
    EXPECT_EQ(asset->path, file.asset_path);
    EXPECT_EQ(decompress(*asset), tools::read_file(file.file)) << file.asset_path;
  }
}

// A path one byte away from a stored one lands on some slot, but the stored
// path there differs, so nothing is found.
TEST_P(LookupTest, RefusesPathsThatAreNotStored) {
  const AssetTable& table = *GetParam().table;
  std::set<std::string> stored;
  for (const Asset& a : table.entries) stored.emplace(a.path);
  for (const Asset& a : table.entries) {
    const std::string path(a.path);
    for (const std::string& other :
         {path + "x", path.substr(0, path.size() - 1), "/X" + path.substr(1), path + "/"}) {
      if (stored.contains(other)) continue;
      EXPECT_EQ(find(table, other), nullptr) << other;
    }
  }
  EXPECT_EQ(find(table, ""), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, LookupTest,
    testing::Values(TableCase{"embedded", &embedded_assets(), QUILLARY_DIST_DIR},
                    TableCase{"fixture", &fixture_assets(), QUILLARY_ASSET_FIXTURE_DIR}),
    [](const auto& info) { return std::string(info.param.name); });

// The slot is (d2 + f1 * d1 + f2) modulo 2^32, then modulo the entry count.
TEST(SlotTest, WrapsAt32BitsBeforeTheEntryCount) {
  const Displacement pairs[] = {{0, 0}, {2, 3}};
  EXPECT_EQ(displace(KeyHash{1, 0xffffffffu, 5}, pairs[1]), 6u);
  EXPECT_EQ(slot_of(KeyHash{1, 0xffffffffu, 5}, pairs, 4), 2u);
  EXPECT_EQ(slot_of(KeyHash{3, 7, 0xfffffffbu}, pairs, 90), 12u);  // 3 + 14 + 2^32 - 5
  EXPECT_EQ(slot_of(KeyHash{2, 7, 9}, pairs, 90), 9u);             // g picks the pair: 2 % 2 = 0
}

TEST(DecompressTest, RefusesACorruptOrMisSizedStream) {
  const Asset& index = *find(fixture_assets(), "/index.html");
  EXPECT_FALSE(decompress(Asset{index.path, "not brotli at all", index.size}));
  EXPECT_FALSE(decompress(Asset{index.path, index.compressed, index.size - 1}));
  EXPECT_FALSE(decompress(Asset{index.path, index.compressed, index.size + 1}));
}

}  // namespace
}  // namespace quillary::assets

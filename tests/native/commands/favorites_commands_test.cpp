/*
 * Exercises the favorites commands in a TestHome sandbox where the favorites file starts out
 * absent. It covers path resolution and loading a missing file as empty without making any folder.
 * It checks appends and whole-list replaces through their exact pretty-printed JSON. It pins the
 * exact error strings for unreadable content, a folder or file in the wrong place, a missing
 * config home, a write over a size limit, and a file reached through a symlink.
 */
#include "favorites/favorites_commands.h"

#include <gtest/gtest.h>

#include "file_size_limit.h"
#include "test_home.h"

namespace {

namespace fs = std::filesystem;
using quillary::Favorites;

// home_ is declared before file_, so the sandbox exists by the time file_ asks it for the
// favorites path.
class FavoritesCommands : public testing::Test {
 protected:
  TestHome home_;
  const fs::path file_ = home_.favorites_file();
};

TEST_F(FavoritesCommands, PathIsUnderTheConfigFolder) {
  const auto path = quillary::favorite_file_path();
  ASSERT_TRUE(path.ok());
  EXPECT_EQ(path.value(), file_.string());
}

TEST_F(FavoritesCommands, LoadWithoutAFileIsEmptyAndCreatesNothing) {
  const auto favorites = quillary::load_favorites();
  ASSERT_TRUE(favorites.ok()) << favorites.error();
  EXPECT_TRUE(favorites.value().empty());
  EXPECT_FALSE(fs::exists(file_.parent_path()));
}

TEST_F(FavoritesCommands, SaveFavoriteCreatesTheFolderAndAppends) {
  ASSERT_TRUE(quillary::save_favorite("二次", "x^2").ok());
  // Records are written with two-space indentation, "name" before "latex", and no newline after
  // the closing bracket.
  EXPECT_EQ(read_text(file_), "[\n  {\n    \"name\": \"二次\",\n    \"latex\": \"x^2\"\n  }\n]");
  ASSERT_TRUE(quillary::save_favorite("二次", "\\frac{1}{2}").ok());
  // A name of only spaces and an empty formula are stored as given; nothing is trimmed or
  // rejected.
  ASSERT_TRUE(quillary::save_favorite("  ", "").ok());
  const auto favorites = quillary::load_favorites();
  ASSERT_TRUE(favorites.ok());
  EXPECT_EQ(favorites.value(), (Favorites{{"二次", "x^2"}, {"二次", "\\frac{1}{2}"}, {"  ", ""}}));
}

TEST_F(FavoritesCommands, SaveAllReplacesWithoutReading) {
  // save_all_favorites does not parse what is there, so text that is not JSON does not stop the
  // replace.
  write_text(file_, "not json");
  ASSERT_TRUE(quillary::save_all_favorites({{"a", "b"}}).ok());
  EXPECT_EQ(read_text(file_), "[\n  {\n    \"name\": \"a\",\n    \"latex\": \"b\"\n  }\n]");
  ASSERT_TRUE(quillary::save_all_favorites({}).ok());
  EXPECT_EQ(read_text(file_), "[]");
}

TEST_F(FavoritesCommands, ExtraKeysAndArrayRecordsAreReadAndWrittenBackAsObjects) {
  // The extra "note" key is dropped, and the two-element array is read as name then latex; both
  // come back out as objects.
  write_text(file_, R"([{"name":"n","latex":"l","note":1},["a","b"]])");
  ASSERT_TRUE(quillary::save_favorite("c", "d").ok());
  EXPECT_EQ(read_text(file_),
            "[\n  {\n    \"name\": \"n\",\n    \"latex\": \"l\"\n  },\n  {\n    \"name\": \"a\",\n"
            "    \"latex\": \"b\"\n  },\n  {\n    \"name\": \"c\",\n    \"latex\": \"d\"\n  }\n]");
}

// In every case, load and save_favorite fail with the same message and the file keeps its bytes. A
// leading BOM is not skipped, and GBK bytes are refused as invalid UTF-8 before any parsing.
TEST_F(FavoritesCommands, AnUnreadableFileStopsLoadAndSaveAndStaysAsItWas) {
  const struct {
    std::string content;
    std::string error;
  } cases[] = {
      {"", "解析JSON失败: EOF while parsing a value at line 1 column 0"},
      {"[\n  {\n    \"name\": \"x\"\n  }\n]",
       "解析JSON失败: missing field `latex` at line 4 column 3"},
      {"\xEF\xBB\xBF[]", "解析JSON失败: expected value at line 1 column 1"},
      {"[{\"name\":\"\xB6\xFE\xB4\xCE\",\"latex\":\"x\"}]",  // GBK
       "读取文件失败: stream did not contain valid UTF-8"},
  };
  for (const auto& c : cases) {
    write_text(file_, c.content);
    const auto loaded = quillary::load_favorites();
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(), c.error);
    const auto saved = quillary::save_favorite("n", "l");
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), c.error);
    EXPECT_EQ(read_text(file_), c.content);
  }
}

TEST_F(FavoritesCommands, AFolderInPlaceOfTheFile) {
  fs::create_directories(file_);
  // Load and append fail while reading, and the replace fails while writing; in every case the
  // folder stays.
  EXPECT_EQ(quillary::load_favorites().error(), "读取文件失败: Is a directory (os error 21)");
  EXPECT_EQ(quillary::save_favorite("n", "l").error(),
            "读取文件失败: Is a directory (os error 21)");
  EXPECT_EQ(quillary::save_all_favorites({}).error(), "写入文件失败: Is a directory (os error 21)");
  EXPECT_TRUE(fs::is_directory(file_));
  // One entry, the folder itself, so no temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), {}), 1);
}

TEST_F(FavoritesCommands, AFileInPlaceOfTheFolder) {
  // The config's Varnelle folder is taken by a plain file, so making it fails with "Not a
  // directory".
  write_text(file_.parent_path(), "x");
  EXPECT_EQ(quillary::save_favorite("n", "l").error(),
            "创建目录失败: Not a directory (os error 20)");
  EXPECT_EQ(quillary::save_all_favorites({}).error(),
            "创建目录失败: Not a directory (os error 20)");
}

TEST_F(FavoritesCommands, NoConfigFolder) {
  // Here a missing XDG_CONFIG_HOME gives the folder error for all three commands, and nothing is
  // created at that path.
  home_.set("XDG_CONFIG_HOME", home_.root() / "missing");
  EXPECT_EQ(quillary::load_favorites().error(), "无法获取AppData目录");
  EXPECT_EQ(quillary::save_favorite("n", "l").error(), "无法获取AppData目录");
  EXPECT_EQ(quillary::save_all_favorites({}).error(), "无法获取AppData目录");
  EXPECT_FALSE(fs::exists(home_.root() / "missing"));
}

TEST_F(FavoritesCommands, AFailedWriteKeepsTheEarlierContent) {
  ASSERT_TRUE(quillary::save_all_favorites({{"kept", "x"}}).ok());
  const std::string earlier = read_text(file_);
  {
    // The 64-byte cap is smaller than the 200-character record, so the write fails partway.
    const FileSizeLimit limit(64);
    const auto saved = quillary::save_all_favorites({{std::string(200, 'n'), "l"}});
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), "写入文件失败: File too large (os error 27)");
  }
  EXPECT_EQ(read_text(file_), earlier);
  EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), {}), 1);  // no leftovers
}

TEST_F(FavoritesCommands, ALinkedFileIsWrittenThroughTheLink) {
  const fs::path target = home_.root() / "synced.json";
  write_text(target, "[]");
  fs::create_directories(file_.parent_path());
  // The favorites file is a link to target; the save must write the target and leave the link in
  // place.
  fs::create_symlink(target, file_);
  ASSERT_TRUE(quillary::save_favorite("n", "l").ok());
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(read_text(target), "[\n  {\n    \"name\": \"n\",\n    \"latex\": \"l\"\n  }\n]");
}

}  // namespace

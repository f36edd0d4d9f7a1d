// The commands where Windows differs: backslash paths, the known folders and
// the system's error texts.
#include <gtest/gtest.h>
#include <windows.h>

#include <regex>

#include "captured_handle.h"
#include "export/save_png.h"
#include "export/save_svg.h"
#include "fake_app.h"
#include "favorites/favorites_commands.h"
#include "log/write_log.h"
#include "platform/io_error.h"
#include "test_folders.h"

namespace {

namespace fs = std::filesystem;
using quillary::io_error_text;

// Matches a version-4 UUID in lower-case hex, the random part of every generated file name.
const std::string kFileId = "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}";

// Puts a backslash before every regex metacharacter ($& stands for the whole match), so a literal
// path can be part of a pattern; "a.b" becomes "a\.b".
std::string escaped(const std::string& text) {
  return std::regex_replace(text, std::regex(R"([\\^$.|?*+()\[\]{}])"), R"(\$&)");
}

// Counts only the folder's direct entries, without descending.
std::size_t entries(const fs::path& folder) {
  return std::distance(fs::directory_iterator(folder), {});
}

// Runs inside the temporary root, so relative folders land there.
class WindowsCommands : public testing::Test {
 protected:
  // folders_ is built before this body runs, so the working directory can move into its root;
  // relative save folders then resolve inside the test's root.
  WindowsCommands() : earlier_(fs::current_path()) { fs::current_path(folders_.root()); }
  // The old directory is restored before folders_ is destroyed, because Windows cannot remove a
  // folder that is still a process's current directory.
  ~WindowsCommands() override { fs::current_path(earlier_); }

  // Standard output is captured for the length of the call, so tests can check the line save_svg
  // prints.
  quillary::Result<std::string> save_svg(std::vector<std::string> arguments,
                                         std::string_view latex = "x^2") {
    CapturedHandle out(STD_OUTPUT_HANDLE);
    auto result = quillary::save_svg("<svg/>", latex, arguments, app_);
    stdout_ = out.text();
    return result;
  }

  TestFolders folders_;
  FakeApp app_;
  std::string stdout_;

 private:
  fs::path earlier_;
};

TEST_F(WindowsCommands, SaveSvgJoinsTheFolderWithABackslash) {
  const std::string absolute = utf8(folders_.root() / L"\u516c\u5f0f");
  // Each case gives the folder argument and the text the returned path must have before the file
  // name: surrounding spaces are trimmed, a folder ending in either separator gets no backslash
  // added, and an empty folder leaves the bare name.
  const struct {
    std::string folder, before_name;
  } cases[] = {
      {"out", "out\\"},
      {" out\\ ", "out\\"},
      {"a/b", "a/b\\"},
      {"a/b/", "a/b/"},
      {"deep\\er\\still", "deep\\er\\still\\"},
      {absolute, absolute + "\\"},
      {"", ""},
  };
  for (const auto& c : cases) {
    // A relative folder lands under the test root because of the working directory set in the
    // constructor.
    const auto path = save_svg({"path", c.folder});
    ASSERT_TRUE(path.ok()) << c.folder << ": " << path.error();
    EXPECT_TRUE(
        std::regex_match(path.value(), std::regex(escaped(c.before_name) + kFileId + "\\.svg")))
        << path.value();
    EXPECT_EQ(read_text(from_utf8(path.value())), "<svg/>");
  }
}

TEST_F(WindowsCommands, TheHandOffLineCarriesSingleBackslashes) {
  // The "latex" entry in the arguments is overridden by the latex parameter, whose surrounding
  // spaces are trimmed; "C:out" is drive-relative, so only a backslash is placed before the name.
  const auto path = save_svg({"latex", "ignored", "path", "C:out"}, " \\frac{\"a\"}{b} ");
  ASSERT_TRUE(path.ok()) << path.error();
  ASSERT_TRUE(std::regex_match(path.value(), std::regex("C:out\\\\" + kFileId + "\\.svg")));
  // The expected line has the path with single backslashes and the LaTeX quotes unescaped, exactly
  // as the strings hold them.
  EXPECT_EQ(stdout_, "{\"path\":\"" + path.value() + "\",\"latex\":\"\\frac{\"a\"}{b}\"}\n");
}

TEST_F(WindowsCommands, SaveSvgReportsTheSystemsErrors) {
  write_text(folders_.root() / L"file", "x");
  // A folder beneath a regular file cannot be created, and the system reports that the name
  // already exists.
  const auto under_a_file = save_svg({"path", "file\\sub"});
  EXPECT_EQ(under_a_file.error(), "创建目录失败: " + io_error_text(ERROR_ALREADY_EXISTS));
  const auto bad_name = save_svg({"path", "bad<name>"});
  EXPECT_TRUE(bad_name.error().starts_with("创建目录失败: ")) << bad_name.error();
  // The message ends in ")" because io_error_text ends with the "(os error N)" part.
  EXPECT_TRUE(bad_name.error().ends_with(")")) << bad_name.error();
  // After failures nothing is printed and no window close is requested.
  EXPECT_EQ(stdout_, "");
  EXPECT_TRUE(app_.closes.empty());
}

TEST_F(WindowsCommands, SavePngWritesOnTheDesktop) {
  folders_.make_desktop();
  CapturedHandle out(STD_OUTPUT_HANDLE);
  const auto result = quillary::save_png("iVBORw0KGgo=");
  const std::string printed = out.text();
  ASSERT_TRUE(result.ok()) << result.error();
  // The returned message begins with a fixed prefix before the path; cutting that many bytes
  // leaves only the path.
  const std::string path = result.value().substr(std::string("PNG文件已保存到: ").size());
  EXPECT_TRUE(std::regex_match(
      path, std::regex(escaped(utf8(folders_.desktop())) + "\\\\formula_" + kFileId + "\\.png")))
      << path;
  EXPECT_EQ(read_text(from_utf8(path)), "\x89PNG\r\n\x1a\n");
  // The printed line has its own leading text, different from the returned message's, followed by
  // the same path.
  EXPECT_EQ(printed, "PNG文件已成功保存到: " + path + "\n");
}

TEST_F(WindowsCommands, WithoutADesktopNothingIsWritten) {
  CapturedHandle out(STD_OUTPUT_HANDLE), err(STD_ERROR_HANDLE);
  // TestFolders points the Desktop setting at a folder it does not create, so both calls fail to
  // find a desktop.
  EXPECT_EQ(quillary::save_png("").error(), "无法获取桌面目录");
  EXPECT_EQ(quillary::write_log("echoed").error(), "无法获取桌面目录");
  // write_log still echoes its message to standard output before failing.
  EXPECT_EQ(out.text(), "echoed\n");
  EXPECT_EQ(err.text(), "");
  EXPECT_FALSE(fs::exists(folders_.desktop()));
}

TEST_F(WindowsCommands, WriteLogAppendsToAppLogOnTheDesktop) {
  const auto log_file = folders_.make_desktop() / L"app.log";
  CapturedHandle out(STD_OUTPUT_HANDLE);
  ASSERT_TRUE(quillary::write_log("hello").ok());
  ASSERT_TRUE(quillary::write_log("two\nlines").ok());
  EXPECT_EQ(out.text(), "hello\ntwo\nlines\n");
  // Every entry starts with "[N] ", where N is a positive number without a leading zero; a message
  // with a line break gets only one prefix.
  EXPECT_TRUE(std::regex_match(
      read_text(log_file), std::regex("\\[[1-9][0-9]*\\] hello\n\\[[1-9][0-9]*\\] two\nlines\n")));
}

TEST_F(WindowsCommands, WriteLogToAFolderNamedAppLog) {
  fs::create_directories(folders_.make_desktop() / L"app.log");
  CapturedHandle out(STD_OUTPUT_HANDLE);
  // Opening a folder as the log file fails with access denied, and the message is still echoed.
  EXPECT_EQ(quillary::write_log("x").error(),
            "无法打开日志文件: " + io_error_text(ERROR_ACCESS_DENIED));
  EXPECT_EQ(out.text(), "x\n");
}

TEST_F(WindowsCommands, FavouritesLiveInVarnelleUnderRoamingAppData) {
  const auto path = quillary::favorite_file_path();
  ASSERT_TRUE(path.ok());
  EXPECT_EQ(path.value(), utf8(folders_.roaming()) + "\\Varnelle\\favorite.json");

  // Loading with no file present succeeds and creates neither the file nor its folder.
  ASSERT_TRUE(quillary::load_favorites().ok());
  EXPECT_FALSE(fs::exists(folders_.favorites_file().parent_path()));
  ASSERT_TRUE(quillary::save_favorite("二次", "x^2").ok());
  ASSERT_TRUE(quillary::save_favorite("\u516c\u5f0f", "\\frac{1}{2}").ok());
  // Entries are stored as a two-space indented JSON array without a final newline, in the order
  // they were saved; the backslash is escaped in the file.
  EXPECT_EQ(read_text(folders_.favorites_file()),
            "[\n  {\n    \"name\": \"二次\",\n    \"latex\": \"x^2\"\n  },\n  {\n    \"name\": "
            "\"公式\",\n    \"latex\": \"\\\\frac{1}{2}\"\n  }\n]");
  const auto loaded = quillary::load_favorites();
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.value(), (quillary::Favorites{{"二次", "x^2"}, {"公式", "\\frac{1}{2}"}}));
  ASSERT_TRUE(quillary::save_all_favorites({}).ok());
  EXPECT_EQ(read_text(folders_.favorites_file()), "[]");
  // One entry left in the folder shows that no temporary or lock files stay behind after a save.
  EXPECT_EQ(entries(folders_.favorites_file().parent_path()), 1u);  // no leftovers
}

TEST_F(WindowsCommands, FavouritesReportTheSystemsErrors) {
  // A folder standing at the file's path makes reading fail with access denied.
  fs::create_directories(folders_.favorites_file());
  const std::string denied = io_error_text(ERROR_ACCESS_DENIED);
  EXPECT_EQ(quillary::load_favorites().error(), "读取文件失败: " + denied);
  // save_favorite reads the existing list first, so it fails with the read error before writing
  // anything.
  EXPECT_EQ(quillary::save_favorite("n", "l").error(), "读取文件失败: " + denied);
  const auto replaced = quillary::save_all_favorites({});
  EXPECT_TRUE(replaced.error().starts_with("写入文件失败: ")) << replaced.error();
  EXPECT_TRUE(fs::is_directory(folders_.favorites_file()));
  // The failed replace leaves the folder at the file's path untouched and adds no stray files
  // beside it.
  EXPECT_EQ(entries(folders_.favorites_file().parent_path()), 1u);

  fs::remove_all(folders_.favorites_file().parent_path());
  // A regular file in place of the app's folder makes folder creation fail with "already exists".
  write_text(folders_.favorites_file().parent_path(), "x");
  EXPECT_EQ(quillary::save_favorite("n", "l").error(),
            "创建目录失败: " + io_error_text(ERROR_ALREADY_EXISTS));
}

TEST_F(WindowsCommands, NoRoamingAppData) {
  // Pointing Roaming AppData at a folder that does not exist makes every favourites call fail.
  folders_.redirect(L"AppData", folders_.root() / L"missing");
  EXPECT_EQ(quillary::load_favorites().error(), "无法获取AppData目录");
  EXPECT_EQ(quillary::save_favorite("n", "l").error(), "无法获取AppData目录");
  EXPECT_EQ(quillary::save_all_favorites({}).error(), "无法获取AppData目录");
  // None of the calls creates the missing folder.
  EXPECT_FALSE(fs::exists(folders_.root() / L"missing"));
}

}  // namespace

/*
 * Tests save_png, which decodes base64 and writes the bytes to a new file on the sandboxed
 * desktop. The fixture captures stdout and stderr around each call, so the tests check both the
 * returned message and what was printed. They cover a successful write with its generated file
 * name, empty input, rejected base64, a missing desktop, a folder that takes no files, and a write
 * cut short by a size limit.
 */
#include "export/save_png.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "captured_output.h"
#include "file_size_limit.h"
#include "test_home.h"

namespace {

namespace fs = std::filesystem;

class SavePng : public testing::Test {
 protected:
  quillary::Result<std::string> save(std::string_view data) {
    // Both streams are captured only for the call below; their text is read before the captures go
    // out of scope.
    CapturedOutput out(STDOUT_FILENO), err(STDERR_FILENO);
    auto result = quillary::save_png(data);
    stdout_ = out.text();
    stderr_ = err.text();
    return result;
  }
  std::size_t desktop_files() const {
    return std::distance(fs::directory_iterator(home_.desktop()), {});
  }

  TestHome home_;
  std::string stdout_, stderr_;
};

TEST_F(SavePng, WritesTheDecodedBytesOnTheDesktop) {
  home_.make_desktop();
  // This base64 decodes to the 8-byte PNG signature checked at the end of the test.
  const auto result = save("iVBORw0KGgo=");
  ASSERT_TRUE(result.ok()) << result.error();
  const std::string prefix = "PNG文件已保存到: ";
  ASSERT_TRUE(result.value().starts_with(prefix));
  const std::string path = result.value().substr(prefix.size());
  // The name is "formula_" plus a version-4 UUID: the third group starts with 4, and the fourth
  // group starts with 8, 9, a or b.
  EXPECT_TRUE(std::regex_match(
      path,
      std::regex(
          home_.desktop().string() +
          "/formula_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.png")))
      << path;
  EXPECT_EQ(read_text(path), "\x89PNG\r\n\x1a\n");
  // The printed line has different wording from the returned message but names the same path.
  EXPECT_EQ(stdout_, "PNG文件已成功保存到: " + path + "\n");
  EXPECT_EQ(stderr_, "");
}

TEST_F(SavePng, EmptyDataGivesAnEmptyFileAndEveryCallItsOwn) {
  home_.make_desktop();
  const auto first = save("");
  const auto second = save("");
  ASSERT_TRUE(first.ok() && second.ok());
  // Two saves of the same data get different names, so neither overwrites the other.
  EXPECT_NE(first.value(), second.value());
  EXPECT_EQ(desktop_files(), 2u);
  for (const auto& entry : fs::directory_iterator(home_.desktop()))
    EXPECT_EQ(fs::file_size(entry), 0u);
}

TEST_F(SavePng, RejectedBase64CreatesNoFile) {
  home_.make_desktop();
  const struct {
    std::string data, message;
  } cases[] = {
      {"data:image/png;base64,iVBORw0KGgo=", "Invalid byte 58, offset 4."},
      {"iVBORw0KGgo", "Invalid padding"},
      {"iVBORw0K\nGg=", "Invalid byte 10, offset 8."},
  };
  for (const auto& c : cases) {
    const auto result = save(c.data);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), "Base64解码失败: " + c.message);
    // A decode failure is also printed to stderr with the same prefix, and nothing goes to stdout.
    EXPECT_EQ(stderr_, "Base64解码失败: " + c.message + "\n");
    EXPECT_EQ(stdout_, "");
  }
  EXPECT_EQ(desktop_files(), 0u);
}

TEST_F(SavePng, NoDesktop) {
  // make_desktop is not called, so the desktop is missing; the save fails without printing and
  // does not create the folder.
  EXPECT_EQ(save("").error(), "无法获取桌面目录");
  EXPECT_EQ(stderr_, "");
  EXPECT_FALSE(fs::exists(home_.desktop()));
}

TEST_F(SavePng, FileThatCannotBeCreated) {
  // /proc exists but takes no new files, even from root.
  write_text(home_.home() / ".config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"/proc\"\n");
  const auto result = save("");
  ASSERT_FALSE(result.ok());
  std::smatch reason;
  ASSERT_TRUE(std::regex_match(result.error(), reason,
                               std::regex("创建文件失败: (.+ \\(os error [0-9]+\\))")))
      << result.error();
  // stderr uses its own wording, but it must carry the same OS reason as the returned error.
  EXPECT_EQ(stderr_, "创建文件时出错: " + reason[1].str() + "\n");
  EXPECT_EQ(stdout_, "");
}

TEST_F(SavePng, WriteThatFailsKeepsWhatWasWritten) {
  home_.make_desktop();
  // With a 2-byte cap, only the first two signature bytes land. Unlike the favorites file, the
  // partial file is left on the desktop.
  const FileSizeLimit limit(2);
  EXPECT_EQ(save("iVBORw0KGgo=").error(), "写入文件失败: File too large (os error 27)");
  EXPECT_EQ(stderr_, "写入文件时出错: File too large (os error 27)\n");
  ASSERT_EQ(desktop_files(), 1u);
  EXPECT_EQ(read_text(fs::directory_iterator(home_.desktop())->path()), "\x89P");
}

}  // namespace

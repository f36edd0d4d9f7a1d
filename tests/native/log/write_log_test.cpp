/*
 * Tests log_entry, which turns a time point and a message into a "[seconds] message\n" line, and
 * write_log, which echoes the message to standard output and appends that line to app.log in the
 * desktop folder of a temporary home. The WriteLog fixture captures standard output around each
 * call and keeps adding to it, so a test can check that the echo happened even when the file write
 * failed. Failures come back as Status text that ends with the system's message and errno number.
 */
#include "log/write_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>

#include "captured_output.h"
#include "expect_result.h"
#include "file_size_limit.h"
#include "test_home.h"

namespace {

using namespace std::chrono;

// Milliseconds are cut off, not rounded: 1'700'000'000'900 ms stamps as 1700000000. A time before
// the epoch is refused with an error, not given a negative stamp. Newlines inside a message are
// kept as they are.
TEST(LogEntry, StampsWholeSecondsSince1970) {
  const struct {
    system_clock::time_point now;
    std::string message, entry, error;
  } cases[] = {
      {system_clock::time_point(milliseconds(1'700'000'000'900)), "hello", "[1700000000] hello\n",
       ""},
      {system_clock::time_point(), "", "[0] \n", ""},
      {system_clock::time_point(seconds(5)), "two\nlines", "[5] two\nlines\n", ""},
      {system_clock::time_point(-milliseconds(1)), "x", "",
       "second time provided was later than self"},
  };
  for (const auto& c : cases)
    expect_result(quillary::log_entry(c.now, c.message), c.entry, c.error);
}

class WriteLog : public testing::Test {
 protected:
  // Capture covers only this one write_log call; text() puts stdout back before its output is
  // added to stdout_.
  quillary::Status log(std::string_view message) {
    CapturedOutput out(STDOUT_FILENO);
    auto status = quillary::write_log(message);
    stdout_ += out.text();
    return status;
  }

  // Each test gets its own home; make_desktop creates the desktop folder that write_log needs, and
  // a test that skips it sees the lookup fail.
  TestHome home_;
  std::string stdout_;
};

TEST_F(WriteLog, EchoesAndAppendsInCallOrder) {
  const auto log_file = home_.make_desktop() / "app.log";
  // before and after bracket the three writes in whole seconds, so every stamp must fall between
  // them.
  const auto before = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  ASSERT_TRUE(log("hello").ok());
  ASSERT_TRUE(log("").ok());
  ASSERT_TRUE(log(" two\nlines ").ok());
  const auto after = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  // The echo is the bare message plus a newline, with no stamp; an empty message echoes as a lone
  // newline.
  EXPECT_EQ(stdout_, "hello\n\n two\nlines \n");

  const std::string text = read_text(log_file);
  std::smatch stamps;
  // The full match also checks call order, stamps without leading zeros, and the message's own
  // leading and trailing spaces kept in the file.
  ASSERT_TRUE(std::regex_match(text, stamps,
                               std::regex("\\[([1-9][0-9]*)\\] hello\n\\[([1-9][0-9]*)\\] \n"
                                          "\\[([1-9][0-9]*)\\]  two\nlines \n")))
      << text;
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_GE(std::stoll(stamps[i]), before);
    EXPECT_LE(std::stoll(stamps[i]), after);
  }
}

TEST_F(WriteLog, FailsAfterTheEcho) {
  EXPECT_EQ(log("no desktop").error(), "无法获取桌面目录");
  // A directory standing at the log's path makes the open fail with EISDIR, after the echo has
  // already gone out.
  std::filesystem::create_directories(home_.make_desktop() / "app.log");
  EXPECT_EQ(log("folder").error(), "无法打开日志文件: Is a directory (os error 21)");
  EXPECT_EQ(stdout_, "no desktop\nfolder\n");
}

// Neither waits for a reader nor writes into a device.
TEST_F(WriteLog, WhatIsNotARegularFileIsRefused) {
  const auto log_file = home_.make_desktop() / "app.log";
  // The expected ENXIO is what a FIFO gives an open that does not wait for a reader, so the call
  // returns instead of blocking.
  ASSERT_EQ(::mkfifo(log_file.c_str(), 0600), 0);
  EXPECT_EQ(log("fifo").error(), "无法打开日志文件: No such device or address (os error 6)");
  std::filesystem::remove(log_file);
  // A link to a device is refused with EINVAL, not followed into it.
  std::filesystem::create_symlink("/dev/null", log_file);
  EXPECT_EQ(log("device").error(), "无法打开日志文件: Invalid argument (os error 22)");
  EXPECT_EQ(stdout_, "fifo\ndevice\n");
}

TEST_F(WriteLog, AFailedWriteKeepsWhatWasWritten) {
  const auto log_file = home_.make_desktop() / "app.log";
  ASSERT_TRUE(log("first").ok());
  const std::string earlier = read_text(log_file);
  {
    // The limit sits four bytes past the first entry, so only four bytes of the second entry fit
    // and the call reports EFBIG; the braces lift the limit before the file is read back.
    const FileSizeLimit limit(earlier.size() + 4);
    EXPECT_EQ(log("second").error(), "写入日志失败: File too large (os error 27)");
  }
  const std::string now = read_text(log_file);
  // The bytes written before the failure stay: the first entry is untouched and exactly four bytes
  // of the second follow it.
  EXPECT_EQ(now.substr(0, earlier.size()), earlier);
  EXPECT_EQ(now.size(), earlier.size() + 4);
}

}  // namespace

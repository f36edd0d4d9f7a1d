/*
 * Checks the Windows file primitives: creating a file only if nothing stands at its path, refusing
 * devices and pipes, testing existence, taking an exclusive per-folder lock across threads, and
 * replacing a file while removing leftovers from an interrupted writer. Every path is passed as
 * UTF-8 text built by utf8() from paths under a TestFolders root, and errors are compared with
 * io_error_text of the expected system code.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <thread>

#include "platform/io_error.h"
#include "test_folders.h"

namespace {

namespace fs = std::filesystem;
namespace platform = quillary::platform;
using quillary::io_error_text;

TEST(Files, ANewFileIsNeverOneThatStandsThereAlready) {
  TestFolders folders;
  const fs::path file = folders.root() / L"\u516c\u5f0f.svg";
  ASSERT_TRUE(platform::create_new_file(utf8(file)).ok());
  // A second create at the same path fails rather than truncating the existing file.
  EXPECT_EQ(platform::create_new_file(utf8(file)).error(), io_error_text(ERROR_FILE_EXISTS));
  // An existing folder at the path is refused with the same code as an existing file.
  EXPECT_EQ(platform::create_new_file(utf8(folders.roaming())).error(),
            io_error_text(ERROR_FILE_EXISTS));
}

// A device, and a pipe with a server waiting: both open at once, and
// neither is taken for a file.
TEST(Files, WhatIsNoFileIsRefusedWithoutWaiting) {
  // The process id makes the pipe name unique to this test process.
  const std::wstring pipe_name =
      L"\\\\.\\pipe\\quillary-test-" + std::to_wstring(GetCurrentProcessId());
  const std::string refused = io_error_text(ERROR_INVALID_FUNCTION);
  for (const std::string& path : {std::string("NUL"), utf8(pipe_name)}) {
    for (const bool append : {false, true}) {
      // The pipe allows a single instance, so a new one is made for each attempt and closed after
      // it.
      const HANDLE pipe = CreateNamedPipeW(pipe_name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1,
                                           4096, 4096, 0, nullptr);
      ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
      // read_file and open_for_append both have to reject the device and the pipe with
      // ERROR_INVALID_FUNCTION.
      const std::string error =
          append ? platform::open_for_append(path).error() : platform::read_file(path).error();
      EXPECT_EQ(error, refused) << path << (append ? " appended to" : " read");
      CloseHandle(pipe);
    }
  }
}

TEST(Files, ExistsFollowsWhatStandsThere) {
  TestFolders folders;
  EXPECT_TRUE(platform::exists(utf8(folders.roaming())));
  EXPECT_FALSE(platform::exists(utf8(folders.root() / L"none")));
  write_text(folders.root() / L"f", "x");
  EXPECT_TRUE(platform::exists(utf8(folders.root() / L"f")));
}

// The lock is the folder's however its path is spelled; a second holder
// waits until the first lets go.
TEST(Files, AFolderLockIsHeldUntilItGoes) {
  TestFolders folders;
  const fs::path folder = folders.roaming() / L"Varnelle";
  fs::create_directories(folder);
  std::atomic<bool> released = false, second_held = false, released_first = false;
  auto first = platform::lock_folder(utf8(folder));
  ASSERT_TRUE(first.ok()) << first.error();
  std::thread second([&] {
    std::wstring other = folder.wstring() + L"\\";
    // The upper-cased path with a trailing backslash names the same folder, so it must wait for
    // the same lock.
    CharUpperBuffW(other.data(), static_cast<DWORD>(other.size()));
    const auto lock = platform::lock_folder(utf8(other));
    released_first = released.load();
    second_held = lock.ok() && lock.value().has_value();
  });
  // After 200 ms the second thread must still be blocked inside lock_folder.
  Sleep(200);
  EXPECT_FALSE(second_held);
  // The flag is set before the lock is dropped, so released_first being true shows the second
  // thread got the lock only after the release.
  released = true;
  { const auto going = std::move(first.value()); }
  second.join();
  EXPECT_TRUE(second_held);
  EXPECT_TRUE(released_first);
  // Locking a folder that does not exist is an error.
  EXPECT_FALSE(platform::lock_folder(utf8(folders.root() / L"none")).ok());
}

TEST(Files, AReplaceCleansUpAKilledWritersTemporaryFile) {
  TestFolders folders;
  const fs::path file = folders.roaming() / L"favorite.json";
  // A name followed by ".", 16 hex digits and ".tmp" has the shape of a writer's temporary file.
  write_text(fs::path(file.wstring() + L".0123456789abcdef.tmp"), "[");
  write_text(fs::path(file.wstring() + L".kept.tmp"), "mine");
  ASSERT_TRUE(platform::replace_file(utf8(file), "[]").ok());
  EXPECT_EQ(read_text(file), "[]");
  EXPECT_FALSE(fs::exists(file.wstring() + L".0123456789abcdef.tmp"));
  // The ".kept.tmp" file does not have that shape, so replace_file leaves it in place.
  EXPECT_TRUE(fs::exists(file.wstring() + L".kept.tmp"));
}

}  // namespace

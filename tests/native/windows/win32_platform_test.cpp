/*
 * Checks the Windows platform layer: how a raw command line is split into UTF-8 arguments, where
 * the Desktop and Roaming AppData folders are found, how paths are joined, how system error codes
 * become text, writing to the standard handles, system random bytes, and starting a named thread
 * with a chosen stack size. Command-line splitting is checked by running a separate probe program
 * beside the test executable through run_program and reading back its output.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <limits>
#include <regex>
#include <vector>

#include "captured_handle.h"
#include "platform/io_error.h"
#include "platform/thread.h"
#include "program_run.h"
#include "test_folders.h"

namespace {

namespace platform = quillary::platform;

// The arguments the probe got, split at the NUL it writes after each.
std::vector<std::string> probe_arguments(const std::wstring& after_program) {
  const auto probe = program_beside(L"quillary_windows_args_probe.exe");
  // The probe's own path goes first, in quotes, as Windows passes it; the text under test follows.
  const auto run = run_program(probe, L"\"" + probe.wstring() + L"\"" + after_program);
  std::vector<std::string> list;
  // Each NUL ends one argument; text after the last NUL, if any, is not taken as an argument.
  for (std::size_t start = 0, end; (end = run.out.find('\0', start)) != std::string::npos;
       start = end + 1) {
    list.push_back(run.out.substr(start, end - start));
  }
  return list;
}

TEST(CommandLine, IsSplitAsWindowsSplitsIt) {
  using List = std::vector<std::string>;
  // The cases follow the Windows splitting rules: quotes group spaces and tabs and are dropped,
  // backslashes count only before a quote, characters beyond the BMP become four-byte UTF-8, and a
  // lone surrogate becomes U+FFFD.
  const struct {
    std::wstring command_line;  // after the program's own path
    List arguments;
  } cases[] = {
      {L"", {}},
      {L" latex x^2 path C:\\out", {"latex", "x^2", "path", "C:\\out"}},
      {L"\tlatex  \"a + b\"\t path \" C:\\my out \"", {"latex", "a + b", "path", " C:\\my out "}},
      {L" latex \"\\\"q\\\" = \\frac{1}{2}\"", {"latex", "\"q\" = \\frac{1}{2}"}},
      {L" path C:\\a\\\\b\\", {"path", "C:\\a\\\\b\\"}},  // no quote: kept as written
      {L" path \"C:\\out\\\\\" latex", {"path", "C:\\out\\", "latex"}},  // 2n before a quote: n
      {L" a\\\\\\\"b", {"a\\\"b"}},                                      // 2n+1: n and a quote
      {L" latex \"\"", {"latex", ""}},
      {L" a\"b c\"d", {"ab cd"}},
      {L" latex \u4e8c\u6b21 path C:\\\u516c\u5f0f", {"latex", "二次", "path", "C:\\公式"}},
      {L" latex \U0001D465", {"latex", "\xF0\x9D\x91\xA5"}},
      {std::wstring(L" latex a") + wchar_t(0xD800) + L"b", {"latex", "a\uFFFDb"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(probe_arguments(c.command_line), c.arguments) << utf8(c.command_line);
  }
}

TEST(CommandLine, AProgramNamedLatexIsNotAnArgument) {
  const auto probe = program_beside(L"quillary_windows_args_probe.exe");
  // The command line starts with "latex" and not the probe's path, so "latex" is taken as the
  // program name and only "path" and "x" are arguments.
  const auto run = run_program(probe, L"latex path x");
  // The explicit length 7 keeps both embedded NULs in the expected string.
  EXPECT_EQ(run.out, std::string("path\0x\0", 7));
}

TEST(KnownFolders, AreTheUsersFoldersAndNeverCreated) {
  TestFolders folders;
  // The Desktop setting points at a folder that does not exist yet; the lookup reports none and
  // does not create it.
  EXPECT_EQ(platform::desktop_folder(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(folders.desktop()));
  folders.make_desktop();
  EXPECT_EQ(platform::desktop_folder(), utf8(folders.desktop()));
  EXPECT_EQ(platform::roaming_data_folder(), utf8(folders.roaming()));

  const auto elsewhere = folders.root() / L"\u516c\u5f0f data";
  folders.redirect(L"AppData", elsewhere);
  // Once AppData is redirected to a missing folder the lookup gives nothing, and after the folder
  // is made it returns the new path.
  EXPECT_EQ(platform::roaming_data_folder(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  std::filesystem::create_directories(elsewhere);
  EXPECT_EQ(platform::roaming_data_folder(), utf8(elsewhere));
}

TEST(JoinPath, PutsABackslashUnlessTheFolderEndsInASeparatorOrIsADrive) {
  // "C:" is drive-relative and takes the name directly; "CD:" and "1:" are not single-letter
  // drives, so they get a backslash like any folder.
  const struct {
    std::string folder, path;
  } cases[] = {
      {"C:\\out", "C:\\out\\f.svg"},
      {"C:\\out\\", "C:\\out\\f.svg"},
      {"C:/out/", "C:/out/f.svg"},
      {"a/b", "a/b\\f.svg"},
      {"C:", "C:f.svg"},
      {"", "f.svg"},
      {"out", "out\\f.svg"},
      {"\\\\host\\share", "\\\\host\\share\\f.svg"},
      {"CD:", "CD:\\f.svg"},
      {"1:", "1:\\f.svg"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::join_path(c.folder, "f.svg"), c.path);
}

TEST(IoErrorText, IsTheSystemsMessageAndTheCode) {
  // The message must be one line, not end in a space, and be followed by " (os error N)" with the
  // decimal code.
  const std::regex form("[^\\r\\n]*[^\\r\\n ] \\(os error ([0-9]+)\\)");
  for (const DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED,
                           ERROR_ALREADY_EXISTS, ERROR_DISK_FULL}) {
    const std::string text = quillary::io_error_text(static_cast<int>(code));
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(text, parts, form)) << text;
    EXPECT_EQ(parts[1], std::to_string(code));
  }
  EXPECT_NE(quillary::io_error_text(ERROR_FILE_NOT_FOUND),
            quillary::io_error_text(ERROR_ACCESS_DENIED));
  // A code with no system message falls back to "Unknown error N"; 0x3FFFFFFF is 1073741823.
  EXPECT_EQ(quillary::io_error_text(0x3FFFFFFF), "Unknown error 1073741823 (os error 1073741823)");
}

TEST(StandardStreams, WriteThroughTheirHandlesAndDropWhatCannotGo) {
  {
    CapturedHandle out(STD_OUTPUT_HANDLE), err(STD_ERROR_HANDLE);
    platform::write_stdout("one line\n");
    // An empty write adds nothing to the captured output.
    platform::write_stdout("");
    platform::write_stderr("二次\n");
    EXPECT_EQ(out.text(), "one line\n");
    EXPECT_EQ(err.text(), "二次\n");
  }
  const HANDLE saved = GetStdHandle(STD_OUTPUT_HANDLE);
  // With no handle set, the write must be dropped without failing.
  SetStdHandle(STD_OUTPUT_HANDLE, nullptr);  // a program started without one
  platform::write_stdout("no stream\n");
  HANDLE read_end, write_end;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
  // Writing into a pipe whose read end is closed fails inside write_stdout.
  CloseHandle(read_end);  // the reader has gone
  SetStdHandle(STD_OUTPUT_HANDLE, write_end);
  SetLastError(ERROR_INVALID_DATA);
  platform::write_stdout("closed pipe\n");
  // The last-error value set before the call is still there afterwards, so the failed write does
  // not leak its error code to the caller.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  SetStdHandle(STD_OUTPUT_HANDLE, saved);
  CloseHandle(write_end);
}

TEST(RandomBytes, ComeFromTheSystem) {
  std::array<std::uint8_t, 64> first{}, second{};
  ASSERT_TRUE(platform::random_bytes(first).ok());
  ASSERT_TRUE(platform::random_bytes(second).ok());
  // Two 64-byte draws would be equal by chance with probability 2^-512.
  EXPECT_NE(first, second);
}

TEST(RunOnThread, RunsTheBodyOnANamedThreadWithItsStack) {
  DWORD body_thread = 0;
  std::string name;
  ULONG_PTR low = 0, high = 0;
  // 8 << 20 bytes is an 8 MiB stack.
  const auto started = quillary::run_on_thread("build-context", 8 << 20, [&] {
    body_thread = GetCurrentThreadId();
    name = quillary::current_thread_name();
    GetCurrentThreadStackLimits(&low, &high);
  });
  ASSERT_TRUE(started.ok()) << started.error();
  EXPECT_NE(body_thread, GetCurrentThreadId());
  EXPECT_EQ(name, "build-context");
  // The stack limits seen inside the body must span at least the requested 8 MiB.
  EXPECT_GE(high - low, 8u << 20);
}

TEST(RunOnThread, ReportsTheSystemErrorWhenTheThreadCannotStart) {
  bool ran = false;
  // Half of SIZE_MAX as a stack size cannot be reserved, so thread creation fails and the body
  // never runs.
  const auto started = quillary::run_on_thread(
      "too-big", std::numeric_limits<std::size_t>::max() / 2, [&] { ran = true; });
  ASSERT_FALSE(started.ok());
  EXPECT_NE(started.error().find(" (os error "), std::string::npos) << started.error();
  EXPECT_FALSE(ran);
}

}  // namespace

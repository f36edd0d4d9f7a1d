/*
 * Tests the platform layer against the real system: path joining, the desktop and roaming-data
 * folder lookups driven by HOME, XDG_CONFIG_HOME and user-dirs.dirs inside a TestHome, private
 * folder creation, unbuffered standard output that drops failed writes, argument reading,
 * exclusive file creation, random bytes and version-4 file ids. Arguments are checked through
 * run_probe, which spawns a separate probe executable so that what it reports is a real argv.
 * Tests that change the working directory or standard output restore them before they end.
 */
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "captured_output.h"
#include "export/file_id.h"
#include "platform/files.h"
#include "test_home.h"

// Passed to posix_spawn so the probe runs with the test's own environment.
extern char** environ;

namespace {

namespace platform = quillary::platform;

// Only a trailing '/' counts as a separator: a backslash does not, and a doubled slash is kept as
// given.
TEST(JoinPath, PutsOneSlashBetweenUnlessTheFolderIsEmptyOrEndsInOne) {
  const struct {
    const char *folder, *name, *path;
  } cases[] = {
      {"", "a.svg", "a.svg"},           {"/", "a.svg", "/a.svg"},
      {"out", "a.svg", "out/a.svg"},    {"out/", "a.svg", "out/a.svg"},
      {"out//", "a.svg", "out//a.svg"}, {"C:\\out", "a.svg", "C:\\out/a.svg"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::join_path(c.folder, c.name), c.path);
}

TEST(DesktopFolder, IsHomeDesktopWhenItExists) {
  TestHome home;
  // A desktop folder that does not exist is not reported; the lookup gives nullopt.
  EXPECT_EQ(platform::desktop_folder(), std::nullopt);  // never created
  EXPECT_FALSE(std::filesystem::exists(home.desktop()));
  home.make_desktop();
  EXPECT_EQ(platform::desktop_folder(), home.desktop().string());
}

TEST(DesktopFolder, FollowsUserDirsFile) {
  TestHome home;
  std::filesystem::create_directories(home.home() / "Schreibtisch");
  std::filesystem::create_directories(home.root() / "abs dir");
  home.make_desktop();
  const auto user_dirs = home.home() / ".config" / "user-dirs.dirs";
  const std::string absolute = (home.root() / "abs dir").string();
  // The cases show the rules of the file: $HOME is expanded, comments and spaces around '=' are
  // allowed, and an absolute path is taken as is. A named folder that is missing gives nullopt
  // rather than ~/Desktop. When the key appears twice, the later valid line wins. Unquoted or
  // unterminated values, and other keys, are ignored, leaving the fallback ~/Desktop.
  const struct {
    std::string file;
    std::optional<std::string> desktop;
  } cases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", (home.home() / "Schreibtisch").string()},
      {"# comment\n  XDG_DESKTOP_DIR = \"$HOME/Schreibtisch\"\n",
       (home.home() / "Schreibtisch").string()},
      {"XDG_DESKTOP_DIR=\"" + absolute + "\"\n", absolute},
      {"XDG_DESKTOP_DIR=\"$HOME/Missing\"\n", std::nullopt},
      {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n",
       home.desktop().string()},
      {"XDG_DESKTOP_DIR=relative\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\n", home.desktop().string()},
      {"XDG_DOWNLOAD_DIR=\"$HOME/Schreibtisch\"\n", home.desktop().string()},
  };
  for (const auto& c : cases) {
    // The same file is rewritten for each case, so every case is read on its own.
    write_text(user_dirs, c.file);
    EXPECT_EQ(platform::desktop_folder(), c.desktop) << c.file;
  }
}

// The lookup once dereferenced a missing HOME and ended the program.
TEST(DesktopFolder, SurvivesAMissingOrEmptyHome) {
  TestHome home;
  const std::string absolute = (home.root() / "abs dir").string();
  std::filesystem::create_directories(absolute);
  write_text(home.home() / ".config" / "user-dirs.dirs",
             "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_DESKTOP_DIR=\"" + absolute + "\"\n");
  // With HOME unset and then empty, the $HOME line is never reached for the desktop key, and the
  // absolute entry is still found.
  for (const bool empty : {false, true}) {
    if (empty) {
      home.set("HOME", "");
    } else {
      home.unset("HOME");
    }
    EXPECT_EQ(platform::desktop_folder(), absolute);
  }
  write_text(home.home() / ".config" / "user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
  const auto earlier = std::filesystem::current_path();
  // HOME is empty here and the working directory holds a Desktop folder, so a "$HOME/Desktop" read
  // as the relative "/Desktop"-less path "Desktop" would find it; nullopt shows it is not resolved
  // against the working directory.
  std::filesystem::current_path(home.root());
  std::filesystem::create_directories(home.root() / "Desktop");
  EXPECT_EQ(platform::desktop_folder(), std::nullopt);  // not ./Desktop
  std::filesystem::current_path(earlier);
}

// An absolute XDG_CONFIG_HOME is taken even when it does not exist, and it is not created. A
// relative one is ignored. With neither it nor an existing HOME, the result is nullopt.
TEST(RoamingDataFolder, IsTheXdgConfigHomeWhetherOrNotItExists) {
  TestHome home;
  EXPECT_EQ(platform::roaming_data_folder(), (home.home() / ".config").string());
  std::filesystem::create_directories(home.root() / "config");
  home.set("XDG_CONFIG_HOME", home.root() / "config");
  EXPECT_EQ(platform::roaming_data_folder(), (home.root() / "config").string());
  home.set("XDG_CONFIG_HOME", "relative/config");  // not absolute: ignored
  EXPECT_EQ(platform::roaming_data_folder(), (home.home() / ".config").string());
  home.set("XDG_CONFIG_HOME", home.root() / "missing");
  EXPECT_EQ(platform::roaming_data_folder(), (home.root() / "missing").string());
  EXPECT_FALSE(std::filesystem::exists(home.root() / "missing"));
  home.unset("XDG_CONFIG_HOME");
  home.set("HOME", home.root() / "no-home");  // a home is never made up
  EXPECT_EQ(platform::roaming_data_folder(), std::nullopt);
}

// Creating twice succeeds. The new parent and the folder both end up with exactly owner read,
// write and execute, and no group or other bits.
TEST(RoamingDataFolder, IsMadeWithItsParentsPrivateToTheUser) {
  TestHome home;
  const auto folder = home.root() / "a" / "b";
  ASSERT_TRUE(platform::create_roaming_data_folder(folder.string()).ok());
  ASSERT_TRUE(platform::create_roaming_data_folder(folder.string()).ok());  // there already
  for (const auto& made : {home.root() / "a", folder}) {
    EXPECT_EQ(std::filesystem::status(made).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
  }
}

// The text is in the capture without any flush, and an empty write adds nothing.
TEST(StandardOutput, GoesOutAtOnce) {
  CapturedOutput out(STDOUT_FILENO);
  platform::write_stdout("one line\n");
  platform::write_stdout("");
  EXPECT_EQ(out.text(), "one line\n");
}

TEST(StandardOutput, DropsWhatCannotBeWritten) {
  // Kept so stdout can be put back after the test closes and redirects it.
  const int saved = ::dup(STDOUT_FILENO);
  ::close(STDOUT_FILENO);
  platform::write_stdout("no stream\n");  // EBADF
  int pipe_ends[2];
  ASSERT_EQ(::pipe(pipe_ends), 0);
  ::close(pipe_ends[0]);  // the reader has gone
  ::dup2(pipe_ends[1], STDOUT_FILENO);
  ::close(pipe_ends[1]);
  // The process survives and no SIGPIPE is left pending, so a write to a pipe with no reader fails
  // quietly.
  platform::write_stdout("closed pipe\n");  // EPIPE, and no SIGPIPE
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  sigset_t pending;
  sigpending(&pending);
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
}

// Starts the probe under the program name `program` with `arguments`.
std::string run_probe(std::vector<std::string> arguments,
                      std::string program = QUILLARY_ARGS_PROBE) {
  // Only argv[0] changes with `program`; the executable started is always QUILLARY_ARGS_PROBE.
  arguments.insert(arguments.begin(), program);
  std::vector<char*> argv;
  // data() gives the non-const char* that posix_spawn needs; the strings outlive the spawn.
  for (auto& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int out[2];
  if (::pipe(out) != 0) return "pipe failed";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's stdout becomes the pipe's write end, and its copy of the read end is closed.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t child;
  const int spawned =
      posix_spawn(&child, QUILLARY_ARGS_PROBE, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  ::close(out[0]);
  int status = 0;
  if (spawned == 0) ::waitpid(child, &status, 0);
  // A child that exits non-zero or is killed by a signal yields "probe failed" in place of its
  // output.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "probe failed";
}

TEST(Arguments, AreTheRealArgvWithoutTheProgram) {
  using namespace std::string_literals;
  EXPECT_EQ(run_probe({}), "");
  // Each argument comes out followed by a NUL, with empty arguments and surrounding spaces kept.
  EXPECT_EQ(run_probe({"latex", "x^2 + 1", "", "path", " /tmp/out "}),
            "latex\0x^2 + 1\0\0path\0 /tmp/out \0"s);
  // A program called latex is not the word: its own name is not listed.
  EXPECT_EQ(run_probe({"x"}, "latex"), "x\0"s);
  // Bytes that are not UTF-8 stay as they are: a folder is named by them.
  EXPECT_EQ(run_probe({"path",
                       "a\xFF"
                       "b"}),
            "path\0a\xFF"
            "b\0"s);
}

// Both a link to an existing file and a dangling link are refused with EEXIST. The dangling link's
// target is not created, and the linked file keeps its content.
TEST(CreateNewFile, NeverFollowsOrReplacesWhatStandsThere) {
  TestHome home;
  const auto target = home.root() / "target";
  write_text(target, "kept");
  const auto link = home.root() / "fresh.svg";
  std::filesystem::create_symlink(target, link);
  EXPECT_EQ(quillary::platform::create_new_file(link.string()).error(),
            "File exists (os error 17)");
  std::filesystem::create_symlink(home.root() / "missing", home.root() / "dangling.png");
  EXPECT_EQ(quillary::platform::create_new_file((home.root() / "dangling.png").string()).error(),
            "File exists (os error 17)");
  EXPECT_FALSE(std::filesystem::exists(home.root() / "missing"));
  EXPECT_EQ(read_text(target), "kept");
  EXPECT_TRUE(quillary::platform::create_new_file((home.root() / "new.svg").string()).ok());
}

TEST(RandomBytes, FillTheBuffer) {
  // Both buffers start zeroed, so a call that wrote nothing would leave them equal and fail the
  // check.
  std::array<std::uint8_t, 64> first{}, second{};
  ASSERT_TRUE(platform::random_bytes(first).ok());
  ASSERT_TRUE(platform::random_bytes(second).ok());
  EXPECT_NE(first, second);
}

TEST(FileId, IsAVersionFourUuidInLowerCase) {
  // The third group must start with the version digit 4 and the fourth with 8, 9, a or b, all in
  // lower case.
  const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  const auto first = quillary::new_file_id();
  const auto second = quillary::new_file_id();
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_TRUE(std::regex_match(first.value(), form)) << first.value();
  EXPECT_NE(first.value(), second.value());
}

}  // namespace

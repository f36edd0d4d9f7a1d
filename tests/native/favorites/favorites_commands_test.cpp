/*
 * Tests the favorites commands on a POSIX system, in a sandboxed home where the file lives at
 * "<config>/Varnelle/favorite.json". They cover load, append and replace with their exact JSON
 * layout and error strings, plus folder creation and its private mode. They also probe the file
 * system: missing config or home folders, FIFOs, devices or folders in the file's place, symlinks,
 * stale temporary files and read-only files. Several tests fork a child to act as another instance
 * or another user. These check that saves take a lock on the folder, that concurrent appends lose
 * nothing, and that a whole-list replace is refused once the file changed since this process last
 * read it.
 */
#include "favorites/favorites_commands.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "file_size_limit.h"
#include "test_home.h"

namespace {

namespace fs = std::filesystem;
using quillary::Favorites;

// Each test gets a new sandbox, and home_ is built before file_ reads its favorites path.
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
  // The Varnelle folder does not exist afterwards, so a load creates nothing.
  EXPECT_FALSE(fs::exists(file_.parent_path()));
}

TEST_F(FavoritesCommands, SaveFavoriteCreatesTheFolderAndAppends) {
  ASSERT_TRUE(quillary::save_favorite("二次", "x^2").ok());
  // Two-space indentation, "name" before "latex", and no newline after the final "]".
  EXPECT_EQ(read_text(file_), "[\n  {\n    \"name\": \"二次\",\n    \"latex\": \"x^2\"\n  }\n]");
  ASSERT_TRUE(quillary::save_favorite("二次", "\\frac{1}{2}").ok());
  // A name of only spaces and an empty formula are kept as given.
  ASSERT_TRUE(quillary::save_favorite("  ", "").ok());
  const auto favorites = quillary::load_favorites();
  ASSERT_TRUE(favorites.ok());
  EXPECT_EQ(favorites.value(), (Favorites{{"二次", "x^2"}, {"二次", "\\frac{1}{2}"}, {"  ", ""}}));
}

TEST_F(FavoritesCommands, SaveAllReplacesWithoutReading) {
  // The existing text is not parsed, so content that is not JSON does not stop a replace.
  write_text(file_, "not json");
  ASSERT_TRUE(quillary::save_all_favorites({{"a", "b"}}).ok());
  EXPECT_EQ(read_text(file_), "[\n  {\n    \"name\": \"a\",\n    \"latex\": \"b\"\n  }\n]");
  ASSERT_TRUE(quillary::save_all_favorites({}).ok());
  EXPECT_EQ(read_text(file_), "[]");
}

TEST_F(FavoritesCommands, ExtraKeysAndArrayRecordsAreReadAndWrittenBackAsObjects) {
  // The unknown "note" key is dropped, and the array ["a","b"] is taken as name then latex; the
  // append writes both back as objects.
  write_text(file_, R"([{"name":"n","latex":"l","note":1},["a","b"]])");
  ASSERT_TRUE(quillary::save_favorite("c", "d").ok());
  EXPECT_EQ(read_text(file_),
            "[\n  {\n    \"name\": \"n\",\n    \"latex\": \"l\"\n  },\n  {\n    \"name\": \"a\",\n"
            "    \"latex\": \"b\"\n  },\n  {\n    \"name\": \"c\",\n    \"latex\": \"d\"\n  }\n]");
}

// In every case, load and save_favorite fail with the same message and the file keeps its bytes. A
// leading BOM is not skipped, and GBK bytes fail the UTF-8 check before JSON parsing.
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
  // A folder at the file's path makes reads fail with EISDIR and the replace fail at its write.
  // The folder survives, and no temporary file is left beside it.
  fs::create_directories(file_);
  EXPECT_EQ(quillary::load_favorites().error(), "读取文件失败: Is a directory (os error 21)");
  EXPECT_EQ(quillary::save_favorite("n", "l").error(),
            "读取文件失败: Is a directory (os error 21)");
  EXPECT_EQ(quillary::save_all_favorites({}).error(), "写入文件失败: Is a directory (os error 21)");
  EXPECT_TRUE(fs::is_directory(file_));
  EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), {}), 1);
}

TEST_F(FavoritesCommands, AFileInPlaceOfTheFolder) {
  // The Varnelle path is a plain file, so making the folder fails with "Not a directory" for both
  // kinds of save.
  write_text(file_.parent_path(), "x");
  EXPECT_EQ(quillary::save_favorite("n", "l").error(),
            "创建目录失败: Not a directory (os error 20)");
  EXPECT_EQ(quillary::save_all_favorites({}).error(),
            "创建目录失败: Not a directory (os error 20)");
}

// A new account: the config folder is made (private) at the first save, never
// at a load; the home itself is never made.
TEST_F(FavoritesCommands, AMissingConfigFolderIsMadeByTheFirstSave) {
  // Two ways of lacking the config folder: XDG_CONFIG_HOME names a missing path, or it is unset
  // and ~/.config has been removed.
  const fs::path missing = home_.root() / "missing" / "config";
  const struct {
    const char* what;
    std::function<void()> set_up;
    fs::path config;
  } cases[] = {
      {"XDG_CONFIG_HOME missing", [&] { home_.set("XDG_CONFIG_HOME", missing); }, missing},
      {"no ~/.config",
       [&] {
         home_.unset("XDG_CONFIG_HOME");
         fs::remove_all(home_.home() / ".config");
       },
       home_.home() / ".config"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.set_up();
    const fs::path file = c.config / "Varnelle" / "favorite.json";
    // The path is computed without the folder existing.
    EXPECT_EQ(quillary::favorite_file_path().value(), file.string());
    ASSERT_TRUE(quillary::load_favorites().value().empty());
    EXPECT_FALSE(fs::exists(c.config));
    ASSERT_TRUE(quillary::save_favorite("n", "l").ok());
    // The folder the save made is private: its mode is 0700, with no group or others bits.
    EXPECT_EQ((fs::status(c.config).permissions() & fs::perms::all), fs::perms::owner_all);
    EXPECT_EQ(quillary::load_favorites().value(), (Favorites{{"n", "l"}}));
    fs::remove_all(c.config);
    // This load records the file as absent again after the removal, which lets the replace that
    // follows go ahead instead of being refused as changed.
    ASSERT_TRUE(quillary::load_favorites().value().empty());
    ASSERT_TRUE(quillary::save_all_favorites({}).ok());
    EXPECT_EQ(read_text(file), "[]");
  }
}

TEST_F(FavoritesCommands, AHomeThatDoesNotExistIsNeverMade) {
  home_.unset("XDG_CONFIG_HOME");
  // HOME names a missing folder with XDG_CONFIG_HOME unset: every command fails, and the home is
  // not created.
  home_.set("HOME", home_.root() / "gone");
  EXPECT_EQ(quillary::load_favorites().error(), "无法获取AppData目录");
  EXPECT_EQ(quillary::save_favorite("n", "l").error(), "无法获取AppData目录");
  EXPECT_EQ(quillary::save_all_favorites({}).error(), "无法获取AppData目录");
  EXPECT_FALSE(fs::exists(home_.root() / "gone"));
}

// Without HOME the account's home from the password database stands in.
// Only looked at: the test must not write into the real home.
TEST_F(FavoritesCommands, WithoutHomeTheAccountsHomeIsUsed) {
  home_.unset("XDG_CONFIG_HOME");
  home_.unset("HOME");
  // The test reads the account entry so it can compute the expected path; the commands then
  // resolve the same home without HOME.
  const passwd* account = ::getpwuid(::getuid());
  ASSERT_NE(account, nullptr);
  if (!fs::is_directory(account->pw_dir)) GTEST_SKIP() << "the account has no home folder";
  EXPECT_EQ(quillary::favorite_file_path().value(),
            (fs::path(account->pw_dir) / ".config" / "Varnelle" / "favorite.json").string());
}

TEST_F(FavoritesCommands, AConfigHomeThatIsAFile) {
  // XDG_CONFIG_HOME names a plain file. Loading treats it as no favorites, saving fails at making
  // the folder, and the file keeps its content.
  write_text(home_.root() / "config", "x");
  home_.set("XDG_CONFIG_HOME", home_.root() / "config");
  EXPECT_TRUE(quillary::load_favorites().value().empty());
  EXPECT_EQ(quillary::save_favorite("n", "l").error(),
            "创建目录失败: Not a directory (os error 20)");
  EXPECT_EQ(quillary::save_all_favorites({}).error(),
            "创建目录失败: Not a directory (os error 20)");
  EXPECT_EQ(read_text(home_.root() / "config"), "x");
}

TEST_F(FavoritesCommands, AFailedWriteKeepsTheEarlierContent) {
  ASSERT_TRUE(quillary::save_all_favorites({{"kept", "x"}}).ok());
  const std::string earlier = read_text(file_);
  {
    // The 64-byte cap is smaller than the 200-character record. The replace fails, the earlier
    // file survives, and the temporary file is removed.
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
  // The favorites path is a link to target. The save writes through it, and the link itself is not
  // replaced by a regular file.
  fs::create_symlink(target, file_);
  ASSERT_TRUE(quillary::save_favorite("n", "l").ok());
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(read_text(target), "[\n  {\n    \"name\": \"n\",\n    \"latex\": \"l\"\n  }\n]");
}

TEST_F(FavoritesCommands, ADanglingLinkGetsItsTargetCreated) {
  const fs::path target = home_.root() / "synced" / "favorites.json";
  fs::create_directories(target.parent_path());
  fs::create_directories(file_.parent_path());
  // The relative target is resolved from the link's folder and is expected to name target; that
  // file does not exist yet.
  fs::create_symlink("../../../synced/favorites.json", file_);
  // A link to a missing file loads as an empty list, and the save then creates the target.
  ASSERT_TRUE(quillary::load_favorites().value().empty());
  ASSERT_TRUE(quillary::save_favorite("n", "l").ok());
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(read_text(target), "[\n  {\n    \"name\": \"n\",\n    \"latex\": \"l\"\n  }\n]");
}

// A FIFO would wait for a writer for ever, /dev/zero would fill the memory:
// both are refused at once, and the FIFO stays.
TEST_F(FavoritesCommands, WhatIsNotARegularFileIsRefused) {
  fs::create_directories(file_.parent_path());
  // A FIFO at the file's path is refused with EINVAL rather than opened. Opening it would block
  // until a writer appears.
  ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
  EXPECT_EQ(quillary::load_favorites().error(), "读取文件失败: Invalid argument (os error 22)");
  EXPECT_EQ(quillary::save_favorite("n", "l").error(),
            "读取文件失败: Invalid argument (os error 22)");
  EXPECT_EQ(fs::status(file_).type(), fs::file_type::fifo);
  fs::remove(file_);
  // The same refusal applies when the path is a link to a character device.
  fs::create_symlink("/dev/zero", file_);
  EXPECT_EQ(quillary::load_favorites().error(), "读取文件失败: Invalid argument (os error 22)");
  EXPECT_EQ(quillary::save_favorite("n", "l").error(),
            "读取文件失败: Invalid argument (os error 22)");
}

TEST_F(FavoritesCommands, TemporaryFilesOfAKilledWriterAreRemovedByTheNextSave) {
  const fs::path folder = file_.parent_path();
  // The two stale files match "favorite.json.<16 lowercase hex digits>.tmp" and must be deleted by
  // the save.
  write_text(folder / "favorite.json.0123456789abcdef.tmp", "[");
  write_text(folder / "favorite.json.feedfacecafebeef.tmp", "[");
  // The kept names each break that pattern in one way: a non-hex middle, another base name, or
  // uppercase hex.
  const std::string kept[] = {"favorite.json.notours.tmp", "other.json.0123456789abcdef.tmp",
                              "favorite.json.0123456789ABCDEF.tmp"};
  for (const auto& name : kept) write_text(folder / name, "x");
  ASSERT_TRUE(quillary::save_favorite("n", "l").ok());
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  std::set<std::string> expected(std::begin(kept), std::end(kept));
  expected.insert("favorite.json");
  // Only the kept files and the saved favorite.json may remain.
  EXPECT_EQ(names, expected);
}

// Two processes appending at once: each read-modify-write holds the lock.
TEST_F(FavoritesCommands, TwoWritersAtOnceKeepEveryRecord) {
  // Each of the two children appends 200 records, so 400 must be in the file afterwards.
  constexpr int kEach = 200;
  pid_t writers[2];
  for (int w = 0; w < 2; ++w) {
    writers[w] = ::fork();
    // In a child, _exit skips the parent's atexit handlers and the flushing of duplicated stdio
    // buffers that exit would do.
    if (writers[w] == 0) {
      for (int i = 0; i < kEach; ++i) {
        // As the page does, a save refused because the other held the lock
        // for the whole wait (its sync may stall on a busy disk) goes again:
        // nothing was written.
        auto saved = quillary::save_favorite(std::to_string(w), std::to_string(i));
        // The busy error is recognised by the " is busy: " text that the lock-timeout message
        // contains.
        const auto busy = [&] {
          return !saved.ok() && saved.error().find(" is busy: ") != std::string::npos;
        };
        // Up to two retries, so three attempts in all; any other failure is not retried.
        for (int again = 0; again < 2 && busy(); ++again)
          saved = quillary::save_favorite(std::to_string(w), std::to_string(i));
        if (!saved.ok()) {
          // Any failure ends the child with status 1, which the parent reports.
          std::fprintf(stderr, "writer %d, record %d: %s\n", w, i, saved.error().c_str());
          ::_exit(1);
        }
      }
      ::_exit(0);
    }
  }
  for (const pid_t writer : writers) {
    // If waitpid fails, -1 is left in status and does not read as a normal exit, so the check
    // fails.
    int status = -1;
    ::waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto favorites = quillary::load_favorites();
  ASSERT_TRUE(favorites.ok()) << favorites.error();
  ASSERT_EQ(favorites.value().size(), 2u * kEach);
  // next[w] is the latex value the writer's next record must have. Records of the two writers may
  // interleave in any order, but each writer's own records must appear as 0, 1, 2 and so on, with
  // none missing.
  int next[2] = {0, 0};  // each writer's records, in its own order
  for (const auto& favorite : favorites.value()) {
    const int w = std::stoi(favorite.name);
    EXPECT_EQ(favorite.latex, std::to_string(next[w]++));
  }
}

// Runs `body` in a child process and hands back its exit status: what
// another instance does, or what needs another user.
int in_child(const std::function<int()>& body) {
  // The child's return value becomes its exit status; a child that dies by a signal yields -1.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = -1;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Root may write any file, so the refusal is checked as an ordinary user: as
// root the child drops to nobody first.
TEST_F(FavoritesCommands, AReadOnlyFileIsRefusedAndKept) {
  // Used only when running as root: the account ids the child drops to, and an exit code meaning
  // the drop failed, which turns into a skip.
  constexpr uid_t kNobody = 65534;
  constexpr int kNoUser = 77;
  ASSERT_TRUE(quillary::save_all_favorites({{"kept", "x"}}).ok());
  const std::string earlier = read_text(file_);
  // The file is made read-only (0444) before the child tries to write it.
  fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const bool as_root = ::geteuid() == 0;
  if (as_root) {
    // lchown changes a link itself rather than its target. Together with the chown of the root,
    // the sandbox then belongs to nobody, so the child meets only the file's read-only mode.
    for (const auto& entry : fs::recursive_directory_iterator(home_.root())) {
      ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chown(home_.root().c_str(), kNobody, kNobody), 0);
  }
  const int status = in_child([&] {
    // Supplementary groups and the gid must be changed before setuid, since an unprivileged
    // process can no longer change them.
    if (as_root &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      return kNoUser;
    }
    const std::string denied = "写入文件失败: Permission denied (os error 13)";
    const auto all = quillary::save_all_favorites({{"new", "y"}});
    const auto one = quillary::save_favorite("new", "y");
    // Both the replace and the append must fail with EACCES at the write; any other outcome
    // returns 1.
    return !all.ok() && all.error() == denied && !one.ok() && one.error() == denied ? 0 : 1;
  });
  if (status == kNoUser) GTEST_SKIP() << "cannot become an ordinary user";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_text(file_), earlier);
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The file keeps its content and its 0444 mode, and no temporary file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(file_.parent_path()), {}), 1);  // no leftovers
}

TEST_F(FavoritesCommands, ABusyLockSaysWhichFileIsBusy) {
  ASSERT_TRUE(quillary::save_all_favorites({{"kept", "x"}}).ok());
  const std::string earlier = read_text(file_);
  // The lock is taken with flock on the folder, which is what the saves contend for, so both
  // commands must wait and then give up.
  const int holder = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  // The message names the favorites file and the 1000 ms the save waited for the lock.
  const std::string busy =
      "写入文件失败: " + file_.string() + " is busy: another program kept it locked for 1000 ms";
  EXPECT_EQ(quillary::save_favorite("n", "l").error(), busy);
  EXPECT_EQ(quillary::save_all_favorites({}).error(), busy);
  ::close(holder);
  EXPECT_EQ(read_text(file_), earlier);
  // Closing the descriptor released the lock, so the next save succeeds.
  EXPECT_TRUE(quillary::save_favorite("n", "l").ok());
}

// A replace of the whole list after someone else changed the file would
// drop that change: it is refused until the file has been read again.
TEST_F(FavoritesCommands, AReplaceIsRefusedWhenTheFileChangedSinceItWasRead) {
  // A refused replace names the file and leaves it untouched.
  const std::string refused = "写入文件失败: " + file_.string() + " changed since it was last read";
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"another instance added",
       [] {
         // A forked child stands in for another instance; its exit status says whether its append
         // succeeded.
         ASSERT_EQ(in_child([] { return quillary::save_favorite("b", "2").ok() ? 0 : 1; }), 0);
       }},
      {"edited by hand", [&] { write_text(file_, R"([{"name":"a","latex":"1"}, ["c", "3"]])"); }},
      {"damaged", [&] { write_text(file_, R"([{"name": "x")"); }},
      {"removed", [&] { fs::remove(file_); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    // Each round starts from a file this process both wrote and then read, so the check depends
    // only on the change below.
    ASSERT_TRUE(quillary::save_all_favorites({{"a", "1"}}).ok());
    ASSERT_TRUE(quillary::load_favorites().ok());
    c.change();
    // "(none)" marks an absent file, so the removed case can also be compared after the refusal.
    const std::string changed = fs::exists(file_) ? read_text(file_) : "(none)";
    EXPECT_EQ(quillary::save_all_favorites({}).error(), refused);
    EXPECT_EQ(fs::exists(file_) ? read_text(file_) : "(none)", changed);
    // The result is ignored on purpose: in the damaged case the load fails, and still the next
    // replace is accepted.
    quillary::load_favorites();  // read again, whatever it finds
    ASSERT_TRUE(quillary::save_all_favorites({}).ok());
    EXPECT_EQ(read_text(file_), "[]");
  }
}

// A save_favorite of this process keeps the file known, so a replace right after it is allowed.
// Once a child has added a record, later appends by this process do not make the file known again.
TEST_F(FavoritesCommands, OwnAdditionsKeepTheFileKnownAndOthersDoNot) {
  ASSERT_TRUE(quillary::load_favorites().ok());
  ASSERT_TRUE(quillary::save_favorite("mine", "1").ok());
  EXPECT_TRUE(quillary::save_all_favorites({}).ok());
  ASSERT_EQ(in_child([] { return quillary::save_favorite("theirs", "2").ok() ? 0 : 1; }), 0);
  ASSERT_TRUE(quillary::save_favorite("mine", "3").ok());  // appends to theirs
  // Refused because the child's record was never loaded, even though this process wrote the file
  // after it.
  EXPECT_FALSE(quillary::save_all_favorites({}).ok());
  // Loading shows the child's record followed by this process's own append.
  EXPECT_EQ(quillary::load_favorites().value(), (Favorites{{"theirs", "2"}, {"mine", "3"}}));
}

}  // namespace

/*
 * Checks start, which runs start-up through the replaceable steps in StartupSteps and returns 0 or
 * 101. The context is built by a step run on its own thread, then a run step receives a shell
 * builder and the context, and a write step takes error text. The StartupTest fixture replaces
 * these steps, so no shell really runs: run records the builder and returns run_result_, and the
 * error text collects in stderr_. The tests check the builder's opener, handler and setup, the
 * context thread's name and stack size, and the report and the 101 for each way start-up fails.
 */
#include <pthread.h>

#include <limits>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lib/startup.h"

namespace quillary {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

shell::Context test_context() {
  AppContext app{};
  app.grant_json = R"({"windows":["main"],"local":true,"permissions":["default"]})";
  // value() assumes make_context accepts this grant, which allows the main window, local use and
  // the default permissions.
  return shell::make_context(app).value();
}

// An app with no windows, whose post_close returns "none", so the handler and setup can be called
// without a real window.
struct NoWindows : AppHandle {
  bool has_window(std::string_view) const override { return false; }
  std::optional<std::string> post_close(std::string_view) override { return "none"; }
};

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    steps_.build_context = [] { return Result<shell::Context>(test_context()); };
    // Keeps the builder, so the tests can inspect its handler, setup and link opener after start
    // returns.
    steps_.run = [this](shell::Builder builder, shell::Context) {
      ran_ = true;
      builder_ = std::move(builder);
      return run_result_;
    };
    steps_.write_stderr = [this](std::string_view text) { stderr_ += text; };
  }

  StartupSteps steps_;
  bool ran_ = false;
  std::optional<shell::Builder> builder_;
  Status run_result_ = success();
  std::string stderr_;
};

TEST_F(StartupTest, RunsTheShellWithTheOpenerAndTheDispatcher) {
  EXPECT_EQ(start(steps_), 0);
  EXPECT_TRUE(ran_);
  EXPECT_EQ(stderr_, "");
  ASSERT_TRUE(builder_->link_opener);
  EXPECT_TRUE(builder_->link_opener->open_links_on_click);
  NoWindows app;
  // The handler returns false for a name dispatch does not take and true for a known command.
  EXPECT_FALSE(builder_->handler("no_such", nlohmann::json::object(), app));
  EXPECT_TRUE(builder_->handler("get_startup_latex", nlohmann::json::object(), app));
  EXPECT_TRUE(builder_->setup(app).ok());
}

TEST_F(StartupTest, BuildsTheContextOnANamedThreadWith8MiBStack) {
  std::string name;
  std::size_t stack = 0;
  pthread_t thread{};
  steps_.build_context = [&] {
    char buffer[16] = {};
    // A buffer of 16 bytes fits the longest thread name pthread allows on Linux, including its
    // NUL.
    pthread_getname_np(pthread_self(), buffer, sizeof buffer);
    name = buffer;
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &stack);
    pthread_attr_destroy(&attributes);
    thread = pthread_self();
    return Result<shell::Context>(test_context());
  };
  EXPECT_EQ(start(steps_), 0);
  EXPECT_EQ(name, "build-context");
  // 8 MiB is 8 × 1024 × 1024, or 8,388,608 bytes.
  EXPECT_EQ(stack, 8u * 1024 * 1024);
  // The context must be built off the thread that called start.
  EXPECT_FALSE(pthread_equal(thread, pthread_self()));
}

TEST_F(StartupTest, ThreadThatCannotStartEndsWith101) {
  // With thread creation failing, neither the context step nor run ever executes, and the system
  // error text is passed into the report.
  steps_.start_thread = [](const char*, std::size_t, const std::function<void()>&) {
    return Status(Error{"Resource temporarily unavailable (os error 11)"});
  };
  EXPECT_EQ(start(steps_), 101);
  EXPECT_FALSE(ran_);
  EXPECT_THAT(stderr_, HasSubstr("unable to create thread with 8MiB stack: "
                                 "Resource temporarily unavailable (os error 11)\n"));
  EXPECT_THAT(stderr_, HasSubstr("thread 'lib_tests' at src/lib/startup.cpp:"));
}

TEST_F(StartupTest, ContextFailureReportsOnItsThreadThenTheFixedLine) {
  // A returned error and a thrown exception with the same text must give the same report.
  const std::function<Result<shell::Context>()> failures[] = {
      [] { return Result<shell::Context>(Error{"access grant: not a JSON object"}); },
      []() -> Result<shell::Context> {
        throw std::runtime_error("access grant: not a JSON object");
      },
  };
  for (const auto& failure : failures) {
    // The text is cleared for each case, so the checks see only that failure's report.
    stderr_.clear();
    steps_.build_context = failure;
    EXPECT_EQ(start(steps_), 101);
    EXPECT_FALSE(ran_);
    EXPECT_THAT(stderr_, StartsWith("fatal error in thread 'build-context' at "
                                    "src/lib/startup.cpp:"));
    EXPECT_THAT(stderr_, HasSubstr(": access grant: not a JSON object\n"
                                   "the generated application context failed "
                                   "during its creation\n"));
  }
}

TEST_F(StartupTest, RunFailureEndsWith101AndTheShellsError) {
  run_result_ = Error{"cannot open display (DISPLAY is not set)"};
  EXPECT_EQ(start(steps_), 101);
  EXPECT_THAT(stderr_, HasSubstr(": failed to run application: cannot open "
                                 "display (DISPLAY is not set)\n"));
}

// Whatever is thrown, start-up ends with 101 and says so.
TEST_F(StartupTest, AThrowOfAnyKindEndsWith101) {
  // An int is not a std::exception, so the report uses a fixed text in place of a message.
  steps_.build_context = []() -> Result<shell::Context> { throw 42; };
  EXPECT_EQ(start(steps_), 101);
  EXPECT_THAT(stderr_, HasSubstr(": a value that is not an exception was thrown\n"
                                 "the generated application context failed during its creation\n"));
  stderr_.clear();
  steps_.build_context = [] { return Result<shell::Context>(test_context()); };
  // A std::runtime_error reports its own message, while a thrown string literal is treated as a
  // value that is not an exception.
  const std::function<Status(shell::Builder, shell::Context)> runs[] = {
      [](shell::Builder, shell::Context) -> Status { throw std::runtime_error("no engine"); },
      [](shell::Builder, shell::Context) -> Status { throw "text"; },
  };
  for (const auto& run : runs) {
    steps_.run = run;
    EXPECT_EQ(start(steps_), 101);
  }
  EXPECT_THAT(stderr_, HasSubstr(": failed to run application: no engine\n"));
  EXPECT_THAT(
      stderr_,
      HasSubstr(": failed to run application: a value that is not an exception was thrown\n"));
}

TEST(RunOnThread, ReportsTheSystemErrorWhenTheThreadCannotStart) {
  bool ran = false;
  // A stack of half the largest size_t cannot be allocated, so the thread fails to start, and the
  // system's error number is reported with " (os error ".
  Status started =
      run_on_thread("too-big", std::numeric_limits<std::size_t>::max() / 2, [&] { ran = true; });
  ASSERT_FALSE(started.ok());
  EXPECT_THAT(started.error(), HasSubstr(" (os error "));
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace quillary

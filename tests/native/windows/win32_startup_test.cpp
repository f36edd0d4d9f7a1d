#include <gtest/gtest.h>

#include <regex>

#include "program_run.h"

namespace {

// The GUI program started with redirected handles, as a caller starts it:
// it builds its context on its own thread and stops where the web-view shell
// would take over, with its report on standard error.
TEST(Startup, RunsUpToTheMissingShellAndEndsWith101) {
  const auto program = program_beside(L"quillary.exe");
  const auto run = run_program(program, L"quillary.exe latex x path C:\\out");
  EXPECT_EQ(run.status, 101u);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(std::regex_match(
      run.err, std::regex("fatal error in thread '[^']*' at src/lib/startup\\.cpp:[0-9]+: "
                          "failed to run application: this build has no web-view shell\n")))
      << run.err;
}

}  // namespace

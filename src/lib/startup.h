#pragma once

#include <cstddef>
#include <functional>
#include <source_location>
#include <string_view>

#include "common/result.h"
#include "platform/thread.h"
#include "shell/builder.h"

namespace quillary {

inline constexpr std::size_t kContextStackSize = 8 * 1024 * 1024;
// Linux keeps 15 characters of a thread's name.
inline constexpr const char* kContextThreadName = "build-context";
inline constexpr std::string_view kContextFailedLine =
    "the generated application context failed during its creation";

// The pieces start() drives; tests replace them to reach each failure.
struct StartupSteps {
  std::function<Result<shell::Context>()> build_context;
  std::function<Status(shell::Builder, shell::Context)> run;
  std::function<Status(const char*, std::size_t, const std::function<void()>&)> start_thread =
      run_on_thread;
  std::function<void(std::string_view)> write_stderr;
};

// The generated context, the real shell, the real standard error.
StartupSteps program_steps();

// The whole of main: configures the shell, builds the context on its own
// thread, runs. 0 after the last window closed, 101 when start-up failed.
int start(const StartupSteps& steps);

// An unrecovered failure's report: the text, the thread and the place.
std::string fatal_report(std::string_view text,
                         std::source_location where = std::source_location::current());

}  // namespace quillary

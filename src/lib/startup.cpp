/*
 * Runs the program: it sets up the shell builder, builds the application context on a separate
 * thread with a large stack, and then runs the shell. The steps come from StartupSteps, so each
 * one can be replaced. Every failure is written to standard error as a fatal report, and start
 * returns 101. Exceptions are caught on both the context thread and the main thread.
 */
#include "lib/startup.h"

#include <exception>
#include <optional>
#include <string>

#include "common/app_context.h"
#include "lib/dispatcher.h"
#include "platform/platform.h"

namespace quillary {
namespace {

// What a throw of something other than an exception object is reported as.
constexpr std::string_view kUnknownFailure = "a value that is not an exception was thrown";

}  // namespace

// The default source location names the caller's file and line, not this function's.
std::string fatal_report(std::string_view text, std::source_location where) {
  return "fatal error in thread '" + current_thread_name() + "' at " + where.file_name() + ":" +
         std::to_string(where.line()) + ": " + std::string(text) + "\n";
}

StartupSteps program_steps() {
  StartupSteps steps;
  steps.build_context = [] { return shell::make_context(generated_app_context()); };
  steps.run = shell::run;
  steps.write_stderr = platform::write_stderr;
  return steps;
}

int start(const StartupSteps& steps) {
  // 101 is returned for every start-up failure.
  constexpr int kFailed = 101;
  shell::Builder builder;
  builder.plugin(shell::LinkOpener{.open_links_on_click = true})
      .invoke_handler(dispatch)
      .setup_step([](AppHandle&) { return success(); });

  std::optional<shell::Context> context;
  // The body fills context by reference, and context is read right after this call, so
  // start_thread must return only after the body has run.
  Status started = steps.start_thread(kContextThreadName, kContextStackSize, [&] {
    // Nothing may escape the thread: its failure is reported here.
    try {
      auto built = steps.build_context();
      // A failed build leaves context empty, which is checked below.
      if (built)
        context.emplace(std::move(built.value()));
      else
        steps.write_stderr(fatal_report(built.error()));
    } catch (const std::exception& e) {
      steps.write_stderr(fatal_report(e.what()));
    } catch (...) {
      steps.write_stderr(fatal_report(kUnknownFailure));
    }
  });
  if (!started) {
    steps.write_stderr(fatal_report("unable to create thread with 8MiB stack: " + started.error()));
    return kFailed;
  }
  // Context is empty after any failure in the thread; that failure has already been reported, and
  // this line follows it.
  if (!context) {
    steps.write_stderr(std::string(kContextFailedLine) + "\n");
    return kFailed;
  }
  Status ran = success();
  try {
    // The builder and the context are moved in, so neither is used afterwards.
    ran = steps.run(std::move(builder), std::move(*context));
  } catch (const std::exception& e) {
    // An exception from run is turned into an ordinary failure and reported below.
    ran = Error{e.what()};
  } catch (...) {
    ran = Error{std::string(kUnknownFailure)};
  }
  if (!ran) {
    steps.write_stderr(fatal_report("failed to run application: " + ran.error()));
    return kFailed;
  }
  return 0;
}

}  // namespace quillary

#include "lib/startup.h"

#include <pthread.h>

#include <exception>
#include <optional>
#include <string>

#include "common/io_error.h"
#include "lib/app_context.h"
#include "lib/dispatcher.h"
#include "platform/platform.h"

namespace quillary {
namespace {

struct ThreadStart {
  const char* name;
  const std::function<void()>* body;
};

void* thread_main(void* data) {
  const auto& start = *static_cast<ThreadStart*>(data);
  pthread_setname_np(pthread_self(), start.name);
  (*start.body)();
  return nullptr;
}

std::string current_thread_name() {
  char name[16] = {};
  if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return "?";
  return name;
}

}  // namespace

Status run_on_thread(const char* name, std::size_t stack_size,
                     const std::function<void()>& body) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  int rc = pthread_attr_setstacksize(&attributes, stack_size);
  ThreadStart start{name, &body};
  pthread_t thread{};
  if (rc == 0) rc = pthread_create(&thread, &attributes, thread_main, &start);
  pthread_attr_destroy(&attributes);
  if (rc != 0) return Error{io_error_text(rc)};
  pthread_join(thread, nullptr);
  return success();
}

std::string fatal_report(std::string_view text, std::source_location where) {
  return "fatal error in thread '" + current_thread_name() + "' at " +
         where.file_name() + ":" + std::to_string(where.line()) + ": " +
         std::string(text) + "\n";
}

StartupSteps program_steps() {
  StartupSteps steps;
  steps.build_context = [] {
    return shell::make_context(generated_app_context());
  };
  steps.run = shell::run;
  steps.write_stderr = platform::write_stderr;
  return steps;
}

int start(const StartupSteps& steps) {
  constexpr int kFailed = 101;
  shell::Builder builder;
  builder.plugin(shell::LinkOpener{.open_links_on_click = true})
      .invoke_handler(dispatch)
      .setup_step([](AppHandle&) { return success(); });

  std::optional<shell::Context> context;
  Status started = steps.start_thread(kContextThreadName, kContextStackSize, [&] {
    // Nothing may escape the thread: its failure is reported here.
    try {
      auto built = steps.build_context();
      if (built)
        context.emplace(std::move(built.value()));
      else
        steps.write_stderr(fatal_report(built.error()));
    } catch (const std::exception& e) {
      steps.write_stderr(fatal_report(e.what()));
    }
  });
  if (!started) {
    steps.write_stderr(fatal_report(
        "unable to create thread with 8MiB stack: " + started.error()));
    return kFailed;
  }
  if (!context) {
    steps.write_stderr(std::string(kContextFailedLine) + "\n");
    return kFailed;
  }
  Status ran = steps.run(std::move(builder), std::move(*context));
  if (!ran) {
    steps.write_stderr(
        fatal_report("failed to run application: " + ran.error()));
    return kFailed;
  }
  return 0;
}

}  // namespace quillary

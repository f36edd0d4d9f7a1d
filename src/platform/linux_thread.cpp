/*
 * Runs a callable on a new pthread that has a chosen name and stack size, and blocks until that
 * thread ends. The body and the name reach the thread through a ThreadStart that lives on the
 * caller's frame.
 */
#include <pthread.h>

#include "platform/io_error.h"
#include "platform/thread.h"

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

}  // namespace

Status run_on_thread(const char* name, std::size_t stack_size, const std::function<void()>& body) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  int rc = pthread_attr_setstacksize(&attributes, stack_size);
  ThreadStart start{name, &body};
  pthread_t thread{};
  if (rc == 0) rc = pthread_create(&thread, &attributes, thread_main, &start);
  pthread_attr_destroy(&attributes);
  if (rc != 0) return Error{io_error_text(rc)};
  // The join keeps `start` and `body` alive for as long as the thread may read them.
  pthread_join(thread, nullptr);
  return success();
}

std::string current_thread_name() {
  char name[16] = {};
  if (pthread_getname_np(pthread_self(), name, sizeof name) != 0) return "?";
  return name;
}

}  // namespace quillary

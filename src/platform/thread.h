#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "common/result.h"

namespace quillary {

// Runs `body` on a new thread with that name and stack size and waits for
// it to end; the system's error when the thread cannot be started.
Status run_on_thread(const char* name, std::size_t stack_size, const std::function<void()>& body);

// The calling thread's name as the system keeps it; "?" when it has none.
std::string current_thread_name();

}  // namespace quillary

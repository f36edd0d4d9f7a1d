/*
 * Runs a function on a new thread with a given stack reservation and a thread name, and blocks
 * until that thread ends. The thread's start data lives on the caller's stack, which works only
 * because run_on_thread waits for the thread. Naming and reading names look up kernel32 functions
 * at run time and do without them when they are absent.
 */
#include <windows.h>

#include "platform/io_error.h"
#include "platform/thread.h"
#include "platform/win32_text.h"

namespace quillary {
namespace {

struct ThreadStart {
  const char* name;
  const std::function<void()>* body;
};

// Thread names came with Windows 10; older systems go without.
template <class Function>
Function* kernel_function(const char* name) {
  // GetProcAddress yields null for a missing export, so every caller checks the pointer before
  // calling it.
  return reinterpret_cast<Function*>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

DWORD WINAPI thread_main(LPVOID data) {
  const auto& start = *static_cast<ThreadStart*>(data);
  if (auto* set_name = kernel_function<HRESULT WINAPI(HANDLE, PCWSTR)>("SetThreadDescription")) {
    set_name(GetCurrentThread(), win32::widen(start.name).c_str());
  }
  (*start.body)();
  return 0;
}

}  // namespace

Status run_on_thread(const char* name, std::size_t stack_size, const std::function<void()>& body) {
  // Points into this frame; valid for the thread's whole life because of the wait below.
  ThreadStart start{name, &body};
  const HANDLE thread = CreateThread(nullptr, stack_size, thread_main, &start,
                                     STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (thread == nullptr) return Error{io_error_text(static_cast<int>(GetLastError()))};
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return success();
}

std::string current_thread_name() {
  auto* get_name = kernel_function<HRESULT WINAPI(HANDLE, PWSTR*)>("GetThreadDescription");
  PWSTR name = nullptr;
  std::string text;
  if (get_name != nullptr && SUCCEEDED(get_name(GetCurrentThread(), &name)) && name != nullptr) {
    text = win32::narrow(name);
  }
  // Frees the text that GetThreadDescription allocated; LocalFree ignores a null pointer.
  LocalFree(name);
  return text.empty() ? "?" : text;
}

}  // namespace quillary

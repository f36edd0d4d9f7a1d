#pragma once

#include <windows.h>

#include <string>

// Sends a standard handle (STD_OUTPUT_HANDLE or STD_ERROR_HANDLE) into a
// pipe until text() is called, which puts the handle back and returns what
// was written.
class CapturedHandle {
 public:
  explicit CapturedHandle(DWORD which) : which_(which), saved_(GetStdHandle(which)) {
    CreatePipe(&read_, &write_, nullptr, 1 << 20);
    SetStdHandle(which_, write_);
  }
  ~CapturedHandle() {
    restore();
    CloseHandle(read_);
  }
  CapturedHandle(const CapturedHandle&) = delete;
  CapturedHandle& operator=(const CapturedHandle&) = delete;

  std::string text() {
    restore();
    std::string content;
    char buffer[4096];
    for (DWORD got; ReadFile(read_, buffer, sizeof buffer, &got, nullptr) && got > 0;) {
      content.append(buffer, got);
    }
    return content;
  }

 private:
  void restore() {
    if (write_ == nullptr) return;
    SetStdHandle(which_, saved_);
    CloseHandle(write_);
    write_ = nullptr;
  }

  DWORD which_;
  HANDLE saved_;
  HANDLE read_ = nullptr, write_ = nullptr;
};

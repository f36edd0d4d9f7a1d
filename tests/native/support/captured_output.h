#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <string>

// Sends a file descriptor (1 or 2) into a pipe until text() is called, which
// puts the descriptor back and returns what was written. A pipe, not a file:
// a test's file size limit must not cut what is captured.
class CapturedOutput {
 public:
  explicit CapturedOutput(int fd) : fd_(fd), saved_(::dup(fd)) {
    if (::pipe2(pipe_, O_CLOEXEC) != 0) return;
    ::fcntl(pipe_[1], F_SETPIPE_SZ, 1 << 20);
    ::fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
    ::dup2(pipe_[1], fd_);
  }
  ~CapturedOutput() {
    restore();
    ::close(pipe_[0]);
  }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  std::string text() {
    restore();
    std::string content;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe_[0], buffer, sizeof buffer)) > 0;) {
      content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    ::dup2(saved_, fd_);
    ::close(saved_);
    ::close(pipe_[1]);
    saved_ = -1;
  }

  int fd_, saved_;
  int pipe_[2] = {-1, -1};
};

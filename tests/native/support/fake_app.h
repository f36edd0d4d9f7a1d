#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/command_types.h"

// Stands in for the shell: whether window `main` exists, what posting its
// close answers, and which closes were asked for.
class FakeApp : public quillary::AppHandle {
 public:
  bool has_main = true;
  std::optional<std::string> post_error;
  std::vector<std::string> closes;

  bool has_window(std::string_view label) const override { return has_main && label == "main"; }
  std::optional<std::string> post_close(std::string_view label) override {
    if (!post_error) closes.emplace_back(label);
    return post_error;
  }
};

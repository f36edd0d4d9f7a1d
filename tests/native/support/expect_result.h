#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/result.h"

// A table row expects either a value (empty `message`) or that message.
template <class T, class Expected>
void expect_result(const quillary::Result<T>& result, const Expected& value,
                   const std::string& message) {
  if (message.empty()) {
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result.value(), value);
  } else {
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error(), message);
  }
}

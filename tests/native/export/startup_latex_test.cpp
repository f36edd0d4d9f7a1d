/*
 * Checks get_startup_latex, which picks the formula from the program arguments.
 */
#include "export/startup_latex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the exact lowercase word "latex" counts, and its first occurrence wins. The next argument
// is returned unchanged, even when it is "latex" or "path" or has spaces. A "latex" with nothing
// after it gives "".
TEST(StartupLatex, TakesTheArgumentAfterTheFirstLatexWord) {
  const struct {
    std::vector<std::string> arguments;
    std::string formula;
  } cases[] = {
      {{}, ""},
      {{"latex"}, ""},
      {{"latex", ""}, ""},
      {{"latex", "  x^2 + 1 "}, "  x^2 + 1 "},
      {{"path", "/tmp", "latex", "a"}, "a"},
      {{"latex", "first", "latex", "second"}, "first"},
      {{"latex", "latex"}, "latex"},
      {{"latex", "path", "path", "/out"}, "path"},
      {{"LATEX", "a"}, ""},
      {{"--latex", "a"}, ""},
      {{"latex=a"}, ""},
      {{"a", "latex"}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quillary::get_startup_latex(c.arguments), c.formula)
        << testing::PrintToString(c.arguments);
  }
}

}  // namespace

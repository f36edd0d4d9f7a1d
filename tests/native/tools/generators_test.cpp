/*
 * Runs the two build-time generators, the context generator and the asset embedder, as separate
 * programs on a scratch copy of the project's config/, icons/ and dist/ folders, and checks their
 * exit status. The fixture builds that copy in SetUp, keeps app.json as a parsed JSON value that
 * each case changes in one place, and writes it back out just before every gen_context() run. A
 * zero status means the input was accepted; the refusal cases expect any nonzero status.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "dist_files.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A scratch copy of config/ and icons/ that each case spoils in one place.
class GeneratorTest : public testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the running test so that cases do not share a scratch tree.
    root_ = fs::path(testing::TempDir()) /
            ("generators-" +
             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clearing first removes anything a previous, interrupted run left under the same name.
    fs::remove_all(root_);
    fs::create_directories(root_ / "config");
    fs::create_directories(root_ / "dist");
    fs::copy(fs::path(QUILLARY_SOURCE_DIR) / "icons", root_ / "icons");
    app_ =
        json::parse(quillary::tools::read_file(fs::path(QUILLARY_SOURCE_DIR) / "config/app.json"));
    // A permissions file with an empty list and a one-line index page are enough input for both
    // generators to succeed.
    write("config/permissions.json", R"({"permissions": []})");
    write("dist/index.html", "<!doctype html>");
  }
  void TearDown() override { fs::remove_all(root_); }

  void write(const std::string& relative, const std::string& text) {
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }

  int gen_context() {
    // app_ is written out on every call, so changes made to it after SetUp reach the generator.
    write("config/app.json", app_.dump());
    return run({QUILLARY_GEN_CONTEXT, (root_ / "config/app.json").string(),
                (root_ / "config/permissions.json").string(),
                (root_ / "icons/128x128.png").string(), (root_ / "dist").string(),
                (root_ / "context.cpp").string()});
  }

  int embed_assets() {
    return run({QUILLARY_EMBED_ASSETS, (root_ / "dist").string(), (root_ / "table.cpp").string(),
                "table"});
  }

  static int run(std::initializer_list<std::string> words) {
    std::string command;
    // Each word is put in single quotes so that paths with spaces stay one argument; the
    // generator's error output is discarded and std::system returns its status.
    for (const std::string& w : words) command += "'" + w + "' ";
    return std::system((command + "2>/dev/null").c_str());
  }

  fs::path root_;
  json app_;
};

TEST_F(GeneratorTest, AcceptTheProjectsOwnConfiguration) {
  EXPECT_EQ(gen_context(), 0);
  EXPECT_EQ(embed_assets(), 0);
}

// Each spoilt value stops the build instead of reaching the program.
TEST_F(GeneratorTest, ContextRefusesBadConfiguration) {
  const std::pair<const char*, json> spoilt[] = {
      {"/version", "0.1"},
      {"/version", "v0.1.1"},
      {"/identifier", "quillary"},
      {"/identifier", "com.brenholt.other"},
      {"/windows/0/width", 920.5},
      {"/windows/0/height", 0},
      {"/windows/0/decorations", "false"},
      {"/windows/0/fullscreen", false},  // a setting nothing reads
      {"/windows", json::array()},
      {"/package/authors", nullptr},
      {"/icons/0", "icons/missing.png"},
  };
  const json original = app_;
  for (const auto& [pointer, value] : spoilt) {
    // Resetting from the original copy means every run carries exactly one spoilt value, so a
    // failure is due to that value alone.
    app_ = original;
    // Assigning through a JSON pointer replaces an existing member or adds a missing one, as for
    // fullscreen, which app.json does not contain.
    app_[json::json_pointer(pointer)] = value;
    EXPECT_NE(gen_context(), 0) << pointer << " = " << value.dump();
  }
}

TEST_F(GeneratorTest, ContextRefusesAGrantThatIsNotJson) {
  write("config/permissions.json", R"({"permissions": [)");
  EXPECT_NE(gen_context(), 0);
}

TEST_F(GeneratorTest, ContextRefusesAnIconOfAnotherSize) {
  // Putting the 32 × 32 icon at the 128 × 128 path leaves a valid PNG of the wrong size.
  fs::copy_file(root_ / "icons/32x32.png", root_ / "icons/128x128.png",
                fs::copy_options::overwrite_existing);
  EXPECT_NE(gen_context(), 0);
}

TEST_F(GeneratorTest, TableRefusesAPageWithoutEntryDocument) {
  fs::remove(root_ / "dist/index.html");
  write("dist/other.html", "<!doctype html>");
  EXPECT_NE(embed_assets(), 0);
}

}  // namespace

// One message of the page through the channel's parser and router, with the
// shipped access grant and the real command table behind it: every message
// gets exactly one reply, {"ok": ...} or {"err": ...}, as JSON text. The
// first byte picks the caller (window and origin); no folder exists, so no
// command body reaches a file, and the shell's own commands are recorded,
// not carried out.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "lib/dispatcher.h"
#include "shell/router.h"

namespace {

using nlohmann::json;

class FuzzApp : public quillary::AppHandle {
 public:
  bool has_window(std::string_view) const override { return true; }
  std::optional<std::string> post_close(std::string_view) override { return std::nullopt; }
};

class FuzzShell : public quillary::shell::ShellOps {
 public:
  quillary::Result<json> execute(const quillary::shell::ShellCommand&) override { return json(); }
};

const quillary::shell::Grant& grant() {
  static const quillary::shell::Grant shipped = [] {
    std::ifstream file(QUILLARY_PERMISSIONS_FILE);
    std::stringstream text;
    text << file.rdbuf();
    auto parsed = quillary::shell::Grant::parse(text.str());
    if (!parsed) std::abort();
    return std::move(parsed.value());
  }();
  return shipped;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("HOME", "/nonexistent/quillary-fuzz", 1);
  ::unsetenv("XDG_CONFIG_HOME");
  const int null = ::open("/dev/null", O_WRONLY);  // write_log's echo
  ::dup2(null, STDOUT_FILENO);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const quillary::shell::Caller caller{(data[0] & 1) ? "main" : "other", (data[0] & 2) != 0};
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  FuzzApp app;
  FuzzShell shell;
  const quillary::CommandHandler handler = quillary::dispatch;
  const std::string reply =
      quillary::shell::answer_message(text, caller, {grant(), shell, handler, app});
  const json parsed = json::parse(reply, nullptr, false);
  if (!parsed.is_object() || parsed.size() != 1 || !(parsed.contains("ok") || parsed.contains("err")))
    std::abort();
  return 0;
}

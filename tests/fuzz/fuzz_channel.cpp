// One message of the page through the channel's parser and router, with the
// shipped access grant and the real command table behind it: every message
// gets exactly one reply, {"ok": ...} or {"err": ...}, as JSON text. The
// first byte picks the caller (window and origin); no folder exists, so no
// command body reaches a file, and the shell's own commands are not
// carried out.
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "fuzz_app.h"
#include "lib/dispatcher.h"
#include "shell/router.h"

namespace {

using nlohmann::json;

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
  quillary::fuzz::without_folders();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const quillary::shell::Caller caller{(data[0] & 1) ? "main" : "other", (data[0] & 2) != 0};
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  quillary::fuzz::FuzzApp app;
  FuzzShell shell;
  const quillary::CommandHandler handler = quillary::dispatch;
  const std::string reply =
      quillary::shell::answer_message(text, caller, {grant(), shell, handler, app});
  const json parsed = json::parse(reply, nullptr, false);
  if (!parsed.is_object() || parsed.size() != 1 ||
      !(parsed.contains("ok") || parsed.contains("err")))
    std::abort();
  return 0;
}

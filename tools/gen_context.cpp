// Writes the application context from config/ and the built page:
//
//   gen_context APP.json PERMISSIONS.json ICON.png DIST OUTPUT.cpp
//
// Everything is checked here, so a bad value stops the build rather than
// the program.

#include <png.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cpp_literal.h"
#include "dist_files.h"
#include "script_digest.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using quillary::tools::write_string_literal;

constexpr int kIconSize = 128;

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what); }

// Keys outside `allowed` are typos or settings nothing reads: both refused.
void only_keys(const json& object, const std::string& where, std::set<std::string> allowed) {
  if (!object.is_object()) fail(where + " is not an object");
  for (const auto& [key, value] : object.items()) {
    if (!allowed.contains(key)) fail(where + " has an unknown key \"" + key + "\"");
  }
  for (const std::string& key : allowed) {
    if (!object.contains(key)) fail(where + " lacks \"" + key + "\"");
  }
}

std::string text(const json& object, const std::string& key) {
  return object.at(key).get<std::string>();
}

std::string literal(std::string_view bytes) {
  std::ostringstream out;
  write_string_literal(out, bytes);
  return out.str();
}

void check_version(const std::string& version) {
  static const std::regex semver(
      R"((0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*)(-[0-9A-Za-z.-]+)?(\+[0-9A-Za-z.-]+)?)");
  if (!std::regex_match(version, semver))
    fail("version \"" + version + "\" is no semantic version");
}

// Reverse-domain: top-level label, maker, product.
void check_identifier(const std::string& identifier, const std::string& product) {
  static const std::regex reverse_domain(R"([a-z][a-z0-9-]*\.[a-z][a-z0-9-]*\.[a-z][a-z0-9-]*)");
  if (!std::regex_match(identifier, reverse_domain) || !identifier.ends_with("." + product)) {
    fail("identifier \"" + identifier + "\" is not top-level.maker." + product);
  }
}

std::string window_entry(const json& w) {
  only_keys(w, "window",
            {"label", "url", "title", "width", "height", "center", "decorations", "resizable",
             "maximizable", "minimizable", "closable", "shadow", "visible", "focus", "focusable",
             "dragDropEnabled", "zoomHotkeysEnabled"});
  std::ostringstream out;
  out << "    {.label = " << literal(text(w, "label")) << ",\n"
      << "     .url = " << literal(text(w, "url")) << ",\n"
      << "     .title = " << literal(text(w, "title")) << ",\n";
  for (const char* key : {"width", "height"}) {
    const json& value = w.at(key);
    if (!value.is_number_integer() || value.get<int>() <= 0) {
      fail(std::string("window ") + key + " must be a positive whole number");
    }
    out << "     ." << key << " = " << value.get<int>() << ",\n";
  }
  const std::pair<const char*, const char*> flags[] = {
      {"center", "center"},
      {"decorations", "decorations"},
      {"resizable", "resizable"},
      {"maximizable", "maximizable"},
      {"minimizable", "minimizable"},
      {"closable", "closable"},
      {"shadow", "shadow"},
      {"visible", "visible"},
      {"focus", "focus"},
      {"focusable", "focusable"},
      {"dragDropEnabled", "drag_drop_enabled"},
      {"zoomHotkeysEnabled", "zoom_hotkeys_enabled"},
  };
  for (const auto& [key, field] : flags) {
    out << "     ." << field << " = " << (w.at(key).get<bool>() ? "true" : "false") << ",\n";
  }
  out << "    },\n";
  return out.str();
}

// 8-bit RGBA, row by row from the top, as the window icon wants it.
std::string icon_rgba(const fs::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) {
    fail(file.string() + ": " + image.message);
  }
  image.format = PNG_FORMAT_RGBA;
  std::string pixels(PNG_IMAGE_SIZE(image), '\0');
  const bool read = png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr);
  if (!read) fail(file.string() + ": " + image.message);
  if (image.width != kIconSize || image.height != kIconSize) {
    fail(file.string() + " is not " + std::to_string(kIconSize) + " pixels square");
  }
  return pixels;
}

std::string lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// "'sha256-…'" of every script, in case-insensitive order of file names.
std::vector<std::string> script_digests(const fs::path& dist) {
  std::vector<quillary::tools::DistFile> scripts;
  for (auto& f : quillary::tools::list_dist_files(dist)) {
    if (f.file.extension() == ".js") scripts.push_back(std::move(f));
  }
  std::ranges::sort(scripts, {}, [](const quillary::tools::DistFile& f) {
    return std::pair(lower(f.file.filename().string()), f.asset_path);
  });

  std::vector<std::string> digests;
  for (const auto& f : scripts) {
    digests.push_back(quillary::tools::script_digest(quillary::tools::read_file(f.file)));
  }
  return digests;
}

const json& list(const json& object, const std::string& key) {
  const json& value = object.at(key);
  if (!value.is_array() || value.empty()) fail("\"" + key + "\" must be a list of at least one");
  return value;
}

void check_icons(const json& icons, const fs::path& root) {
  for (const auto& icon : icons) {
    const auto relative = icon.get<std::string>();
    if (!fs::is_regular_file(root / relative)) fail("icon " + relative + " does not exist");
  }
}

void run(const fs::path& app_file, const fs::path& grant_file, const fs::path& icon_file,
         const fs::path& dist, const fs::path& output) {
  const json app = json::parse(quillary::tools::read_file(app_file));
  only_keys(app, "app.json",
            {"productName", "version", "identifier", "windows", "package", "icons"});
  const json& package = app.at("package");
  only_keys(package, "package", {"name", "authors", "description"});
  const std::string product = text(app, "productName");
  const std::string version = text(app, "version");
  check_version(version);
  check_identifier(text(app, "identifier"), product);
  check_icons(list(app, "icons"), app_file.parent_path().parent_path());

  const std::string grant = quillary::tools::read_file(grant_file);
  if (!json::accept(grant)) fail(grant_file.string() + " is not valid JSON");

  std::ostringstream out;
  out << "// Generated by gen_context from config/. Do not edit.\n"
         "#include \"common/app_context.h\"\n\n"
         "namespace quillary {\nnamespace {\n\n"
         "constexpr WindowConfig kWindows[] = {\n";
  for (const json& w : list(app, "windows")) out << window_entry(w);
  out << "};\n\nconstexpr std::string_view kScriptDigests[] = {\n";
  const std::vector<std::string> digests = script_digests(dist);
  for (const std::string& d : digests) out << "    " << literal(d) << ",\n";
  if (digests.empty()) out << "    {},\n";
  out << "};\n\nconstexpr char kIcon[] =\n    ";
  write_string_literal(out, icon_rgba(icon_file));
  out << ";\n\nconstexpr char kGrant[] =\n    ";
  write_string_literal(out, grant);
  out << ";\n\n}  // namespace\n\n"
         "AppContext generated_app_context() {\n"
         "  return {\n"
      << "      .product_name = " << literal(product) << ",\n"
      << "      .version = " << literal(version) << ",\n"
      << "      .identifier = " << literal(text(app, "identifier")) << ",\n"
      << "      .windows = kWindows,\n"
      << "      .package = {.name = " << literal(text(package, "name"))
      << ", .version = " << literal(version)
      << ",\n                  .authors = " << literal(text(package, "authors"))
      << ",\n                  .description = " << literal(text(package, "description")) << "},\n"
      << "      .script_digests = std::span(kScriptDigests, " << digests.size() << "),\n"
      << "      .default_icon = {" << kIconSize << ", " << kIconSize
      << ", {reinterpret_cast<const std::uint8_t*>(kIcon), sizeof kIcon - 1}},\n"
      << "      .grant_json = {kGrant, sizeof kGrant - 1},\n"
         "  };\n}\n\n}  // namespace quillary\n";

  std::ofstream file(output, std::ios::binary);
  file << out.str();
  if (!file.flush()) fail("cannot write " + output.string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: gen_context APP.json PERMISSIONS.json ICON.png DIST OUTPUT.cpp\n";
    return 2;
  }
  try {
    run(argv[1], argv[2], argv[3], argv[4], argv[5]);
  } catch (const std::exception& e) {
    std::cerr << "gen_context: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

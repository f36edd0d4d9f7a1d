#pragma once

#include <windows.h>

#include <filesystem>
#include <map>
#include <string>

#include "text_files.h"

// A temporary root for one test, with the user's Desktop and Roaming AppData
// known folders pointed into it through the user's shell-folder settings,
// which are put back afterwards. The tests run in a Wine prefix of their own;
// on a real machine they would move the user's folders for a moment.
class TestFolders {
 public:
  TestFolders() {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    wchar_t name[MAX_PATH];
    GetTempFileNameW(temp, L"qlt", 0, name);  // a fresh name, made as a file
    DeleteFileW(name);
    root_ = name;
    std::filesystem::create_directories(roaming());
    redirect(L"Desktop", desktop());
    redirect(L"AppData", roaming());
  }
  ~TestFolders() {
    for (const auto& [value, earlier] : saved_) write(value, earlier);
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  TestFolders(const TestFolders&) = delete;
  TestFolders& operator=(const TestFolders&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path desktop() const { return root_ / L"Desktop"; }
  std::filesystem::path roaming() const { return root_ / L"AppData" / L"Roaming"; }
  std::filesystem::path favorites_file() const {
    return roaming() / L"Varnelle" / L"favorite.json";
  }
  std::filesystem::path make_desktop() const {
    std::filesystem::create_directories(desktop());
    return desktop();
  }

  // Points a known folder somewhere else (its value name in the settings).
  void redirect(const std::wstring& value, const std::filesystem::path& folder) {
    saved_.try_emplace(value, read(value));
    write(value, folder.wstring());
  }

 private:
  static constexpr const wchar_t* kKey =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

  static std::wstring read(const std::wstring& value) {
    wchar_t data[MAX_PATH * 2] = {};
    DWORD size = sizeof data;
    RegGetValueW(HKEY_CURRENT_USER, kKey, value.c_str(), RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                 nullptr, data, &size);
    return data;
  }
  static void write(const std::wstring& value, const std::wstring& data) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kKey, value.c_str(), REG_EXPAND_SZ, data.c_str(),
                    static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
  }

  std::filesystem::path root_;
  std::map<std::wstring, std::wstring> saved_;
};

// A path as the program's UTF-8 text.
inline std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

inline std::filesystem::path from_utf8(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

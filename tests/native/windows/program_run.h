#pragma once

#include <windows.h>

#include <filesystem>
#include <string>

// A program of this build, started with a raw command line (the Windows
// form: one text the program splits itself), its output collected.
struct ProgramRun {
  DWORD status = 0;
  std::string out, err;
};

// Beside the test program.
inline std::filesystem::path program_beside(const wchar_t* name) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return std::filesystem::path(self).parent_path() / name;
}

inline std::string read_all(HANDLE pipe) {
  std::string text;
  char buffer[4096];
  for (DWORD got; ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0;) {
    text.append(buffer, got);
  }
  return text;
}

// Standard output and error each go to a file: two pipes read one after the
// other could block the program.
inline ProgramRun run_program(const std::filesystem::path& program, std::wstring command_line) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  const auto temporary = [&](const wchar_t* suffix) {
    const std::wstring name = program.wstring() + suffix;
    return CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                       nullptr);
  };
  const HANDLE out = temporary(L".out"), err = temporary(L".err");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  ProgramRun run;
  if (CreateProcessW(program.wstring().c_str(), command_line.data(), nullptr, nullptr, TRUE, 0,
                     nullptr, nullptr, &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    for (auto [handle, text] : {std::pair{out, &run.out}, std::pair{err, &run.err}}) {
      SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
      *text = read_all(handle);
    }
  } else {
    run.status = static_cast<DWORD>(-1);
  }
  CloseHandle(out);
  CloseHandle(err);
  return run;
}

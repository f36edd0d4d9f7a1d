# Debian's mingw-w64 cross compilers, posix thread model, for the Windows
# target QUILLARY_MINGW_TARGET: x86_64 or i686.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUILLARY_MINGW_TARGET)
if(NOT QUILLARY_MINGW_TARGET MATCHES "^(x86_64|i686)$")
  message(FATAL_ERROR "QUILLARY_MINGW_TARGET must be x86_64 or i686")
endif()
set(triplet ${QUILLARY_MINGW_TARGET}-w64-mingw32)
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${QUILLARY_MINGW_TARGET})
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# One file each, no DLLs of the toolchain to carry along.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

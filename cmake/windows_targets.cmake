# The Windows builds, each a build of this source tree of its own with a
# mingw-w64 toolchain, run after the host generators and the page they use.
include(ExternalProject)

set(QUILLARY_BROTLI_SOURCE_DIR ${CMAKE_BINARY_DIR}/debian-sources/brotli CACHE PATH
  "Debian's Brotli source tree (scripts/prepare fetches it)")
set(QUILLARY_WINDOWS_TARGETS x86_64 i686)
foreach(target IN LISTS QUILLARY_WINDOWS_TARGETS)
  if(target STREQUAL x86_64)
    set(tests ON)  # run under wine64
  else()
    set(tests OFF)  # compiled and linked only
  endif()
  ExternalProject_Add(quillary_windows_${target}
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/windows-${target}
    CMAKE_ARGS
      --toolchain ${PROJECT_SOURCE_DIR}/cmake/mingw-w64.cmake
      -DQUILLARY_MINGW_TARGET=${target}
      -DCMAKE_BUILD_TYPE=Release
      # -O2 like the Linux build: GCC 12 at -O3 warns falsely (-Wrestrict) on
      # string appends.
      "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
      -DQUILLARY_WERROR=${QUILLARY_WERROR}
      -DQUILLARY_WINDOWS_TESTS=${tests}
      -DQUILLARY_BROTLI_SOURCE_DIR=${QUILLARY_BROTLI_SOURCE_DIR}
      -DQUILLARY_HOST_EMBED_ASSETS=$<TARGET_FILE:quillary_embed_assets>
      -DQUILLARY_HOST_GEN_CONTEXT=$<TARGET_FILE:quillary_gen_context>
      -DQUILLARY_PAGE_STAMP=${QUILLARY_PAGE_STAMP}
      -DQUILLARY_DIST_DIR=${QUILLARY_DIST_DIR}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    DEPENDS quillary_embed_assets quillary_gen_context quillary_page)
endforeach()

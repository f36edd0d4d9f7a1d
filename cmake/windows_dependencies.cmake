# What a Windows cross build takes from elsewhere: nlohmann-json's headers
# and GoogleTest's sources from Debian, Brotli's decoder from Debian's source
# package (scripts/prepare fetches it), and the page with the generators from
# the Linux build that drives this one.
set(QUILLARY_BROTLI_SOURCE_DIR "" CACHE PATH "Brotli's source tree (Debian's)")
set(QUILLARY_HOST_EMBED_ASSETS "" CACHE FILEPATH "The Linux build's quillary_embed_assets")
set(QUILLARY_HOST_GEN_CONTEXT "" CACHE FILEPATH "The Linux build's quillary_gen_context")
set(QUILLARY_PAGE_STAMP "" CACHE FILEPATH "Touched by the Linux build after each page build")
set(QUILLARY_DIST_DIR "" CACHE PATH "The built page")
foreach(setting QUILLARY_BROTLI_SOURCE_DIR QUILLARY_HOST_EMBED_ASSETS QUILLARY_HOST_GEN_CONTEXT
                QUILLARY_PAGE_STAMP QUILLARY_DIST_DIR)
  if(NOT ${setting})
    message(FATAL_ERROR "A Windows build needs ${setting}")
  endif()
endforeach()

# Header-only: a copy of its own, so the host's /usr/include stays out of
# the cross compiler's search path.
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/deps/include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${CMAKE_BINARY_DIR}/deps/include)

# The decoder alone: the encoder serves only the generators, which run on
# the host.
file(GLOB QUILLARY_BROTLI_SOURCES
  ${QUILLARY_BROTLI_SOURCE_DIR}/c/common/*.c ${QUILLARY_BROTLI_SOURCE_DIR}/c/dec/*.c)
if(NOT QUILLARY_BROTLI_SOURCES)
  message(FATAL_ERROR "No Brotli decoder sources in ${QUILLARY_BROTLI_SOURCE_DIR}")
endif()
add_library(quillary_brotli STATIC ${QUILLARY_BROTLI_SOURCES})
target_include_directories(quillary_brotli SYSTEM PUBLIC ${QUILLARY_BROTLI_SOURCE_DIR}/c/include)
target_compile_options(quillary_brotli PRIVATE -w)  # not our code to keep warning-free

set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)
if(NOT TARGET GTest::gtest_main)
  add_library(GTest::gtest_main ALIAS gtest_main)
endif()

add_executable(quillary_embed_assets IMPORTED)
set_target_properties(quillary_embed_assets PROPERTIES IMPORTED_LOCATION ${QUILLARY_HOST_EMBED_ASSETS})
add_executable(quillary_gen_context IMPORTED)
set_target_properties(quillary_gen_context PROPERTIES IMPORTED_LOCATION ${QUILLARY_HOST_GEN_CONTEXT})
add_custom_target(quillary_page)  # built by the Linux build

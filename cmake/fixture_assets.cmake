# The asset table of the test page in tests/native/assets/fixture, as the
# C++ source OUTPUT defining fixture_assets(). The asset tests and the asset
# lookup's fuzz target share it; quillary_embed_assets is the host's.
function(quillary_fixture_assets output)
  set(fixture ${PROJECT_SOURCE_DIR}/tests/native/assets/fixture)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${fixture}/*)
  add_custom_command(
    OUTPUT ${output}
    COMMAND quillary_embed_assets ${fixture} ${output} fixture_assets
    DEPENDS quillary_embed_assets ${files}
    COMMENT "Compressing the asset test fixture"
    VERBATIM)
endfunction()

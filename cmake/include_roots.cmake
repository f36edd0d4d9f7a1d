# quillary_include_root(TARGET FOLDER): TARGET and what links it see src/FOLDER
# through a folder of the build tree that links to src/FOLDER and to nothing
# else. A library thus sees its own folder and the folders of what it links,
# the layers below it: an include of a layer above fails to compile.
function(quillary_include_root target folder)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

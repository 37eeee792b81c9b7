# Packs every front-end file (and the host's own page scripts) with Brotli into one archive and
# makes assets_blob.S, which links it into the program. Needs a target or imported executable
# named asset_packer that runs on the build machine.
set(UI_DIR ${CMAKE_SOURCE_DIR}/ui)
set(PLATFORM_DIR ${CMAKE_SOURCE_DIR}/src/platform)
set(PACK_DIR ${CMAKE_BINARY_DIR}/packed)
file(GLOB_RECURSE UI_FILES CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${UI_DIR} ${UI_DIR}/*)
list(FILTER UI_FILES EXCLUDE REGEX "(^|/)\\.")

# Served path -> source file. The host's own page scripts live under __platform/.
set(PACK_SOURCES)
set(PACK_NAMES)
foreach(rel IN LISTS UI_FILES)
  list(APPEND PACK_NAMES ${rel})
  list(APPEND PACK_SOURCES ${UI_DIR}/${rel})
endforeach()
foreach(script page-api.js path-dialog.js)
  list(APPEND PACK_NAMES __platform/${script})
  list(APPEND PACK_SOURCES ${PLATFORM_DIR}/${script})
endforeach()

# The estimator's build record (database version, source revision, build time), written now and
# brought up to date by every build; it changes only with the revision or the database.
get_filename_component(REPO_DIR ${UI_DIR}/.. ABSOLUTE)
set(BUILD_INFO ${CMAKE_BINARY_DIR}/build-info.json)
set(BUILD_INFO_CMD ${CMAKE_COMMAND} -DSRC=${REPO_DIR} -DOUT=${BUILD_INFO} -P ${REPO_DIR}/tools/build-info.cmake)
execute_process(COMMAND ${BUILD_INFO_CMD})
add_custom_target(tarumesa_build_info COMMAND ${BUILD_INFO_CMD} BYPRODUCTS ${BUILD_INFO}
  COMMENT "Build record" VERBATIM)
list(APPEND PACK_NAMES legacy/build-info.json)
list(APPEND PACK_SOURCES ${BUILD_INFO})

# One compressed file per source, rebuilt only when that source changes. Quality 11 is slow on
# large library files, so those get a lower one.
set(MANIFEST_TEXT "")
set(PACKED_FILES)
foreach(name src IN ZIP_LISTS PACK_NAMES PACK_SOURCES)
  set(out ${PACK_DIR}/${name}.pk)
  file(SIZE ${src} size)
  if(size GREATER 1048576)
    set(quality 9)
  else()
    set(quality 11)
  endif()
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND asset_packer compress ${quality} ${src} ${out}
    DEPENDS ${src} asset_packer
    COMMENT "Packing ${name}"
    VERBATIM)
  list(APPEND PACKED_FILES ${out})
  string(APPEND MANIFEST_TEXT "${name}\t${out}\n")
endforeach()

# The manifest changes only when the set of files does (copy_if_different keeps its time).
set(MANIFEST ${PACK_DIR}/manifest.txt)
file(WRITE ${PACK_DIR}/manifest.txt.new "${MANIFEST_TEXT}")
configure_file(${PACK_DIR}/manifest.txt.new ${MANIFEST} COPYONLY)

set(ASSET_ARCHIVE ${PACK_DIR}/assets.pack)
add_custom_command(
  OUTPUT ${ASSET_ARCHIVE}
  COMMAND asset_packer archive ${ASSET_ARCHIVE} ${MANIFEST}
  DEPENDS ${PACKED_FILES} ${MANIFEST} asset_packer
  COMMENT "Joining the packed front end"
  VERBATIM)
add_custom_target(tarumesa_assets DEPENDS ${ASSET_ARCHIVE})
add_dependencies(tarumesa_assets tarumesa_build_info)

if(WIN32)
  configure_file(${PLATFORM_DIR}/win/assets_blob.S.in ${CMAKE_CURRENT_BINARY_DIR}/assets_blob.S @ONLY)
else()
  configure_file(${PLATFORM_DIR}/assets_blob.S.in ${CMAKE_CURRENT_BINARY_DIR}/assets_blob.S @ONLY)
endif()
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/assets_blob.S
  PROPERTIES OBJECT_DEPENDS ${ASSET_ARCHIVE})


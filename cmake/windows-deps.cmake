# Libraries of the Windows build. Debian has no Windows builds of them, so they are compiled
# here: SQLite from its amalgamation and the Brotli decoder from pinned package sources (see
# tools/windows/fetch-sources.sh), GoogleTest from Debian's sources, and the header-only JSON and
# HTTP libraries from Debian's headers (each through a folder that holds only that library).
set(TARUMESA_WIN_DEPS "" CACHE PATH "Folder filled by tools/windows/fetch-sources.sh")
if(NOT EXISTS ${TARUMESA_WIN_DEPS}/sqlite3/sqlite3.c)
  message(FATAL_ERROR "TARUMESA_WIN_DEPS must name the folder filled by tools/windows/fetch-sources.sh")
endif()

# Everything static: no DLL beside the program except the system's.
set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_EXE_LINKER_FLAGS} -static -static-libgcc -static-libstdc++")
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)

add_library(tarumesa_sqlite3 STATIC ${TARUMESA_WIN_DEPS}/sqlite3/sqlite3.c)
target_include_directories(tarumesa_sqlite3 SYSTEM PUBLIC ${TARUMESA_WIN_DEPS}/sqlite3)
target_compile_definitions(tarumesa_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_DQS=0
  SQLITE_OMIT_LOAD_EXTENSION SQLITE_USE_URI=1 SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(tarumesa_sqlite3 PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS tarumesa_sqlite3)

set(BROTLI_C ${TARUMESA_WIN_DEPS}/brotli/c)
add_library(tarumesa_brotlidec STATIC
  ${BROTLI_C}/common/dictionary.c ${BROTLI_C}/common/transform.c
  ${BROTLI_C}/dec/bit_reader.c ${BROTLI_C}/dec/decode.c ${BROTLI_C}/dec/huffman.c ${BROTLI_C}/dec/state.c)
target_include_directories(tarumesa_brotlidec SYSTEM PUBLIC ${BROTLI_C}/include)
target_compile_options(tarumesa_brotlidec PRIVATE -w)

set(HEADER_ONLY ${CMAKE_BINARY_DIR}/header-only)
foreach(lib nlohmann boost)
  if(NOT EXISTS ${HEADER_ONLY}/${lib})
    file(MAKE_DIRECTORY ${HEADER_ONLY})
    file(CREATE_LINK /usr/include/${lib} ${HEADER_ONLY}/${lib} SYMBOLIC)
  endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${HEADER_ONLY})
add_library(tarumesa_boost INTERFACE)
target_include_directories(tarumesa_boost SYSTEM INTERFACE ${HEADER_ONLY})
target_link_libraries(tarumesa_boost INTERFACE ws2_32 mswsock)

set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Writes the estimator's build record legacy/build-info.json: the reference database's version
# and source record, the source revision, and the build time. The file is rewritten only when the
# revision or the database changed, so that an unchanged tree is not packed again; the build time
# is then the time of the first build of that revision.
#   cmake -DSRC=<repository root> -DOUT=<file> -P tools/build-info.cmake

file(READ ${SRC}/ui/legacy/ahsp-db.json db_text)
string(JSON db_version GET "${db_text}" v)
string(JSON db_source ERROR_VARIABLE no_source GET "${db_text}" src)
if(no_source)
  set(db_source "null")
endif()

execute_process(COMMAND git -C ${SRC} rev-parse HEAD
  OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE git_failed ERROR_QUIET)
if(git_failed OR revision STREQUAL "")
  set(revision "tidak-diketahui")
endif()
execute_process(COMMAND git -C ${SRC} status --porcelain --untracked-files=no
  OUTPUT_VARIABLE dirty OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT dirty STREQUAL "")
  string(APPEND revision "+ubah")
endif()

set(key "{\"database_ahsp\":\"${db_version}\",\"sha256\":\"${revision}\"")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
  string(FIND "${old}" "${key}," at)
  if(at EQUAL 0)
    return()
  endif()
endif()
string(TIMESTAMP built "%Y-%m-%d %H.%M UTC" UTC)
file(WRITE ${OUT} "${key},\"dibuat\":\"${built}\",\"sumber\":${db_source}}\n")

# The `assets` target: the shipped asset folder <build>/assets, made from the sources in assets/.
#   assets/csv/*.txt            -> csv/*.csv        (pack, under the keys of the shipped settings)
#   assets/events/triggers.json -> database.sqlite  (triggerdb)
#   assets/data/**              -> **               (copied as they are)
#   pictures and sounds         -> drawn and synthesised by their tools, each behind a stamp file
# Every output is written beside its target and renamed into place, so a failed step leaves no
# half-written file. Included by tools/CMakeLists.txt once the tools' targets exist; a tool folder
# that runs its own step as an asset_<tool> target is ordered before `assets` instead.

set(HEARTH_ASSET_SOURCE ${CMAKE_SOURCE_DIR}/assets)
set(HEARTH_ASSET_OUT ${CMAKE_BINARY_DIR}/assets)
set(HEARTH_ASSET_STAMPS ${CMAKE_CURRENT_BINARY_DIR}/asset_stamps)
file(MAKE_DIRECTORY ${HEARTH_ASSET_OUT} ${HEARTH_ASSET_STAMPS})
set(HEARTH_ASSET_OUTPUTS)

# --- property lists and other files shipped as they are ---
file(GLOB_RECURSE HEARTH_DATA_FILES CONFIGURE_DEPENDS ${HEARTH_ASSET_SOURCE}/data/*)
set(HEARTH_DATA_OUTPUTS)
foreach(source ${HEARTH_DATA_FILES})
  file(RELATIVE_PATH relative ${HEARTH_ASSET_SOURCE}/data ${source})
  set(output ${HEARTH_ASSET_OUT}/${relative})
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${output}.part
    COMMAND ${CMAKE_COMMAND} -E rename ${output}.part ${output}
    DEPENDS ${source}
    COMMENT "Copying assets/data/${relative}"
    VERBATIM)
  list(APPEND HEARTH_DATA_OUTPUTS ${output})
endforeach()
list(APPEND HEARTH_ASSET_OUTPUTS ${HEARTH_DATA_OUTPUTS})

# The shipped settings decide the cipher keys, so packing waits for them and redoes on a change.
set(HEARTH_SHIPPED_SETTINGS)
if(EXISTS ${HEARTH_ASSET_SOURCE}/data/settings.json)
  set(HEARTH_SHIPPED_SETTINGS ${HEARTH_ASSET_OUT}/settings.json)
endif()

# --- tables and event scripts, enciphered ---
file(GLOB HEARTH_TABLE_SOURCES CONFIGURE_DEPENDS ${HEARTH_ASSET_SOURCE}/csv/*.txt)
if(HEARTH_TABLE_SOURCES AND TARGET pack)
  file(MAKE_DIRECTORY ${HEARTH_ASSET_OUT}/csv)
  foreach(source ${HEARTH_TABLE_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    set(output ${HEARTH_ASSET_OUT}/csv/${name}.csv)
    add_custom_command(OUTPUT ${output}
      COMMAND $<TARGET_FILE:pack> --assets ${HEARTH_ASSET_OUT} ${source} ${output}.part
      COMMAND ${CMAKE_COMMAND} -E rename ${output}.part ${output}
      DEPENDS ${source} pack ${HEARTH_SHIPPED_SETTINGS}
      COMMENT "Packing assets/csv/${name}.txt"
      VERBATIM)
    list(APPEND HEARTH_ASSET_OUTPUTS ${output})
  endforeach()
endif()

# --- the trigger database ---
set(HEARTH_TRIGGERS ${HEARTH_ASSET_SOURCE}/events/triggers.json)
if(EXISTS ${HEARTH_TRIGGERS} AND TARGET triggerdb)
  set(output ${HEARTH_ASSET_OUT}/database.sqlite)
  add_custom_command(OUTPUT ${output}
    COMMAND $<TARGET_FILE:triggerdb> --assets ${HEARTH_ASSET_OUT} ${HEARTH_TRIGGERS} ${output}
    DEPENDS ${HEARTH_TRIGGERS} triggerdb ${HEARTH_SHIPPED_SETTINGS}
    COMMENT "Building database.sqlite from assets/events/triggers.json"
    VERBATIM)
  list(APPEND HEARTH_ASSET_OUTPUTS ${output})
endif()

# --- pictures and sounds: one run of each tool behind a stamp, redone when its sources change ---
# A tool folder that runs its own step (an asset_<tool> target) is only ordered before `assets`.
# hearth_asset_tool(TOOL SOURCES folder... ARGS arg...): SOURCES are the recipe folders it reads.
function(hearth_asset_tool tool)
  cmake_parse_arguments(PARSE_ARGV 1 step "" "" "SOURCES;ARGS")
  if(NOT TARGET ${tool} OR TARGET asset_${tool})
    return()
  endif()
  set(globs ${CMAKE_SOURCE_DIR}/tools/${tool}/*)
  foreach(folder ${step_SOURCES})
    list(APPEND globs ${folder}/*)
  endforeach()
  file(GLOB_RECURSE tool_sources CONFIGURE_DEPENDS ${globs})
  set(stamp ${HEARTH_ASSET_STAMPS}/${tool}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND $<TARGET_FILE:${tool}> ${step_ARGS}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${tool} ${tool_sources} ${HEARTH_DATA_OUTPUTS}
    COMMENT "Running ${tool} into ${HEARTH_ASSET_OUT}"
    VERBATIM)
  set(HEARTH_ASSET_OUTPUTS ${HEARTH_ASSET_OUTPUTS} ${stamp} PARENT_SCOPE)
endfunction()
# The pictures tool reads the shipped property lists to know what to draw, hence after the copy.
hearth_asset_tool(pictures SOURCES ${HEARTH_ASSET_SOURCE}/pictures
  ARGS --out ${HEARTH_ASSET_OUT} --data ${HEARTH_ASSET_OUT})
hearth_asset_tool(sounds SOURCES ${HEARTH_ASSET_SOURCE}/tunes ${HEARTH_ASSET_SOURCE}/sounds
  ARGS --out ${HEARTH_ASSET_OUT}/music --tunes ${HEARTH_ASSET_SOURCE}/tunes)

add_custom_target(assets ALL DEPENDS ${HEARTH_ASSET_OUTPUTS})
foreach(step asset_pictures asset_sounds)
  if(TARGET ${step})
    add_dependencies(assets ${step})
  endif()
endforeach()

# lint on the built folder. ctest runs after the build, so the folder is whole by then; the
# check of the folder itself is lint's (it fails clearly on a folder that was never built).
if(HEARTH_BUILD_TESTS)
  enable_testing()
  add_test(NAME assets_lint COMMAND $<TARGET_FILE:lint> ${HEARTH_ASSET_OUT})
  set_tests_properties(assets_lint PROPERTIES LABELS unit TIMEOUT 120)
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/tools/lint_test.sh)
    add_executable(lint_fixture_db ${CMAKE_SOURCE_DIR}/tests/tools/lint_fixture_db.cpp)
    target_link_libraries(lint_fixture_db PRIVATE hearth_game SQLite::SQLite3)
    add_test(NAME tools_lint
      COMMAND ${CMAKE_SOURCE_DIR}/tests/tools/lint_test.sh $<TARGET_FILE:lint> $<TARGET_FILE:pack>
              $<TARGET_FILE:lint_fixture_db> ${CMAKE_CURRENT_BINARY_DIR}/lint_test
              ${CMAKE_BINARY_DIR}/tests/data/sprites)
    set_tests_properties(tools_lint PROPERTIES LABELS slow TIMEOUT 120)
  endif()
endif()

# Installs the build into a fresh temporary prefix and plays the installed game headless to
# its lobby; then does the same with the build's binary and data copied to another folder, as
# a moved build folder. Each run has its own folders, so it runs beside the other tests.
#   cmake -DBUILD_DIR=... -DBINDIR=bin -P install_test.cmake
cmake_minimum_required(VERSION 3.20)
if(NOT BUILD_DIR OR NOT BINDIR)
  message(FATAL_ERROR "usage: cmake -DBUILD_DIR=DIR -DBINDIR=bin -P install_test.cmake")
endif()

if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
  set(temp "$ENV{TMPDIR}")
else()
  set(temp /tmp)
endif()
string(RANDOM LENGTH 12 token)
set(work "${temp}/lineup-install-test-${token}")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")

set(script "${work}/to-lobby.txt")
file(WRITE "${script}" [=[
# first start: accept the agreement; the desktop host logs in as a guest and reports the age
tap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept_select
tap UI_LoginPage/obj_privaceAndAgreement/Panel/btn_accept
wait 3
dump
quit
]=])

set(failures "")
# Starts BINARY headless to the lobby with its own data folder and checks the dump.
function(play_to_lobby label binary)
  if(NOT EXISTS "${binary}")
    string(APPEND failures "${label}: ${binary} is missing\n")
    set(failures "${failures}" PARENT_SCOPE)
    return()
  endif()
  execute_process(
    COMMAND "${binary}" --headless --quiet --no-audio --seed 7 --data-dir "${work}/data-${label}" --script "${script}"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code TIMEOUT 60)
  if(NOT code EQUAL 0)
    string(APPEND failures "${label}: ${binary} exited with ${code}\n${err}\n")
  else()
    string(STRIP "${out}" out)
    string(JSON count ERROR_VARIABLE bad LENGTH "${out}" screens)
    string(JSON screen ERROR_VARIABLE bad2 GET "${out}" screens 0)
    string(JSON state ERROR_VARIABLE bad3 GET "${out}" app_state)
    if(bad OR bad2 OR bad3)
      string(APPEND failures "${label}: the dump is not the expected JSON: ${out}\n")
    elseif(NOT count EQUAL 1 OR NOT screen STREQUAL "UI_Lobby" OR NOT state STREQUAL "State_Lobby")
      string(APPEND failures "${label}: expected the lobby, the dump shows ${count} screens, the first ${screen}, state ${state}\n")
    else()
      message(STATUS "${label}: ${binary} reached the lobby")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# 1. cmake --install into a fresh prefix.
set(prefix "${work}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  string(APPEND failures "cmake --install failed (${code}):\n${out}${err}\n")
else()
  foreach(file
      ${BINDIR}/lineup
      share/lineup/Scenes/Main.json
      share/lineup/Sound
      share/applications/lineup.desktop
      share/metainfo/io.github.lineup.LineUp.metainfo.xml
      share/icons/hicolor/scalable/apps/lineup.svg
      share/icons/hicolor/48x48/apps/lineup.png
      share/icons/hicolor/256x256/apps/lineup.png)
    if(NOT EXISTS "${prefix}/${file}")
      string(APPEND failures "the install lacks ${file}\n")
    endif()
  endforeach()
  file(GLOB_RECURSE sounds "${prefix}/share/lineup/Sound/*.wav")
  if(NOT sounds)
    string(APPEND failures "the install has no generated sounds in share/lineup/Sound\n")
  endif()
  play_to_lobby(installed "${prefix}/${BINDIR}/lineup")
endif()

# 2. A build folder moved elsewhere: its binary and its share/ beside it, nothing else.
set(moved "${work}/moved-build")
file(MAKE_DIRECTORY "${moved}")
file(COPY "${BUILD_DIR}/lineup" "${BUILD_DIR}/share" DESTINATION "${moved}")
play_to_lobby(moved "${moved}/lineup")

file(REMOVE_RECURSE "${work}")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()

# Replays a transcript of docs/transcripts with holon-play and fails when the game now prints
# something else. The commands are the transcript's "> " lines, the seed the number after "seed"
# in its name; the game folder's path is written GAME_DIR in the transcript.
# cmake -DPLAY=holon-play -DGAME=<game folder> -DTRANSCRIPT=<file> -DWORK=<scratch folder> -P replay_transcript.cmake
get_filename_component(name "${TRANSCRIPT}" NAME_WE)
if(NOT name MATCHES "seed([0-9]+)$")
  message(FATAL_ERROR "${TRANSCRIPT}: the name ends in no seed<N>")
endif()
set(seed "${CMAKE_MATCH_1}")
file(STRINGS "${TRANSCRIPT}" lines ENCODING UTF-8)
set(script "")
foreach(line IN LISTS lines)
  if(line MATCHES "^> (.*)$")
    string(APPEND script "${CMAKE_MATCH_1}\n")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(WRITE "${WORK}/script.txt" "${script}")
execute_process(COMMAND "${PLAY}" --dir "${GAME}" --save-dir "${WORK}/save" --seed ${seed} --echo
                INPUT_FILE "${WORK}/script.txt" OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "holon-play ended with ${rc}")
endif()
string(REPLACE "${GAME}" "GAME_DIR" out "${out}")
file(WRITE "${WORK}/actual.txt" "${out}")
file(READ "${TRANSCRIPT}" want)
if(NOT out STREQUAL want)
  message(FATAL_ERROR "${TRANSCRIPT} no longer matches what holon-play prints: see ${WORK}/actual.txt "
                      "(regenerate it with the same commands and seed when the change is meant)")
endif()

# The whole story in one run, New game to the last picture: episode 1's walk-through, then
# episode 2's and episode 3's from the moment their chapter is chosen in the level select (what
# comes before that in their plays only sets up a store the story has earned by then), then a
# look at the level select after the end. Writes ${WORK}.play and runs it as RunPlay.cmake runs
# any play.
#   cmake -DEXE=<cellbreak> -DPLAYS=<tests/plays> -DWORK=<dir> -P WholeStory.cmake

# The text of `file` from the first line that starts with `from` ("" = all of it).
function(play_section file from out)
  file(READ ${file} text)
  if(NOT from STREQUAL "")
    string(FIND "${text}" "\n${from}\n" at)
    if(at LESS 0)
      message(FATAL_ERROR "${file} has no line '${from}'")
    endif()
    string(SUBSTRING "${text}" ${at} -1 text)
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

play_section(${PLAYS}/episode1.play "" one)
play_section(${PLAYS}/episode2.play "tap Chapter2EngOpen" two)
play_section(${PLAYS}/episode3.play "tap Chapter3EngOpen" three)
set(after [=[
# --- after the story: all three chapters open with their finish badges, and no Continue -------
expect int Episode1IsFinish 1
expect int Episode2IsFinish 1
expect int Episode3IsFinish 1
tap newGameGo
wait 0.5
expect scene LevelSelect
expect active Chapter2EngOpen true
expect active Chapter3EngOpen true
expect active Ep1Finish true
expect active Ep2Finish true
expect active Ep3Finish true
]=])
set(PLAY ${WORK}.play)
file(WRITE ${PLAY} "${one}\n# === episode 2 ===${two}\n# === episode 3 ===${three}\n${after}")
include(${CMAKE_CURRENT_LIST_DIR}/RunPlay.cmake)

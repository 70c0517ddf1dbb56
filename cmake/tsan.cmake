# The ThreadSanitizer build (-DHOLON_TSAN=ON): the music player, the one part of the game with
# threads (FluidSynth set up on a background thread, its output rendering on another, a lock
# shared with the GUI thread), built alone with what it needs, and its tests; nothing else.
# Only our code is instrumented: FluidSynth and what it uses (OpenMP, GLib, the soundfont
# loader) are not, and tests/qt/tsan.supp silences what TSan reports inside them.
find_package(Qt6 REQUIRED COMPONENTS Core Test)
find_package(GTest REQUIRED)
include(GoogleTest)
include(cmake/warnings.cmake)

set(HOLON_TSAN_FLAGS -fsanitize=thread -fno-omit-frame-pointer)

add_library(holon_music_player_tsan STATIC
  src/qt/music_player.cpp
  src/qt/fluid_library.cpp
  src/qt/music_output.cpp
  src/qt/music_synth.cpp
  src/qt/soundfont.cpp
  src/qt/sound_probe.cpp
  src/form/game_error.cpp
  src/text/sjis.cpp
)
target_include_directories(holon_music_player_tsan PUBLIC src)
target_compile_options(holon_music_player_tsan PUBLIC ${HOLON_TSAN_FLAGS})
target_link_options(holon_music_player_tsan PUBLIC -fsanitize=thread)
target_link_libraries(holon_music_player_tsan PUBLIC Qt6::Core PRIVATE holon_fluid holon_warnings)

add_executable(holon_music_player_tsan_tests
  tests/qt/qt_main.cpp
  tests/qt/player_fixture.cpp
  tests/qt/music_player_test.cpp
)
target_compile_definitions(holon_music_player_tsan_tests PRIVATE HOLON_QT_CORE_ONLY)
target_link_libraries(holon_music_player_tsan_tests PRIVATE holon_music_player_tsan Qt6::Test GTest::gtest holon_warnings)

# Any report fails its test (TSan exits with 66 at the first one). A core application: no
# QT_QPA_PLATFORM needed (one value only: gtest_discover_tests splits a list of them).
set(HOLON_TSAN_OPTIONS
    "suppressions=${PROJECT_SOURCE_DIR}/tests/qt/tsan.supp:halt_on_error=1:second_deadlock_stack=1")
gtest_discover_tests(holon_music_player_tsan_tests DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT "TSAN_OPTIONS=${HOLON_TSAN_OPTIONS}" TIMEOUT 180)

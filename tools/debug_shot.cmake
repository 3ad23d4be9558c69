# Builds the debug window's screenshot program, which is not part of the game's build.
# Pulled into the top-level project from the command line, from the repository's root:
#   cmake -S . -B build-debugshot -DZORVIK_BENCH=OFF -DCMAKE_PROJECT_zorvik_INCLUDE=tools/debug_shot.cmake
#   cmake --build build-debugshot -j2 --target debug_window_shot
#   xvfb-run -a -s "-screen 0 1024x768x24" build-debugshot/debug_window_shot docs/debug-window.png
# The target is declared once the whole project is read, when zorvik_ui exists.
function(zorvik_add_debug_window_shot)
    add_executable(debug_window_shot EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tools/debug_window_shot.cpp)
    target_link_libraries(debug_window_shot PRIVATE zorvik_ui)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zorvik_add_debug_window_shot)

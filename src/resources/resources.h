// The pictures and help texts built into the program (":/board.jpg", ":/black_stone.png", ":/white_stone.png",
// ":/chart_tile.png", ":/rules_intro.txt", ":/glossary.txt"). The pictures come from tools/make_resources.cpp.
#pragma once

// Registers the built-in resources. They live in a static library, whose registration the linker would drop
// unless something refers to it: main() and every test that reads a resource call this first. Calling it
// again does no harm.
void initResources();

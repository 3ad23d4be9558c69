// Fuzz target for the whole protocol engine: the bytes a manager could send, cut into lines and
// answered by the master and the game's algorithms, as pbrain-zorvik answers them. Built for
// libFuzzer with ZORVIK_FUZZ; a normal build compiles it with corpus_replay.cpp into a program
// that runs the committed corpus through the same checks.
#include "protocol_checks.h"

using namespace zorvik;

namespace {

// A small table and a short search keep an input's cost near that of the command reader's,
// whatever limits the input asks for.
constexpr EngineOptions OPTIONS{.picker = nullptr, .maxTableBytes = std::size_t{64} << 10, .maxNodes = 200};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runProtocolInput(data, size, OPTIONS);
    return 0;
}

// pbrain-zorvik: the computer player for gomoku managers, one command per line on standard
// input, the replies on standard output.
#include <csignal>
#include <cstdio>
#include <string>

#include "protocol/command_lines.h"
#include "protocol/protocol_engine.h"

int main() {
    // A manager that closes the pipe first must not kill the engine with SIGPIPE; the failed
    // write ends the loop instead.
    std::signal(SIGPIPE, SIG_IGN);

    ProtocolEngine engine;
    LineSplitter splitter;
    bool outputFailed = false;
    const auto answer = [&](std::string_view line) {
        for (const std::string& reply : engine.handleLine(line)) {
            std::fwrite(reply.data(), 1, reply.size(), stdout);
            std::fputc('\n', stdout);
        }
        // Managers wait for each reply, so it must not sit in a buffer.
        if (std::fflush(stdout) != 0) outputFailed = true;
    };

    int c = 0;
    while (!engine.finished() && !outputFailed && (c = std::getchar()) != EOF)
        splitter.push(static_cast<char>(c), answer);
    if (!engine.finished() && !outputFailed) splitter.finish(answer);
    return 0;
}

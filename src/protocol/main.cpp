// pbrain-zorvik: the computer player for gomoku managers, one command per line on standard
// input, the replies on standard output.
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/command_lines.h"
#include "protocol/protocol_engine.h"

#ifndef ZORVIK_VERSION
#define ZORVIK_VERSION "0"
#endif

using namespace zorvik;

namespace {

constexpr const char* HELP_TEXT =
    "Usage: pbrain-zorvik [--help | --version]\n"
    "\n"
    "The Zorvik computer player for gomoku managers. Started without arguments, it reads the\n"
    "managers' pbrain- protocol on standard input (START 15, BEGIN, TURN X,Y, BOARD ... DONE,\n"
    "TAKEBACK, RESTART, INFO, ABOUT, END) and writes its replies on standard output.\n"
    "Only the 15 x 15 board is played. INFO rule 0 plays freestyle, 1 exact five, 4 renju (the\n"
    "professional rules for black); other rule values are refused. The master plays unless\n"
    "INFO algorithm fast|deep|auto chooses one of the game's algorithms (INFO algorithm master\n"
    "chooses it again); INFO style and INFO seed set those algorithms. The master follows\n"
    "INFO timeout_turn, timeout_match, time_left and max_memory, thinks 3 seconds a move when\n"
    "given no time, stops at INFO max_node N nodes or INFO max_depth N plies, and writes a\n"
    "MESSAGE line per search iteration unless INFO zorvik_messages 0.\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

// Input is waiting to be read (or its end is): the manager is still sending.
bool inputWaiting() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view option = argv[1];
        if (option == "--version") {
            std::puts("pbrain-zorvik " ZORVIK_VERSION);
            return 0;
        }
        if (option == "--help") {
            std::fputs(HELP_TEXT, stdout);
            return 0;
        }
        std::fprintf(stderr, "pbrain-zorvik: unknown argument %s; try pbrain-zorvik --help\n", argv[1]);
        return 2;
    }

    // A manager that closes the pipe first must not kill the engine with SIGPIPE; the failed
    // write ends the loop instead.
    std::signal(SIGPIPE, SIG_IGN);

    ProtocolEngine engine;
    LineSplitter splitter;
    bool outputFailed = false;
    const auto write = [&](const std::vector<std::string>& replies) {
        for (const std::string& reply : replies) {
            std::fwrite(reply.data(), 1, reply.size(), stdout);
            std::fputc('\n', stdout);
        }
        // Managers wait for each reply, so it must not sit in a buffer.
        if (!replies.empty() && std::fflush(stdout) != 0) outputFailed = true;
    };
    const auto answer = [&](std::string_view line) { write(engine.handleLine(line)); };

    // read() rather than stdio, so the engine knows when the manager has sent everything it had.
    char buffer[4096];
    while (!engine.finished() && !outputFailed) {
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Lines after END get no answer: the engine has finished.
        splitter.push(std::string_view(buffer, static_cast<size_t>(n)), answer);
        if (engine.holdsReply() && !inputWaiting()) write(engine.inputIdle());
    }
    if (!engine.finished() && !outputFailed) {
        splitter.finish(answer);
        write(engine.inputIdle());
    }
    return 0;
}

// The real pbrain-zorvik executable, fed through a pipe as a manager feeds it. Each file in
// transcripts/ is one test: lines "> command" are sent, lines "< reply" are the replies expected,
// in order, and a line "<? pattern" stands for any number of replies that match the regular
// expression (the master's search lines, whose figures change with the search); "#" starts a
// comment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

struct EngineRun {
    std::string output;
    bool exited = false;  // on its own, before the deadline
    int exitCode = -1;
};

// Runs the executable on input. With closeInput false the pipe stays open, as a manager keeps
// it, so only the engine itself can end the run; it is killed at the deadline.
// With awaitedOutput, returns as soon as the output is that text, the engine still running or not.
EngineRun runEngine(const std::string& input, bool closeInput = true, const char* argument = nullptr,
                    std::chrono::milliseconds timeLimit = std::chrono::seconds(20),
                    std::string_view awaitedOutput = {}) {
    std::signal(SIGPIPE, SIG_IGN);  // the engine may exit before it has read everything
    int toEngine[2];
    int fromEngine[2];
    if (pipe(toEngine) != 0 || pipe(fromEngine) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(toEngine[0], STDIN_FILENO);
        dup2(fromEngine[1], STDOUT_FILENO);
        for (int fd : {toEngine[0], toEngine[1], fromEngine[0], fromEngine[1]}) close(fd);
        execl(PBRAIN_EXECUTABLE, PBRAIN_EXECUTABLE, argument, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(toEngine[0]);
    close(fromEngine[1]);

    EngineRun run;
    const auto deadline = Clock::now() + timeLimit;
    auto msLeft = [&] {
        return static_cast<int>(std::max<int64_t>(
            0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
    };
    // Written while reading, so a long input cannot stall on a full pipe.
    fcntl(toEngine[1], F_SETFL, O_NONBLOCK);
    size_t written = 0;
    bool inputOpen = true;
    while (msLeft() > 0) {
        if (inputOpen && written == input.size() && closeInput) {
            close(toEngine[1]);
            inputOpen = false;
        }
        pollfd fds[2] = {{fromEngine[0], POLLIN, 0}, {toEngine[1], POLLOUT, 0}};
        const bool writing = inputOpen && written < input.size();
        if (poll(fds, writing ? 2 : 1, std::min(msLeft(), 100)) < 0) break;
        if (writing && (fds[1].revents & (POLLOUT | POLLERR))) {
            const ssize_t n = write(toEngine[1], input.data() + written, input.size() - written);
            if (n > 0) written += static_cast<size_t>(n);
            if (n < 0 && errno != EAGAIN) written = input.size();
        }
        if (fds[0].revents & (POLLIN | POLLHUP)) {
            char buffer[4096];
            const ssize_t n = read(fromEngine[0], buffer, sizeof buffer);
            if (n <= 0) break;
            run.output.append(buffer, static_cast<size_t>(n));
            if (!awaitedOutput.empty() && run.output == awaitedOutput) break;
        }
    }
    int status = 0;
    pid_t done = 0;
    const bool awaited = !awaitedOutput.empty() && run.output == awaitedOutput;
    while ((done = waitpid(pid, &status, WNOHANG)) == 0 && msLeft() > 0 && !awaited) usleep(1000);
    run.exited = done == pid;
    if (!run.exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    if (inputOpen) close(toEngine[1]);
    close(fromEngine[0]);
    return run;
}

Lines splitLines(const std::string& text) {
    Lines lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start) + " (without a line break)");
    return lines;
}

// File names, not paths, so the test names stay short.
std::vector<std::string> transcriptFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(PROTOCOL_TRANSCRIPTS))
        if (entry.path().extension() == ".txt") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

class Transcript : public testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(Transcript, RepliesAsRecorded) {
    std::ifstream in(std::filesystem::path(PROTOCOL_TRANSCRIPTS) / GetParam());
    ASSERT_TRUE(in) << GetParam();
    std::string input;
    Lines expected;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("> ", 0) == 0 || line == ">")
            input += line.substr(std::min<size_t>(2, line.size())) + "\n";
        else if (line.rfind("< ", 0) == 0 || line.rfind("<? ", 0) == 0)
            expected.push_back(line);
        else
            ASSERT_TRUE(line.empty() || line[0] == '#') << "not a transcript line: " << line;
    }
    const EngineRun run = runEngine(input);
    ASSERT_TRUE(run.exited) << "no exit at the end of input";
    EXPECT_EQ(run.exitCode, 0);
    // The replies that each pattern line matches are set aside; the rest compare line by line.
    const Lines replies = splitLines(run.output);
    Lines exact;
    Lines got;
    size_t next = 0;
    for (const std::string& line : expected) {
        if (line.rfind("<? ", 0) == 0) {
            const std::regex pattern(line.substr(3));
            while (next < replies.size() && std::regex_match(replies[next], pattern)) ++next;
        } else {
            exact.push_back(line.substr(2));
            if (next < replies.size()) got.push_back(replies[next++]);
        }
    }
    while (next < replies.size()) got.push_back(replies[next++]);
    EXPECT_EQ(got, exact);
}

INSTANTIATE_TEST_SUITE_P(Files, Transcript, testing::ValuesIn(transcriptFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = std::filesystem::path(info.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Bytes a text file cannot hold: CR LF and lone CR, NUL and other control bytes, a line far over
// the length bound, and a last command without a line break.
TEST(PbrainExecutable, ReadsAnyBytes) {
    const std::string input = std::string("START 15\r\nABOUT\r\nINFO max_node 1000\r\nINFO zorvik_messages 0\r\n\r\n") +
                              std::string("\0\xff\x01 7,7\n", 8) + std::string(100000, 'x') + "\n" +
                              "RECTSTART 15,15\r" + "TURN 7,7";
    const EngineRun run = runEngine(input);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0);
    const Lines lines = splitLines(run.output);
    ASSERT_EQ(lines.size(), 6u) << run.output;
    EXPECT_EQ(lines[0], "OK");
    EXPECT_EQ(lines[1].rfind("name=\"Zorvik\"", 0), 0u);
    EXPECT_EQ(lines[2], "UNKNOWN command is not supported");
    EXPECT_EQ(lines[3], "UNKNOWN command is not supported");
    EXPECT_EQ(lines[4], "OK");
    EXPECT_TRUE(std::regex_match(lines[5], std::regex("[0-9]+,[0-9]+"))) << lines[5];
}

// A manager keeps the pipe open after END; the engine must not wait for the end of input.
TEST(PbrainExecutable, EndExitsWithoutWaitingForInput) {
    const EngineRun run = runEngine("START 15\nEND\nABOUT\n", false);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "OK\n");
}

// An unknown command word may open a block, so its UNKNOWN waits for the next line; but a
// manager that sent a one-line command waits for the answer, and gets it when nothing more comes.
TEST(PbrainExecutable, UnknownCommandIsAnsweredWhenNoInputWaits) {
    // START builds the master's tables first, which takes seconds in a sanitizer build.
    const std::string answer = "OK\nUNKNOWN command PLAY is not supported\n";
    const EngineRun run = runEngine("START 15\nPLAY 8,8\n", false, nullptr, std::chrono::seconds(20), answer);
    EXPECT_FALSE(run.exited);
    EXPECT_EQ(run.output, answer);
}

// pbrain-zorvik on a pipe, one command at a time, as a manager plays a game.
class ManagedEngine {
public:
    ManagedEngine() {
        std::signal(SIGPIPE, SIG_IGN);
        int toEngine[2];
        int fromEngine[2];
        if (pipe(toEngine) != 0 || pipe(fromEngine) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toEngine[0], STDIN_FILENO);
            dup2(fromEngine[1], STDOUT_FILENO);
            for (int fd : {toEngine[0], toEngine[1], fromEngine[0], fromEngine[1]}) close(fd);
            execl(PBRAIN_EXECUTABLE, PBRAIN_EXECUTABLE, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toEngine[0]);
        close(fromEngine[1]);
        input_ = toEngine[1];
        output_ = fromEngine[0];
    }
    ~ManagedEngine() { finish(); }
    ManagedEngine(const ManagedEngine&) = delete;
    ManagedEngine& operator=(const ManagedEngine&) = delete;

    void send(const std::string& line) {
        const std::string bytes = line + "\n";
        if (input_ < 0) return;
        EXPECT_EQ(write(input_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // The next reply that is not a MESSAGE, or nothing when none comes within limit.
    std::optional<std::string> answer(std::chrono::milliseconds limit) {
        const auto deadline = Clock::now() + limit;
        while (true) {
            const size_t end = pending_.find('\n');
            if (end != std::string::npos) {
                std::string line = pending_.substr(0, end);
                pending_.erase(0, end + 1);
                if (line.rfind("MESSAGE ", 0) == 0) continue;
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            pollfd fd{output_, POLLIN, 0};
            if (left <= 0 || poll(&fd, 1, static_cast<int>(left)) <= 0) return std::nullopt;
            char buffer[4096];
            const ssize_t n = read(output_, buffer, sizeof buffer);
            if (n <= 0) return std::nullopt;
            pending_.append(buffer, static_cast<size_t>(n));
        }
    }

    // Sends END and waits for the exit; the most memory the process held, in bytes.
    long finish() {
        if (pid_ <= 0) return maxResidentBytes_;
        send("END");
        close(input_);
        rusage usage{};
        int status = 0;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        pid_t done = 0;
        while ((done = wait4(pid_, &status, WNOHANG, &usage)) == 0 && Clock::now() < deadline) usleep(1000);
        if (done != pid_) {
            kill(pid_, SIGKILL);
            wait4(pid_, &status, 0, &usage);
        }
        close(output_);
        pid_ = -1;
        maxResidentBytes_ = usage.ru_maxrss * 1024;
        return maxResidentBytes_;
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string pending_;
    long maxResidentBytes_ = 0;
};

// A short match clock and a turn limit: every move comes inside both, measured as a manager
// measures it (from the command written to the reply read), and the process stays inside
// max_memory. The opponent takes the empty cell nearest the centre.
TEST(PbrainExecutable, KeepsInsideTheClockAndTheMemory) {
    constexpr int64_t TURN_MS = 400;
    constexpr int64_t MATCH_MS = 3000;
    constexpr long MAX_MEMORY = 40'000'000;
    ManagedEngine engine;
    engine.send("START 15");
    ASSERT_EQ(engine.answer(std::chrono::seconds(5)), "OK");
    for (const std::string& line :
         {"INFO timeout_turn " + std::to_string(TURN_MS), "INFO timeout_match " + std::to_string(MATCH_MS),
          "INFO max_memory " + std::to_string(MAX_MEMORY)})
        engine.send(line);

    std::vector<std::vector<bool>> taken(15, std::vector<bool>(15, false));
    int64_t left = MATCH_MS;
    for (int move = 0; move < 10; ++move) {
        int best = 1000;
        int x = 0;
        int y = 0;
        for (int i = 0; i < 15; ++i)
            for (int j = 0; j < 15; ++j)
                if (!taken[i][j] && (i - 7) * (i - 7) + (j - 7) * (j - 7) < best)
                    best = (i - 7) * (i - 7) + (j - 7) * (j - 7), x = i, y = j;
        taken[x][y] = true;
        engine.send("INFO time_left " + std::to_string(left));
        const auto asked = Clock::now();
        engine.send("TURN " + std::to_string(x) + "," + std::to_string(y));
        const auto reply = engine.answer(std::chrono::seconds(10));
        const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
        ASSERT_TRUE(reply.has_value()) << "no reply to move " << move;
        std::smatch cell;
        ASSERT_TRUE(std::regex_match(*reply, cell, std::regex("([0-9]+),([0-9]+)"))) << *reply;
        taken[std::stoi(cell[1])][std::stoi(cell[2])] = true;
        EXPECT_LT(ms, TURN_MS) << "move " << move;
        left -= ms;
        ASSERT_GT(left, 0) << "the match clock ran out at move " << move;
    }
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory is no measure of the engine's";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer's shadow memory is no measure of the engine's";
#endif
#endif
    EXPECT_LE(engine.finish(), MAX_MEMORY);
}

// A manager starts the engine without arguments; these answer at once and read nothing.
TEST(PbrainExecutable, VersionAndHelpExitWithoutInput) {
    const EngineRun version = runEngine("", false, "--version");
    EXPECT_TRUE(version.exited);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "pbrain-zorvik 1.08\n");

    const EngineRun help = runEngine("", false, "--help");
    EXPECT_TRUE(help.exited);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.output.rfind("Usage: pbrain-zorvik [--help | --version]\n", 0), 0u) << help.output;

    const EngineRun unknown = runEngine("START 15\n", false, "--play");
    EXPECT_TRUE(unknown.exited);
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.output, "");
}

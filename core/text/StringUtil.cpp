/*
 * Implements the text helpers and the running of a child process. Nicify lets one regular
 * expression find the word starts and passes each match to JoinGroups, which puts the spaces in.
 * QuoteArgument writes the quoting that ArgumentLine::Split undoes, and Execute relies on that
 * split to build the argument vector. Execute depends on its order: spawn, close the parent's
 * write ends, drain both pipes, then wait for the exit.
 */
#include "core/text/StringUtil.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/text/ArgumentLine.h"
#include "core/text/FlagsIterator.h"
#include "engine/collections/OrdinalIgnoreCase.h"
#include "engine/text/Regex.h"

extern char** environ;

namespace skarvel {

namespace {

// A capital after a lower-case letter or digit, digits after a letter, the capital that
// starts a word after an acronym, and runs of underscores (the next character kept).
constexpr const char* kDisplayNamePattern =
    "(?<=[a-z0-9])([A-Z])|(?<=[A-Za-z])([0-9]+)|(?<=[A-Z])([A-Z])(?=[a-z])|_+([^_]?)";
constexpr const char* kGroupJoiner = " ";
// A lone \r matches neither entry and stays in its piece.
constexpr std::string_view kSeparators[] = {"\r\n", "\n"};
// The four separators of ArgumentLine::IsSeparator plus the quote; a separator missing here would
// let an unquoted argument be split in two. Backslash is absent because it is literal unless a
// quote follows, and text with a quote is always quoted.
constexpr std::string_view kSpecialCharacters = " \t\n\v\"";
constexpr const char* kSizeFormat = "{0}{1}{2}";

const engine::Regex& DisplayNamePattern() {
    static const engine::Regex pattern(kDisplayNamePattern);
    return pattern;
}

const engine::MatchEvaluator& JoinGroupsCallback() {
    static const engine::MatchEvaluator callback = &StringUtil::JoinGroups;
    return callback;
}

// The range from \t to \r also covers \n, \v and \f.
bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Closes a descriptor on every way out of Execute.
class Descriptor {
public:
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }
    void Reset(int fd) noexcept {
        Close();
        fd_ = fd;
    }
    int Get() const noexcept { return fd_; }
    void Close() noexcept {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    // -1 means nothing is held, which makes Close repeatable.
    int fd_ = -1;
};

[[noreturn]] void ThrowStartFailure(const std::string& program, int error) {
    throw engine::IOError("An error occurred trying to start process '" + program + "': " + std::strerror(error));
}

void MakePipe(Descriptor& read, Descriptor& write, const std::string& program) {
    int fds[2];
    // Close-on-exec keeps these ends out of other programs started meanwhile, whose copies of a
    // write end would delay end of file. The copies made by dup2 in the child lack the flag and
    // survive.
    if (::pipe2(fds, O_CLOEXEC) != 0) ThrowStartFailure(program, errno);
    read.Reset(fds[0]);
    write.Reset(fds[1]);
}

// Reads both pipes until each reaches its end, so that neither can fill up and stall the program.
void Drain(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            throw engine::IOError(std::string("Reading the process output failed: ") + std::strerror(errno));
        }
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, including a bare hang-up, since the read returning 0 is
            // what ends the stream.
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // poll skips negative descriptors, so a finished pipe is neither reported nor
                // counted down again.
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

int32_t WaitForExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw engine::IOError(std::string("Waiting for the process failed: ") + std::strerror(errno));
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A program killed by a signal gets 128 plus its number, so signal 9 gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

bool StringUtil::EqualsIgnoreCase(std::optional<std::string_view> a, std::optional<std::string_view> b) noexcept {
    if (!a || !b) return !a && !b;
    return engine::OrdinalIgnoreCaseEqual{}(*a, *b);
}

bool StringUtil::IsNullOrEmpty(std::optional<std::string_view> text) noexcept { return !text || text->empty(); }

std::vector<std::string> StringUtil::SplitNonEmpty(std::string_view text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t length = 0;
        // At each position the first separator of the list that matches wins.
        for (std::string_view separator : kSeparators)
            if (text.substr(i).starts_with(separator)) {
                length = separator.size();
                break;
            }
        if (length == 0) {
            ++i;
            continue;
        }
        // Adjacent breaks leave i equal to start and add nothing: "a\r\n\r\nb" gives "a" and "b".
        if (i > start) pieces.emplace_back(text.substr(start, i - start));
        i += length;
        start = i;
    }
    if (text.size() > start) pieces.emplace_back(text.substr(start));
    return pieces;
}

void StringUtil::ReplaceToken(std::string& text, std::string_view token, std::optional<std::string_view> replacement) {
    // An empty token would match without moving from forward, and the loop would never end.
    if (token.empty()) throw engine::ArgumentError("String cannot be of zero length.", "oldValue");
    std::string_view with = replacement.value_or(std::string_view());
    // Built apart from text, so inserted replacements are not searched again in this call: "a" to
    // "aa" turns "aba" into "aabaa".
    std::string result;
    size_t from = 0;
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, from)) {
        result.append(text, from, at - from).append(with);
        from = at + token.size();
    }
    // A match leaves from at 1 or more, so 0 means no token was found and text stays as it is.
    if (from == 0) return;
    result.append(text, from, std::string::npos);
    text = std::move(result);
}

std::string StringUtil::FormatSize(const engine::Resolution& resolution, std::string_view middle) {
    return engine::Format(kSizeFormat, resolution.width, middle, resolution.height);
}

std::string StringUtil::Nicify(std::string_view text) {
    // In "HPBar2" the B matches as the start of a word after an acronym and the 2 as digits after
    // a letter, giving "HP Bar 2". A leading underscore becomes a space, which the trimming below
    // removes.
    std::string spaced = DisplayNamePattern().Replace(text, JoinGroupsCallback());
    size_t first = 0;
    size_t last = spaced.size();
    while (first < last && IsWhiteSpace(spaced[first])) ++first;
    while (last > first && IsWhiteSpace(spaced[last - 1])) --last;
    std::string result = spaced.substr(first, last - first);
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
    if (!result.empty()) result[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(result[0])));
    return result;
}

std::string StringUtil::JoinGroups(const engine::Match& match) {
    std::string joined;
    const engine::GroupCollection& groups = match.Groups();
    // Group 0 is the whole match and would bring the underscores back.
    for (int32_t i = 1; i < groups.Count(); ++i) {
        const engine::Group& group = groups[i];
        // Underscores at the end of the text capture an empty group, so they vanish without
        // leaving a space.
        if (group.Success() && group.Length() > 0) joined.append(kGroupJoiner).append(group.ValueSpan());
    }
    return joined;
}

std::string StringUtil::QuoteArgument(std::string_view text, bool force) {
    // Empty text is quoted even without force, because bare it would disappear when the line is
    // split.
    if (!force && !text.empty() && text.find_first_of(kSpecialCharacters) == std::string_view::npos)
        return std::string(text);
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    // Backslashes are held back until the next character shows whether they must be doubled.
    size_t backslashes = 0;
    for (char c : text) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled and the quote escaped; elsewhere they stay as they are.
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, '\\');
    quoted += '"';
    return quoted;
}

int32_t StringUtil::Execute(const std::string& program, std::string_view argumentLine, std::string& output) {
    std::vector<std::string> arguments = ArgumentLine::Split(argumentLine);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    // argv points into the strings of arguments, which must stay unchanged until the spawn
    // returns.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    Descriptor outRead, outWrite, errRead, errWrite;
    MakePipe(outRead, outWrite, program);
    MakePipe(errRead, errWrite, program);

    posix_spawn_file_actions_t actions;
    if (int error = posix_spawn_file_actions_init(&actions)) ThrowStartFailure(program, error);
    // Only the two output streams are redirected; standard input is inherited from the caller.
    posix_spawn_file_actions_adddup2(&actions, outWrite.Get(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errWrite.Get(), STDERR_FILENO);
    pid_t pid = 0;
    // Searched on PATH when the name has no directory, as the runtime resolves a program; never a shell.
    int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error number, so errno is not consulted.
    if (error != 0) ThrowStartFailure(program, error);
    // While the parent holds its own write ends the pipes never reach end of file, and Drain would
    // wait forever.
    outWrite.Close();
    errWrite.Close();

    std::string out, err;
    try {
        Drain(outRead.Get(), errRead.Get(), out, err);
    } catch (...) {
        // With its pipes closed the program cannot stall on a full one.
        outRead.Close();
        errRead.Close();
        // Reaps the child before the error goes on, so no zombie remains.
        WaitForExit(pid);
        throw;
    }
    int32_t exitCode = WaitForExit(pid);
    // Assigned only here, so output keeps its old content when an exception is thrown.
    output = exitCode != 0 ? std::move(err) : std::move(out);
    return exitCode;
}

// No bit is tested until the sequence is enumerated; a mask of 10 yields 2, then 8.
std::shared_ptr<engine::IEnumerable<int32_t>> StringUtil::GetFlags(int32_t mask) {
    return std::make_shared<FlagsIterator>(mask);
}

} // namespace skarvel

// Start-up of the editor to its first frame, with the plug-in loaded: the
// program is started with --exit-after-first-frame and timed until it says
// "first frame". The floor is starting a program that does nothing.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

// Seconds from the start of `argv` until it prints `until` (or ends, for an
// empty one); negative when it could not be run.
double TimeProgram(const char* const argv[], const char* until)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0)
    {
        close(pipeEnds[0]);
        return -1.0;
    }
    std::string output;
    char buffer[256];
    auto end = std::chrono::steady_clock::now();
    for (;;)
    {
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        output.append(buffer, static_cast<size_t>(got));
        if (*until && output.find(until) != std::string::npos)
            break;
    }
    end = std::chrono::steady_clock::now();
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (*until && output.find(until) == std::string::npos)
        return -1.0;
    return std::chrono::duration<double>(end - start).count();
}

void Measure(benchmark::State& state, const char* const argv[], const char* until)
{
    for (auto _ : state)
    {
        const double seconds = TimeProgram(argv, until);
        if (seconds < 0)
        {
            state.SkipWithError("the program did not run (is there a display?)");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartupToFirstFrame(benchmark::State& state)
{
    const char* const argv[] = {FLARIONS_PROGRAM, "--exit-after-first-frame", nullptr};
    Measure(state, argv, "first frame\n");
}

// The floor: starting and ending a program that does nothing.
void BM_StartEmptyProgram(benchmark::State& state)
{
    const char* const argv[] = {"/bin/true", nullptr};
    Measure(state, argv, "");
}

} // namespace

BENCHMARK(BM_StartEmptyProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartupToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

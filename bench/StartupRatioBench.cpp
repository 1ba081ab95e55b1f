#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Seconds from the start of the process to its normal exit; negative when it failed.
double runProcess(const std::string& program, const std::vector<std::string>& environment) {
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The real program and a bare Qt window, each from exec to its first paint and back to a normal exit,
// under the offscreen platform, or the one MOLVARIA_STARTUP_PLATFORM names (xcb with the DISPLAY given, for
// an X server); "ratio" is the program's time over the bare window's.
void StartupRatio(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "molvaria-startup-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path home = pattern;
    std::vector<std::string> environment = {
        "HOME=" + home.string(),
        "XDG_DATA_HOME=" + (home / "data").string(),
        "XDG_CONFIG_HOME=" + (home / "config").string(),
        "XDG_RUNTIME_DIR=" + home.string(),
        "MOLVARIA_QUIT_AFTER_FIRST_PAINT=1",
    };
    const char* platform = std::getenv("MOLVARIA_STARTUP_PLATFORM");
    environment.push_back(std::string("QT_QPA_PLATFORM=") + (platform && *platform ? platform : "offscreen"));
    if (const char* display = std::getenv("DISPLAY")) environment.push_back(std::string("DISPLAY=") + display);
    if (const char* path = std::getenv("PATH")) environment.push_back(std::string("PATH=") + path);
    // The first run creates the user's base directory from the shipped data: not measured.
    if (runProcess(MOLVARIA_EXECUTABLE, environment) < 0 || runProcess(MOLVARIA_BARE_WINDOW, environment) < 0) {
        state.SkipWithError("a program did not start and end normally");
        fs::remove_all(home);
        return;
    }
    double program = 0;
    double bare = 0;
    for (auto _ : state) {
        const double p = runProcess(MOLVARIA_EXECUTABLE, environment);
        const double b = runProcess(MOLVARIA_BARE_WINDOW, environment);
        if (p < 0 || b < 0) {
            state.SkipWithError("a program did not end normally");
            break;
        }
        program += p;
        bare += b;
        state.SetIterationTime(p);
    }
    if (bare > 0) state.counters["ratio"] = program / bare;
    state.counters["bare_ms"] = benchmark::Counter(bare * 1000, benchmark::Counter::kAvgIterations);
    fs::remove_all(home);
}

} // namespace

BENCHMARK(StartupRatio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

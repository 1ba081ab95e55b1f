#include "BenchApplication.h"
#include "core/platform/Message.h"
#include "gui/shell/MolvariaApp.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

QApplication& application() {
    return BenchApplication();
}

// From the start of start-up to the main window shown, then shut-down, with the shipped databases in a
// base directory of their own.
void StartupShutdown(benchmark::State& state) {
    application();
    std::string pattern = (fs::temp_directory_path() / "molvaria-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path root = pattern;
    fs::create_directories(root / "base/Bases");
    for (const char* name : {"Base Molvaria", "Options Molvaria"})
        fs::copy_file(fs::path(MOLVARIA_SHARE_DIR) / "Bases" / name, root / "base/Bases" / name);

    CMolvariaApp::Environment environment;
    environment.currentDirectory = (root / "base").string();
    environment.shippedDirectory = MOLVARIA_SHARE_DIR;
    environment.userDataDirectory = (root / "user").string();
    environment.settingsFile = QString::fromStdString((root / "settings.ini").string());
    environment.arguments = {QStringLiteral("molvaria")};

    MessageRecorder messages; // a failure must not wait on a message box
    for (auto _ : state) {
        CMolvariaApp app(environment);
        if (!app.InitInstance()) state.SkipWithError("start-up failed");
        app.ExitInstance();
    }
    fs::remove_all(root);
}

} // namespace

BENCHMARK(StartupShutdown)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "core/species/SorvekDataBase.h"
#include "gui/shell/MolvariaApp.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs of the application for a user with an empty home folder, started from an empty folder.
class SpeciesDatabaseStartup : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "molvaria-species-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        fs::create_directories(m_root / "home");
        fs::create_directories(m_root / "cwd");
        Save("HOME", (m_root / "home").string().c_str());
        Save("XDG_DATA_HOME", nullptr);
        Save("XDG_CONFIG_HOME", (m_root / "home/.config").string().c_str());
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        fs::remove_all(m_root);
    }
    void Save(const char* name, const char* value) {
        const char* old = std::getenv(name);
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    template <typename During> void RunOnce(During during) {
        CMolvariaApp::Environment environment;
        environment.currentDirectory = (m_root / "cwd").string();
        environment.shippedDirectory = MOLVARIA_SHARE_DIR;
        environment.settingsFile = QString::fromStdString((m_root / "settings.ini").string());
        environment.arguments = QStringList{QStringLiteral("molvaria")};
        CMolvariaApp app(environment);
        ASSERT_TRUE(app.InitInstance());
        during(app);
        app.ExitInstance();
        EXPECT_EQ(GetSorvekDataBase(), nullptr);
    }
    std::string SpeciesFile() const {
        return (m_root / "home/.local/share/Molvaria/Bases/Base_solution.sv3").string();
    }

    fs::path m_root;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(SpeciesDatabaseStartup, CreatedAtStartUpAndAskedAboutAtShutDown) {
    MessageRecorder messages;
    RunOnce([&](CMolvariaApp& app) {
        ASSERT_NE(GetSorvekDataBase(), nullptr);
        EXPECT_EQ(GetSorvekDataBase()->GetFichier(), app.GetSpeciesDatabasePath());
        EXPECT_EQ(GetSorvekDataBase()->GetEspeceListe()->GetSize(), 156);
    });
    EXPECT_TRUE(messages.Messages().empty()) << ::testing::PrintToString(messages.Texts());
    const std::vector<std::uint8_t> first = ReadFileBytes(SpeciesFile());

    // Declined at shut-down: the file stays as it was.
    messages.QueueAnswer(MessageAnswer::no);
    RunOnce([&](CMolvariaApp&) {
        CDataEspece espece;
        espece.m_formules[0] = "Nouvelle";
        EXPECT_EQ(GetSorvekDataBase()->NewEspece(espece), 157);
    });
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kQuestionSauverEspeces});
    EXPECT_EQ(ReadFileBytes(SpeciesFile()), first);

    // Accepted: the new species is there at the next start.
    messages.Clear();
    RunOnce([&](CMolvariaApp&) {
        CDataEspece espece;
        espece.m_formules[0] = "Nouvelle";
        GetSorvekDataBase()->NewEspece(espece);
    });
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kQuestionSauverEspeces});
    RunOnce([&](CMolvariaApp&) { EXPECT_EQ(GetSorvekDataBase()->GetFormuleEspece(157), "Nouvelle"); });
}

} // namespace

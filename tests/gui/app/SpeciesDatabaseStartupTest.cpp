/*
 * Starts and stops the whole application against one temporary user folder and follows the species
 * base across those runs. Each run goes through RunOnce, which also checks that the global base is
 * gone after shut-down, while a message recorder answers the question about saving. The runs
 * depend on one another: each finds the file that the run before it left.
 */
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "core/species/SorvekDataBase.h"
#include "gui/app/FreshUserSupport.h"
#include "gui/shell/MolvariaApp.h"

#include <gtest/gtest.h>

namespace {

// Runs of the application for a user with an empty home folder, started from an empty folder.
class SpeciesDatabaseStartup : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_user.Make("molvaria-species")); }
    // An ASSERT that fails here leaves only RunOnce, so the test itself goes on to its next step.
    template <typename During> void RunOnce(During during) {
        CMolvariaApp app(m_user.Environment());
        ASSERT_TRUE(app.InitInstance());
        during(app);
        app.ExitInstance();
        EXPECT_EQ(GetSorvekDataBase(), nullptr);
    }
    std::string SpeciesFile() const {
        return (m_user.Root() / "home/.local/share/Molvaria/Bases/Base_solution.sv3").string();
    }

    FreshUser m_user;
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
        // The base starts with 156 species, so the added one gets number 157.
        EXPECT_EQ(GetSorvekDataBase()->NewEspece(espece), 157);
    });
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kQuestionSauverEspeces});
    EXPECT_EQ(ReadFileBytes(SpeciesFile()), first);

    // Accepted: the new species is there at the next start.
    messages.Clear();
    // No answer is queued this time, so the recorder's default reply has to be one that saves.
    RunOnce([&](CMolvariaApp&) {
        CDataEspece espece;
        espece.m_formules[0] = "Nouvelle";
        GetSorvekDataBase()->NewEspece(espece);
    });
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kQuestionSauverEspeces});
    RunOnce([&](CMolvariaApp&) { EXPECT_EQ(GetSorvekDataBase()->GetFormuleEspece(157), "Nouvelle"); });
}

} // namespace

#include "gui/app/CommandInterrupt.h"

#include "core/calculator/Calculateur.h"
#include "core/calculator/CommandBudget.h"
#include "core/calculator/GrapheConsole.h"
#include "core/calculator/ScriptFrame.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class GrapheMuet : public GrapheConsole {
public:
    void UpdateGraphe(int, int, const std::string&) override {}
    void AddCourbesMatrice(int, const matrice&) override {}
};

// Keys typed while a long command runs: Esc stops it, every other key is held back rather than reaching a
// field (and starting something else inside the command); the status bar says how to stop.
TEST(CommandInterrupt, EscStopsTheCommandAndOtherKeysWait) {
    QLineEdit edit;
    QStringList status;
    const CommandLimits previous = GetCommandLimits();
    CommandLimits limits;
    limits.progressEvery = std::chrono::milliseconds(0);
    SetCommandLimits(limits);
    {
        CCommandInterrupt interrupt([&](const QString& text) { status << text; });
        QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
        QCoreApplication::postEvent(&edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));

        ScriptFrame frame;
        CCalculateur calculateur(nullptr, &frame);
        GrapheMuet graphe;
        int code = 0;
        bool hasValue = false;
        double value = 0.0;
        EXPECT_EQ(calculateur.ExecuteCommande(graphe, "Plot(x, x=0..1, points=100)", code, hasValue, value),
                  "Calcul interrompu par l'utilisateur (tracé : 1 point calculé sur 101)");
        EXPECT_EQ(status, QStringList{CCommandInterrupt::kTexteEnCours});
        EXPECT_TRUE(edit.text().isEmpty());

        // Esc is not remembered for the next command.
        status.clear();
        EXPECT_EQ(calculateur.ExecuteCommande(graphe, "Plot(x, x=0..1, points=3)", code, hasValue, value),
                  "Tracé de la fonction valide");
        EXPECT_EQ(status.size(), 4); // a poll after each of the four points
    }
    SetCommandLimits(previous);
}

} // namespace

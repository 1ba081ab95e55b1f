/*
 * Gives each test a private species database that it may change, and puts the application's global
 * state back afterwards. SetUp copies the main database, builds the species file from it, installs
 * both and switches to kModeProf; TearDown restores the saved pointers and mode. The static
 * helpers find a dialog's controls by their number, which is the Qt object name.
 */
#pragma once

#include "core/app/Databases.h"
#include "core/app/UserMode.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/Message.h"
#include "core/species/FormulaHelpers.h"
#include "core/species/SorvekDataBase.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// A temporary base directory with a copy of the shipped main database and the species file built from it,
// both installed as the application's.
class SpeciesDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        const std::filesystem::path bases = std::filesystem::path(m_dir.path().toStdString()) / "Bases";
        std::filesystem::create_directories(bases);
        std::filesystem::copy_file(std::string(MOLVARIA_SHARE_DIR) + "/Bases/Base Molvaria", bases / "Base Molvaria");
        m_db.Open((bases / "Base Molvaria").string());
        m_mainPrecedente = GetMainDatabase();
        SetMainDatabase(&m_db);
        // Elements cached from another main database must not survive the switch, so the cache is
        // reset here and again in TearDown.
        ResetElementCache();
        m_fichier = (bases / kNomFichierEspeces).string();
        MessageRecorder construction;
        m_base = std::make_unique<CSorvekDataBase>(m_fichier, &m_db);
        ASSERT_TRUE(m_base->IsEnregistrable());
        m_precedente = SetSorvekDataBase(m_base.get());
        m_mode = GetUserMode();
        SetUserMode(kModeProf);
    }
    void TearDown() override {
        SetUserMode(m_mode);
        SetSorvekDataBase(m_precedente);
        SetMainDatabase(m_mainPrecedente);
        ResetElementCache();
    }
    int IdDe(const std::string& formule) const {
        int forme = 0;
        return m_base->GetEspeceListe()->FindByFormule(formule, forme);
    }
    template <class T = QWidget> static T* Ctrl(QWidget& dlg, int id) {
        // A missing control records a failure and yields null, which is why the helpers below test
        // the pointer.
        T* w = dlg.findChild<T*>(QString::number(id));
        EXPECT_NE(w, nullptr) << id;
        return w;
    }
    // Enabled and not hidden by the dialog (the dialog itself is never shown offscreen).
    static bool Actif(QWidget& dlg, int id) {
        QWidget* w = Ctrl(dlg, id);
        return w && w->isEnabled() && w->isVisibleTo(&dlg);
    }
    static bool Visible(QWidget& dlg, int id) {
        QWidget* w = Ctrl(dlg, id);
        return w && w->isVisibleTo(&dlg);
    }
    static void Clic(QWidget& dlg, int id) {
        if (auto* b = Ctrl<QAbstractButton>(dlg, id)) b->click();
    }

    // Members are destroyed in reverse order: the species base, then the main database it was
    // built from, then the directory holding their files.
    QTemporaryDir m_dir;
    CDaoDatabase m_db;
    CDaoDatabase* m_mainPrecedente = nullptr;
    std::string m_fichier;
    std::unique_ptr<CSorvekDataBase> m_base;
    CSorvekDataBase* m_precedente = nullptr;
    int m_mode = 0;
};

#pragma once

#include "gui/collections/DLOGCollection.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Answers the collection dialogs as a user would: "Ajouter" names the row and its category; otherwise the
// first stored row is chosen with "Utiliser la sélection en cours".
struct PiloteCollection {
    bool ajouter = false;
    int ouvertures = 0;
    int operator()(QDialog& d) {
        if (auto* ajout = dynamic_cast<CDLOGAjoutCollection*>(&d)) {
            ajout->findChild<QLineEdit*>(QStringLiteral("1084"))->setText(QStringLiteral("Stockée"));
            ajout->GetCombo()->setEditText(QStringLiteral("Cours"));
            return QDialog::Accepted;
        }
        auto* dlg = dynamic_cast<CDLOGCollection*>(&d);
        if (!dlg) return QDialog::Rejected;
        ++ouvertures;
        if (ajouter) {
            auto* bouton = dlg->findChild<QAbstractButton*>(QStringLiteral("1646"));
            EXPECT_NE(bouton, nullptr);
            if (bouton) bouton->click();
            return QDialog::Rejected;
        }
        QTreeWidgetItem* racine = dlg->GetArbre()->topLevelItem(0);
        EXPECT_NE(racine, nullptr);
        if (!racine || racine->childCount() < 1) return QDialog::Rejected;
        dlg->GetArbre()->setCurrentItem(racine->child(0));
        return QDialog::Accepted;
    }
};

#pragma once

#include <QString>

#include <string>

class QHBoxLayout;
class QPushButton;
class QWidget;

struct BoutonsCalculsPonctuels {
    QPushButton* calculer = nullptr;
    QPushButton* effacer = nullptr;
    QPushButton* revenir = nullptr;
};

// Every point-calculation dialog puts the same command column beside its table, so that the buttons keep
// one look and one set of control IDs from study to study.
BoutonsCalculsPonctuels AjouterBoutonsCalculsPonctuels(QWidget* dialogue, QHBoxLayout* ligne,
                                                       const QString& bulleCalculer);

// A blank cell is skipped rather than refused.
bool SaisieVide(const std::string& texte);

// What a point table shows in place of a number its study could not give: a value never reached has no time
// (an empty cell, as in every point table); a time the run cannot reach says so.
inline constexpr const char* kTexteTempsNonAtteint = "temps non atteint";
// A value of a point table with three significant digits ("0.0552" where the automatic notation writes
// "0.055"), the word of a time not reached for NaN.
std::string TexteValeurPonctuelle(double valeur);

#pragma once

#include <QDialog>

#include <array>
#include <string>

class QLabel;
class QLineEdit;

// "Calculatrice": a formula f(x) built with buttons or typed, nine constant letters and x, evaluated by
// the formula parser; formulas saved to and loaded from .FKT files.
class CDLOGCalculatrice : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 295;

    explicit CDLOGCalculatrice(QWidget* parent = nullptr);

    // Appends the text at the end of the formula.
    void Insere(const QString& texte);
    void OnEnter();
    void OnDelete();
    void OnUndo();
    bool Enregistre(const std::string& chemin);
    bool Charge(const std::string& chemin);

    QLineEdit* GetFormule() const { return m_formule; }
    QLabel* GetMessage() const { return m_message; }
    QLineEdit* GetConstante(int i) const { return m_constantes[static_cast<std::size_t>(i)]; }

private:
    // The nine constants and x; false (message shown, focus on the field) when one is not a number.
    bool litValeurs(std::array<double, 10>& valeurs);
    void onSave();
    void onLoad();

    QLineEdit* m_formule;
    QLabel* m_message;
    std::array<QLineEdit*, 10> m_constantes{}; // B F G H J K M N U, then x
    QString m_precedente;
    std::string m_fichier = "Test.fkt";
};

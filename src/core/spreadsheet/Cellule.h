#pragma once

#include "core/platform/Object.h"

#include <string>

// One cell of a spreadsheet column. Its row and column are where the grid puts it back; cells made by a
// reset keep row 0 and column 0.
class CCellule : public CObject {
    DECLARE_SERIAL(CCellule)
public:
    enum : int { kJamais = 0, kTexte = 1, kNombre = 2 };

    CCellule() = default;
    CCellule(const CCellule&) = default;
    CCellule& operator=(const CCellule&) = default;
    CCellule(CCellule&&) noexcept = default;
    CCellule& operator=(CCellule&&) noexcept = default;

    // Kind 2: the value and its text (automatic notation, 3 digits).
    void SetValeur(double valeur);
    // Kind 1: the text, value 0.
    void SetTexte(const std::string& texte);
    void SetPosition(int ligne, int colonne) {
        m_ligne = ligne;
        m_colonne = colonne;
    }

    int GetLigne() const { return m_ligne; }
    int GetColonne() const { return m_colonne; }
    int GetType() const { return m_type; }
    const std::string& GetTexte() const { return m_texte; }
    double GetValeur() const { return m_valeur; }

    void Serialize(CArchive& ar) override;

private:
    int m_ligne = 0; // data row from 0 (grid row - 5)
    int m_colonne = 0;
    int m_type = kJamais;
    std::string m_texte;
    double m_valeur = 0.0;
};

#pragma once

#include "core/platform/Geometry.h"

#include <optional>
#include <string>
#include <vector>

// Spreadsheet-style number format codes, as users type them for the graduation labels of a graph axis:
// sections separated by ";", each with optional bracketed conditions ("[>=100]") or colour names, digit
// placeholders "#", "0", "?", a thousands separator ",", decimals after ".", "%" and "~" (no minus sign),
// scaling by thousands with trailing commas, and literal text around the number. "%.3lf" is taken as
// "#,###.000". The separators written are those given once by the application (" " and "." until then).

struct CFrmCondition {
    enum : int { kEgal, kDifferent, kInferieur, kSuperieur, kInferieurEgal, kEgalInferieur, kSuperieurEgal,
                 kEgalSuperieur };
    double m_valeur = 0.0;
    int m_operateur = kEgal;
    bool Test(double x) const;
};

class CFrmSection {
public:
    enum : int { kDiese = 1, kZero = 2, kInterrogation = 4, kVirgule = 8 };
    enum : int { kCouleur = 1, kMilliers = 2, kPourcent = 4, kSansSigne = 8 };

    void Reset();
    // False for a part longer than 128 characters.
    bool SetCode(const std::string& morceau);
    // full: prefix, scaling, suffix and percent sign; otherwise the number alone.
    std::string Format(double x, bool complet) const;
    bool Verifie(double x) const;

    std::string m_code;
    double m_echelle = 1.0;
    int m_decimales = 0;
    int m_drapeauxEntiers = 0;
    int m_drapeauxDecimaux = 0;
    int m_drapeaux = 0;
    COLORREF m_couleur = 0;
    std::string m_prefixe;
    std::string m_suffixe;
    std::vector<CFrmCondition> m_conditions;
};

class CFormatNombre {
public:
    CFormatNombre() = default;
    explicit CFormatNombre(const std::string& code) { SetFormat(code); }

    // The application's thousands and decimal separators (the user's locale), given once at start-up.
    static void SetSeparateurs(const std::string& milliers, const std::string& decimal);
    static const std::string& GetSeparateurMilliers();
    static const std::string& GetSeparateurDecimal();

    // False for an empty code or a section that refuses its part (the previous code is kept).
    bool SetFormat(const std::string& code);
    const std::string& GetFormat() const { return m_code; }
    int GetNbSections() const { return static_cast<int>(m_sections.size()); }
    const CFrmSection& GetSection(int i) const { return m_sections.at(static_cast<std::size_t>(i)); }

    // With conditions, the first section whose conditions hold writes x in full; nothing when none holds
    // or no code is set. Without, the first section writes the number alone.
    std::optional<std::string> Format(double x, bool conditions = true) const;

private:
    std::vector<CFrmSection> m_sections;
    std::string m_code;
};

// The number part of a section: "Overflow" beyond 1e30 or beyond the room.
std::string FormatNombreSection(double x, int decimales, bool milliers, bool zeroInitial, int place);

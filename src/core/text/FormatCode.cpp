#include "core/text/FormatCode.h"

#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

std::string& Milliers() {
    static std::string s = " ";
    return s;
}

std::string& Decimal() {
    static std::string s = ".";
    return s;
}

constexpr std::array<std::string_view, 8> kOperateurs{"=", "#", "<", ">", "<=", "=<", ">=", "=>"};

struct CouleurNommee {
    std::string_view nom;
    COLORREF couleur;
};
constexpr std::array<CouleurNommee, 14> kCouleurs{{
    {"Green", RGB(0, 255, 0)},     {"Vert", RGB(0, 255, 0)},     {"Red", RGB(255, 0, 0)},
    {"Rouge", RGB(255, 0, 0)},     {"Blue", RGB(0, 0, 255)},     {"Bleu", RGB(0, 0, 255)},
    {"Magenta", RGB(255, 0, 255)}, {"Cyan", RGB(0, 255, 255)},   {"Yellow", RGB(255, 255, 0)},
    {"Jaune", RGB(255, 255, 0)},   {"White", RGB(255, 255, 255)}, {"Blanc", RGB(255, 255, 255)},
    {"Black", RGB(0, 0, 0)},       {"Noir", RGB(0, 0, 0)},
}};

bool EgalSansCasse(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int Flag(char c) {
    switch (c) {
    case '#': return CFrmSection::kDiese;
    case '0': return CFrmSection::kZero;
    case '?': return CFrmSection::kInterrogation;
    case ',': return CFrmSection::kVirgule;
    default: return 0;
    }
}

std::string Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return std::string(s.substr(b, e - b + 1));
}

constexpr int kPlace = 127;

constexpr std::array<double, 16> kPuissances{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

} // namespace

bool CFrmCondition::Test(double x) const {
    const double v = m_valeur;
    const bool egal = std::abs(v - x) <= 1e-100;
    switch (m_operateur) {
    case kEgal: return egal;
    case kDifferent: return !egal;
    case kInferieur: return x < v && !egal;
    case kSuperieur: return x > v && !egal;
    case kInferieurEgal:
    case kEgalInferieur: return x < v || egal;
    case kSuperieurEgal:
    case kEgalSuperieur: return x > v || egal;
    default: return false;
    }
}

void CFrmSection::Reset() {
    m_code.clear();
    m_echelle = 1.0;
    m_decimales = 0;
    m_drapeauxEntiers = 0;
    m_drapeauxDecimaux = 0;
    m_drapeaux = 0;
    m_couleur = 0;
    m_prefixe.clear();
    m_suffixe.clear();
}

bool CFrmSection::SetCode(const std::string& morceau) {
    if (!m_code.empty() && morceau == m_code) return true;
    Reset();
    if (morceau.empty()) return true;
    if (morceau.size() > 128) return false;
    std::string p = morceau;
    for (;;) {
        const auto ouvre = p.find('['), ferme = p.find(']');
        if (ouvre == std::string::npos || ferme == std::string::npos || ouvre > ferme) break;
        const std::string dedans = p.substr(ouvre + 1, ferme - ouvre - 1);
        p.erase(ouvre, ferme - ouvre + 1);
        bool couleur = false;
        for (const CouleurNommee& c : kCouleurs) {
            if (EgalSansCasse(dedans, c.nom)) {
                m_drapeaux |= kCouleur;
                m_couleur = c.couleur;
                couleur = true;
                break;
            }
        }
        if (couleur) continue;
        const auto chiffre = dedans.find_first_of("0123456789-");
        if (chiffre == std::string::npos || chiffre == 0) continue;
        const std::string op = Trim(std::string_view(dedans).substr(0, chiffre));
        for (std::size_t i = 0; i < kOperateurs.size(); ++i) {
            if (op == kOperateurs[i]) {
                m_conditions.push_back({std::strtod(dedans.c_str() + chiffre, nullptr), static_cast<int>(i)});
                break;
            }
        }
    }
    if (const auto pc = p.find('%'); pc != std::string::npos) {
        p.erase(pc, 1);
        m_drapeaux |= kPourcent;
        m_echelle *= 100;
    }
    if (const auto t = p.find('~'); t != std::string::npos) {
        p.erase(t, 1);
        m_drapeaux |= kSansSigne;
    }
    const auto debut = p.find_first_of("#0?,.");
    m_prefixe = p.substr(0, debut == std::string::npos ? p.size() : debut);
    p.erase(0, m_prefixe.size());
    std::size_t n = 0;
    while (n < p.size() && Flag(p[n]) != 0) m_drapeauxEntiers |= Flag(p[n++]);
    std::string dernier = p.substr(0, n);
    p.erase(0, n);
    if (!p.empty() && p[0] == '.') {
        p.erase(0, 1);
        n = 0;
        while (n < p.size() && (p[n] == '#' || p[n] == '0' || p[n] == '?')) m_drapeauxDecimaux |= Flag(p[n++]);
        m_decimales = static_cast<int>(n);
        p.erase(0, n);
        n = 0;
        while (n < p.size() && p[n] == ',') ++n;
        dernier = p.substr(0, n);
        p.erase(0, n);
    }
    int k = 0;
    for (auto it = dernier.rbegin(); it != dernier.rend() && *it == ','; ++it) ++k;
    if (k > 0) {
        m_drapeaux |= kMilliers;
        m_echelle /= std::pow(10.0, 3 * k);
    }
    m_suffixe = p;
    m_code = morceau;
    return true;
}

bool CFrmSection::Verifie(double x) const {
    return std::all_of(m_conditions.begin(), m_conditions.end(), [x](const CFrmCondition& c) { return c.Test(x); });
}

std::string FormatNombreSection(double x, int d, bool milliers, bool zeroInitial, int place) {
    if (!(std::abs(x) <= 1e30)) return "Overflow";
    d = std::clamp(d, 0, 30);
    char buf[128];
    char* fin = nullptr;
    // Integer rounding of x * 10^d is exact enough away from a tie; ties and large values take the exact
    // decimal conversion.
    const double p = std::abs(x) * kPuissances[static_cast<std::size_t>(std::min(d, 15))];
    if (d <= 15 && p < 4e15 && std::abs(p - std::floor(p) - 0.5) > 1e-6) {
        const auto n = static_cast<long long>(std::llround(p));
        char entiers[32];
        const auto r = std::to_chars(entiers, entiers + sizeof entiers, n);
        std::size_t longueur = static_cast<std::size_t>(r.ptr - entiers);
        char* w = buf;
        if (longueur <= static_cast<std::size_t>(d)) {
            *w++ = '0';
            if (d > 0) *w++ = '.';
            for (std::size_t k = longueur; k < static_cast<std::size_t>(d); ++k) *w++ = '0';
            for (std::size_t k = 0; k < longueur; ++k) *w++ = entiers[k];
        } else {
            const std::size_t ent = longueur - static_cast<std::size_t>(d);
            for (std::size_t k = 0; k < ent; ++k) *w++ = entiers[k];
            if (d > 0) *w++ = '.';
            for (std::size_t k = ent; k < longueur; ++k) *w++ = entiers[k];
        }
        fin = w;
    } else {
        fin = std::to_chars(buf, buf + sizeof buf, std::abs(x), std::chars_format::fixed, d).ptr;
    }
    const std::string_view texte(buf, static_cast<std::size_t>(fin - buf));
    const std::size_t pos = texte.find('.');
    const std::string_view entier = texte.substr(0, pos);
    const std::string_view fraction = pos == std::string_view::npos ? std::string_view() : texte.substr(pos + 1);
    // The digits and the point's position among them, leading zeros left out as the C runtime's _fcvt does.
    int point = 0;
    char chiffres[128];
    std::size_t nb = 0;
    if (entier != "0") {
        for (char c : entier) chiffres[nb++] = c;
        for (char c : fraction) chiffres[nb++] = c;
        point = static_cast<int>(entier.size());
    } else {
        const auto nz = fraction.find_first_not_of('0');
        const std::string_view reste = nz == std::string_view::npos ? fraction : fraction.substr(nz);
        if (nz != std::string_view::npos) point = -static_cast<int>(nz);
        for (char c : reste) chiffres[nb++] = c;
    }
    const std::string& sepMilliers = Milliers();
    const std::string& sepDecimal = Decimal();
    // A value that rounds to zero at these decimals has no sign to show.
    const bool moins = x < -1e-100 && std::any_of(chiffres, chiffres + nb, [](char c) { return c != '0'; });
    const std::size_t besoin = (d > 0 ? sepDecimal.size() : 0) +
                               std::max<std::size_t>(std::size_t(d) + 1, nb) + (moins ? 1 : 0) +
                               (milliers ? sepMilliers.size() * (std::max(point, 0) / 3) : 0);
    if (besoin > static_cast<std::size_t>(std::max(place, 0))) return "Overflow";
    std::string r;
    r.reserve(besoin + 8);
    if (moins) r += '-';
    if (point <= 0) {
        if (zeroInitial) r += '0';
        if (point < 0 && d > 0) {
            r += sepDecimal;
            r.append(static_cast<std::size_t>(std::min(-point, d)), '0');
        }
    }
    for (int i = 0; i < static_cast<int>(nb); ++i) {
        if (milliers && i > 0 && i < point && (point - i) % 3 == 0) r += sepMilliers;
        else if (i == point) r += sepDecimal;
        r += chiffres[i];
    }
    return r;
}

std::string CFrmSection::Format(double x, bool complet) const {
    std::string r;
    r.reserve(32);
    if (complet) {
        if (m_drapeaux & (kPourcent | kMilliers)) x *= m_echelle;
        r = m_prefixe;
    }
    constexpr int placeholders = kDiese | kZero | kInterrogation;
    if ((m_drapeauxEntiers | m_drapeauxDecimaux) & placeholders) {
        const int place = complet ? kPlace - static_cast<int>(m_prefixe.size() + m_suffixe.size()) : kPlace;
        const std::string nombre = FormatNombreSection(x, m_decimales, (m_drapeauxEntiers & kVirgule) != 0,
                                                       (m_drapeauxEntiers & kZero) != 0, place);
        const bool sansSigne = complet && (m_drapeaux & kSansSigne) && x < 0 && !nombre.empty() && nombre[0] == '-';
        r.append(nombre, sansSigne ? 1 : 0);
    }
    if (m_decimales > 0 && (r.empty() || r.back() != 'w')) { // "Overflow" keeps its letters
        std::size_t fin = r.size();
        while (fin > 0 && r[fin - 1] == '0') --fin;
        if (m_drapeauxDecimaux & kDiese) r.erase(fin);
        else if (m_drapeauxDecimaux & kInterrogation) std::fill(r.begin() + static_cast<std::ptrdiff_t>(fin), r.end(), ' ');
    }
    if (complet) {
        r += m_suffixe;
        if (m_drapeaux & kPourcent) r += '%';
    }
    return r;
}

void CFormatNombre::SetSeparateurs(const std::string& milliers, const std::string& decimal) {
    Milliers() = milliers.substr(0, 16);
    Decimal() = decimal.empty() ? std::string(".") : decimal.substr(0, 16);
}

const std::string& CFormatNombre::GetSeparateurMilliers() {
    return Milliers();
}

const std::string& CFormatNombre::GetSeparateurDecimal() {
    return Decimal();
}

bool CFormatNombre::SetFormat(const std::string& codeDonne) {
    if (codeDonne.empty()) return false;
    if (codeDonne == m_code && !m_sections.empty()) return true;
    std::string code = codeDonne;
    if (code.front() == '%' && code.size() >= 2 && code.ends_with("lf") && code.find('.') != std::string::npos) {
        const int d = ParseEntier(code.substr(code.find('.') + 1));
        code = "#,###";
        if (d > 0) code += "." + std::string(static_cast<std::size_t>(std::min(d, 30)), '0');
    }
    const int separateurs = static_cast<int>(std::count(code.begin(), code.end(), ';'));
    const int nb = separateurs + (code.back() == ';' ? 0 : 1);
    std::vector<CFrmSection> sections(static_cast<std::size_t>(nb));
    std::size_t debut = 0;
    for (int i = 0; i < nb; ++i) {
        const auto fin = code.find(';', debut);
        const std::string morceau = code.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
        // A refused code changes nothing: the sections already parsed belong to the code kept.
        if (!sections[static_cast<std::size_t>(i)].SetCode(morceau)) return false;
        debut = fin == std::string::npos ? code.size() : fin + 1;
    }
    const bool aucune = std::all_of(sections.begin(), sections.end(),
                                    [](const CFrmSection& s) { return s.m_conditions.empty(); });
    if (aucune && nb == 2) sections[0].m_conditions.push_back({0.0, CFrmCondition::kSuperieurEgal});
    if (aucune && nb >= 3) {
        sections[0].m_conditions.push_back({0.0, CFrmCondition::kSuperieur});
        sections[1].m_conditions.push_back({0.0, CFrmCondition::kInferieur});
    }
    m_sections = std::move(sections);
    m_code = codeDonne;
    return true;
}

std::optional<std::string> CFormatNombre::Format(double x, bool conditions) const {
    if (m_code.empty() || m_sections.empty()) return std::nullopt;
    if (!conditions) return m_sections.front().Format(x, false);
    for (const CFrmSection& section : m_sections)
        if (section.Verifie(x)) return section.Format(x, true);
    return std::nullopt;
}

/*
 * Keeps the element systems of a potential-pH diagram with its abscissa, ranges and options, and
 * carries them to and from an archive and a compact text. In the text a system is identified
 * through the redox systems of the database, and reading rebuilds a CPotpH from that identifier,
 * its concentration, its mask and the list's options. Both ways of loading work aside first, in
 * local variables or in a copy, and assign at the end, so the list is not left half read. The
 * helpers that write and look up a system's text have to change together.
 */
#include "core/studies/solutions/PotpHListe.h"

#include "core/platform/Archive.h"
#include "core/species/SorvekDataBase.h"
#include "core/species/SystemeRedox.h"
#include "core/text/NumberFormat.h"

#include <cstdint>

IMPLEMENT_SERIAL(CPotpHListe, CObject, 1)

namespace {

// Bound handed to ReadObjets when the systems are loaded from an archive.
constexpr std::size_t kMaxSystemes = 1000;

// Empty fields are kept, so n separators give n + 1 fields: "a##b" gives "a", "" and "b", and an
// empty text gives one empty field. Reading by groups of three relies on this, since a dropped
// field would shift the ones after it.
std::vector<std::string> decouper(const std::string& texte, char separateur) {
    std::vector<std::string> champs;
    std::size_t debut = 0;
    while (true) {
        const std::size_t fin = texte.find(separateur, debut);
        champs.push_back(texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        if (fin == std::string::npos) break;
        debut = fin + 1;
    }
    return champs;
}


// A system is stored by its symbol, or by its name when another system shares the symbol (Carbone and
// Ethanol are both "C"); it is read back by symbol, then by name.
std::string texteSysteme(const CSystemeRedoxListe& liste, int id) {
    const std::string symbole = liste.GetSymboleById(id);
    int meme = 0;
    for (int i = 0; i < liste.GetSize(); ++i)
        if (liste.GetSymboleAt(i) == symbole) ++meme;
    if (meme <= 1) return symbole;
    const int index = liste.GetIndexById(id);
    return index >= 0 ? liste.GetNomAt(index) : symbole;
}

// Counts the systems bearing the text as symbol: exactly one settles it. With none or several, the
// names are tried, so "Carbone" is found although "C" is shared. A shared symbol that is no name
// falls back to the symbol lookup, and an unknown text gives -1.
int idSysteme(const CSystemeRedoxListe& liste, const std::string& texte) {
    int meme = 0;
    for (int i = 0; i < liste.GetSize(); ++i)
        if (liste.GetSymboleAt(i) == texte) ++meme;
    if (meme == 1) return liste.GetIdBySymbole(texte);
    for (int i = 0; i < liste.GetSize(); ++i)
        if (liste.GetNomAt(i) == texte) return liste.GetIdAt(i);
    return meme > 1 ? liste.GetIdBySymbole(texte) : -1;
}

} // namespace

CPotpHListe::CPotpHListe(const CPotpHListe& other) : CObject(other) {
    *this = other;
}

// The declared copy operations leave the class without a move assignment, so assigning a temporary
// also comes here and copies the systems. A new member has to be added to this list by hand.
CPotpHListe& CPotpHListe::operator=(const CPotpHListe& other) {
    if (this != &other) {
        m_options = other.m_options;
        m_abscisse = other.m_abscisse;
        m_nomAbscisse = other.m_nomAbscisse;
        m_eau = other.m_eau;
        m_xmin = other.m_xmin;
        m_xmax = other.m_xmax;
        m_Emin = other.m_Emin;
        m_Emax = other.m_Emax;
        m_bornesDefaut = other.m_bornesDefaut;
        m_reserve = other.m_reserve;
        m_systemes = CopieObjets(other.m_systemes);
    }
    return *this;
}

void CPotpHListe::Reset() {
    m_abscisse = CPotpH::kEspeceHydroxyde;
    m_nomAbscisse = "pH";
    m_eau = 0;
    m_xmin = 0.0;
    m_xmax = 14.0;
    m_Emin = -1.0;
    m_Emax = 1.5;
    m_bornesDefaut = 1;
    m_reserve = -1;
    m_systemes.clear();
}

// The reset has to come first, or it would overwrite the abscissa and the water flag set below.
// Systems already in the list are not recomputed with the new slope.
void CPotpHListe::SetOptions(bool reset, double pente, int abscisse, bool eau) {
    if (reset) Reset();
    m_options.m_pente = pente;
    m_abscisse = abscisse;
    // A ligand gets the generic name "pX" here, whereas SetContenuCollection stores its formula.
    m_nomAbscisse = abscisse == CPotpH::kEspeceHydroxyde ? "pH" : "pX";
    m_eau = eau ? 1 : 0;
}

void CPotpHListe::GetBornes(double& xmin, double& xmax, double& Emin, double& Emax) const {
    xmin = m_xmin;
    xmax = m_xmax;
    Emin = m_Emin;
    Emax = m_Emax;
}

void CPotpHListe::SetBornes(double xmin, double xmax, double Emin, double Emax) {
    if (xmin == m_xmin && xmax == m_xmax && Emin == m_Emin && Emax == m_Emax) return;
    m_xmin = xmin;
    m_xmax = xmax;
    m_Emin = Emin;
    m_Emax = Emax;
    m_bornesDefaut = 0;
}

void CPotpHListe::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteObjets(ar, m_systemes);
        // The fixed-width integers and the order of the fields are the stored format; the reading
        // below must follow them one for one.
        ar << std::int32_t{1} << std::int32_t{m_abscisse} << m_nomAbscisse << m_nomAbscisse << std::int32_t{m_eau}
           << m_xmin << m_xmax << m_Emin << m_Emax << std::int32_t{m_bornesDefaut} << std::int32_t{m_reserve};
        m_options.Serialize(ar);
        return;
    }
    auto systemes = ReadObjets<CPotpH>(ar, kMaxSystemes);
    std::int32_t version = 0, abscisse = 0, eau = 0, defaut = 0, reserve = 0;
    std::string nom;
    double xmin = 0, xmax = 0, Emin = 0, Emax = 0;
    // The name is stored twice, so it is read twice into the same variable and the second reading
    // stays.
    ar >> version >> abscisse >> nom >> nom >> eau >> xmin >> xmax >> Emin >> Emax >> defaut >> reserve;
    COptionEpH options;
    options.Serialize(ar);
    // The members change only from here on, once the systems, the fields and the options have all
    // been read.
    m_systemes = std::move(systemes);
    m_abscisse = abscisse;
    m_nomAbscisse = std::move(nom);
    m_eau = eau;
    m_xmin = xmin;
    m_xmax = xmax;
    m_Emin = Emin;
    m_Emax = Emax;
    m_bornesDefaut = defaut;
    m_reserve = reserve;
    m_options = options;
}

void CPotpHListe::GetContenuCollection(std::string& nomAbscisse, std::string& contenu, int& eau) const {
    nomAbscisse = m_nomAbscisse;
    eau = m_eau;
    contenu.clear();
    const CSorvekDataBase* base = GetSorvekDataBase();
    for (std::size_t i = 0; i < m_systemes.size(); ++i) {
        const CPotpH& s = *m_systemes[i];
        contenu += base ? texteSysteme(*base->GetSystemeRedoxListe(), s.m_idSysteme) : std::string();
        contenu += "#" + FormatNombreCollection(s.m_C) + "#";
        // The mask is written without separators and read back one character at a time, so its
        // values must be single digits.
        for (const int m : s.m_masque)
            contenu += FormatEntier(m);
        if (i + 1 < m_systemes.size()) contenu += "#";
    }
    contenu += "[" + FormatNombreCollection(m_xmin) + "," + FormatNombreCollection(m_xmax) + "," +
               FormatNombreCollection(m_Emin) + "," + FormatNombreCollection(m_Emax) + "]";
}

bool CPotpHListe::SetContenuCollection(const std::string& nomAbscisse, const std::string& contenu, int eau) {
    CPotpHListe copie(*this);
    copie.m_eau = eau;
    const CSorvekDataBase* base = GetSorvekDataBase();
    if (nomAbscisse == "pH") {
        copie.m_abscisse = CPotpH::kEspeceHydroxyde;
        copie.m_nomAbscisse = "pH";
    } else {
        int index = 0;
        const CDataEspeceListe* especes = base ? base->GetEspeceListe() : nullptr;
        const int position = especes ? especes->FindByFormule(nomAbscisse, index) : -1;
        copie.m_abscisse = position >= 0 ? especes->GetIdAt(position) : -1;
        copie.m_nomAbscisse = position >= 0 ? nomAbscisse : std::string();
    }
    // Returns before any system is read; the work so far was done on the copy, so the list is
    // unchanged.
    if (copie.m_abscisse < 0) return false;

    std::string systemes = contenu;
    if (const std::size_t ouvrant = contenu.find('['); ouvrant != std::string::npos) {
        // Without a closing bracket the ranges run to the end of the text. Empty brackets, or
        // none, leave the current ranges.
        const std::size_t fermant = contenu.find(']', ouvrant);
        const std::string bornes =
            contenu.substr(ouvrant + 1, fermant == std::string::npos ? std::string::npos : fermant - ouvrant - 1);
        if (!bornes.empty()) {
            const std::vector<std::string> champs = decouper(bornes, ',');
            // A missing range field counts as 0: "[0,14]" sets Emin and Emax to 0.
            auto champ = [&](std::size_t i) { return i < champs.size() ? ParseNombre(champs[i]) : 0.0; };
            copie.m_xmin = champ(0);
            copie.m_xmax = champ(1);
            copie.m_Emin = champ(2);
            copie.m_Emax = champ(3);
        }
        systemes = contenu.substr(0, ouvrant);
    }
    const std::vector<std::string> champs = decouper(systemes, '#');
    // An incomplete last group is dropped by the integer division: "Fe#0.100#110#C#1" has five
    // fields and gives one group.
    const std::size_t groupes = champs.size() / 3;
    for (std::size_t g = 0; g < groupes; ++g) {
        const int id = base ? idSysteme(*base->GetSystemeRedoxListe(), champs[3 * g]) : -1;
        // A system the database does not know is skipped and the others are still read.
        if (id < 0) continue;
        std::vector<int> masque;
        for (const char c : champs[3 * g + 2])
            masque.push_back(ParseEntier(std::string(1, c)));
        copie.Add(CPotpH(copie.m_abscisse, id, ParseNombre(champs[3 * g + 1]), masque, copie.m_options.m_pente,
                         copie.m_options.m_convention));
    }
    *this = std::move(copie);
    return true;
}

std::string CPotpHListe::GetTitre(bool concentrationsCachees) const {
    std::string titre = "Diagramme potentiel-";
    // A ligand's stored name is wrapped, so "Cl-" reads "p(Cl-)".
    titre += m_abscisse == CPotpH::kEspeceHydroxyde ? std::string("pH") : "p(" + m_nomAbscisse + ")";
    titre += " : ";
    for (std::size_t i = 0; i < m_systemes.size(); ++i) {
        if (i > 0) titre += " ; ";
        titre += m_systemes[i]->m_nom;
        if (!concentrationsCachees) titre += " (C = " + CPotpH::TexteConcentration(m_systemes[i]->m_C) + " mol/L)";
    }
    return titre;
}

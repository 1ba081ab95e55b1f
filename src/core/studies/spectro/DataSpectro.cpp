/*
 * Holds a study's spectra and measurements, exchanges them with text files and archives, and mixes
 * the two forms of an indicator. For type kIndicateur the order in m_spectres carries the meaning:
 * 0 is the acid form, 1 the basic form, and sample j is the mixture at 2 + j, matched by index
 * with m_nomsMelanges, m_textesPH, m_x and m_y. The forms and m_pKa must be set before
 * AddSpectreMelange, and the mixtures must exist before Calcule derives the log ratios. A file
 * with samples is read in two steps: absorbances into the existing spectra, then LireEchantillons,
 * which rebuilds the mixtures.
 */
#include "core/studies/spectro/DataSpectro.h"

#include "core/app/LogFile.h"
#include "core/platform/Archive.h"
#include "core/platform/Exceptions.h"
#include "core/platform/FileIO.h"
#include "core/species/ListeObjets.h"
#include "core/text/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <span>
#include <system_error>

IMPLEMENT_SERIAL(CDataSpectro, CObject, 1)

namespace {

constexpr std::size_t kMaxNomFichier = 100;
// A spectrum file holds at most kMaxSpectres x kMaxPoints short lines.
constexpr std::size_t kMaxOctetsFichier = std::size_t{64} * 1024 * 1024;
// Marks a result that cannot be computed. NaN is unequal even to itself, so test it with isfinite,
// as IsYDefini does, not with ==.
constexpr double kIndefini = std::numeric_limits<double>::quiet_NaN();

// One folder for the whole program. As a local static it is built at the first call, so it exists
// even for a caller that runs during static initialisation.
std::string& dossierSpectres() {
    static std::string dossier;
    return dossier;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx: "é" takes
// two bytes and counts as one, so accents do not shorten the name a user may choose.
std::size_t nbCaracteres(const std::string& texte) {
    std::size_t n = 0;
    for (unsigned char c : texte)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The section headers are read by their brackets: a bracket inside a name would shift every section.
std::string nomEnTete(std::string nom) {
    for (char& c : nom) {
        if (c == '[') c = '(';
        if (c == ']') c = ')';
    }
    return nom;
}

// A mixture's section header carries the sample it was made for, "<label> (mélange à pH <pH>, lambda <nm>
// nm)", so that a study read back from its file gets its samples again; readers that take the header for a
// name only see a longer name.
constexpr const char* kDebutMelange = " (mélange à pH ";
// GetTexteFichier writes these pieces and lireEnTeteMelange searches for the same ones: changing
// one would make the samples in existing files unreadable.
constexpr const char* kLambdaMelange = ", lambda ";
constexpr const char* kFinMelange = " nm)";

bool finitPar(const std::string& texte, const std::string& fin) {
    return texte.size() >= fin.size() && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// The label, pH text and wavelength of a mixture's header; false for any other header.
bool lireEnTeteMelange(const std::string& enTete, std::string& nom, std::string& pH, double& lambda) {
    if (!finitPar(enTete, kFinMelange)) return false;
    // Both markers are searched from the end, so a label that happens to contain the same words
    // stays whole. "A (mélange à pH 7, lambda 500 nm)" gives nom "A", pH "7" and lambda 500; nom
    // and pH are assigned only once all the checks have passed.
    const std::size_t debut = enTete.rfind(kDebutMelange);
    if (debut == std::string::npos) return false;
    const std::size_t debutPH = debut + std::string(kDebutMelange).size();
    const std::size_t virgule = enTete.rfind(kLambdaMelange);
    if (virgule == std::string::npos || virgule < debutPH) return false;
    const std::size_t debutLambda = virgule + std::string(kLambdaMelange).size();
    const std::size_t finLambda = enTete.size() - std::string(kFinMelange).size();
    if (finLambda < debutLambda ||
        !LireNombreSaisi(enTete.substr(debutLambda, finLambda - debutLambda), lambda))
        return false;
    nom = enTete.substr(0, debut);
    pH = enTete.substr(debutPH, virgule - debutPH);
    return true;
}

// The headers of a spectrum file's sections, in order, as written.
std::vector<std::string> lireEnTetes(const std::string& texte) {
    std::vector<std::string> enTetes;
    std::size_t ouvrant = texte.find('[');
    while (ouvrant != std::string::npos && enTetes.size() < std::size_t(CDataSpectro::kMaxSpectres)) {
        const std::size_t fermant = texte.find(']', ouvrant + 1);
        // An opening bracket that is never closed ends the list; the headers found before it are
        // kept.
        if (fermant == std::string::npos) break;
        enTetes.push_back(texte.substr(ouvrant + 1, fermant - ouvrant - 1));
        ouvrant = texte.find('[', fermant + 1);
    }
    return enTetes;
}

std::string sansBlancs(const std::string& texte) {
    const auto debut = texte.find_first_not_of(" \t\r");
    if (debut == std::string::npos) return {};
    const auto fin = texte.find_last_not_of(" \t\r");
    return texte.substr(debut, fin - debut + 1);
}

} // namespace

void SetDossierSpectres(const std::string& dossier) {
    dossierSpectres() = dossier;
}

const std::string& GetDossierSpectres() {
    return dossierSpectres();
}

CDataSpectro::CDataSpectro() {
    Reset();
}

CDataSpectro::CDataSpectro(const CDataSpectro& source) : CObject(source) {
    *this = source;
}

CDataSpectro& CDataSpectro::operator=(const CDataSpectro& source) {
    if (this == &source) return *this;
    m_type = source.m_type;
    m_nom = source.m_nom;
    m_reserve = source.m_reserve;
    m_pKa = source.m_pKa;
    m_origineDonnees = source.m_origineDonnees;
    m_lambdaTravail = source.m_lambdaTravail;
    m_x = source.m_x;
    m_y = source.m_y;
    m_nomsMelanges = source.m_nomsMelanges;
    m_textesPH.clear();
    // GetTextePH supplies "0.0" where the source has fewer pH texts than names, so the copy holds
    // exactly one text per name.
    for (std::size_t i = 0; i < m_nomsMelanges.size(); ++i)
        m_textesPH.push_back(source.GetTextePH(static_cast<int>(i)));
    // The spectra are owned through unique_ptr, so the copy needs objects of its own; changing one
    // study then leaves the other alone.
    m_spectres = CopieObjets(source.m_spectres);
    return *this;
}

void CDataSpectro::Reset() {
    m_spectres.clear();
    m_type = kNonDefini;
    m_nom = "Spectre";
    m_reserve = -1;
    m_pKa = 0.0;
    m_origineDonnees = 0;
    m_nomsMelanges.clear();
    m_textesPH.clear();
    m_lambdaTravail = 0.0;
    m_x = vecteur(0);
    m_y = vecteur(0);
}

CSpectre* CDataSpectro::GetAt(int i) {
    if (i < 0 || i >= GetSize()) return nullptr;
    return m_spectres[static_cast<std::size_t>(i)].get();
}

const CSpectre* CDataSpectro::GetAt(int i) const {
    if (i < 0 || i >= GetSize()) return nullptr;
    return m_spectres[static_cast<std::size_t>(i)].get();
}

// Takes ownership in every case: when the list is full, the refused spectrum is destroyed on
// return and the caller no longer has it.
bool CDataSpectro::Add(std::unique_ptr<CSpectre> spectre) {
    if (!spectre || GetSize() >= kMaxSpectres) return false;
    m_spectres.push_back(std::move(spectre));
    return true;
}

void CDataSpectro::RemoveAt(int i) {
    if (i < 0 || i >= GetSize()) return;
    m_spectres.erase(m_spectres.begin() + i);
}

// Spectrum files.

bool CDataSpectro::IsNomFichierValide(const std::string& nom) {
    if (nom.empty() || nbCaracteres(nom) > kMaxNomFichier) return false;
    // GetCheminFichier appends the name to the folder, so parent references, separators and the
    // colon are refused because they could lead to another place. The bytes are read as unsigned,
    // otherwise those of accented letters could be negative and fall under the 0x20 test.
    if (nom.find("..") != std::string::npos) return false;
    for (unsigned char c : nom)
        if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7F) return false;
    return true;
}

std::string CDataSpectro::GetCheminFichier(const std::string& nom) {
    // The empty path is the refusal signal that SaveFichier and lireFichier test. It also covers a
    // folder that was not set yet, which would otherwise give a path starting at the root.
    if (!IsNomFichierValide(nom) || GetDossierSpectres().empty()) return {};
    const std::string fichier = nom.find(".txt") != std::string::npos ? nom : nom + ".txt";
    return GetDossierSpectres() + "/" + fichier;
}

std::string CDataSpectro::GetTexteFichier() const {
    std::string texte;
    const bool formes = GetSize() > 1;
    for (int i = 0; i < GetSize(); ++i) {
        const CSpectre& s = *m_spectres[std::size_t(i)];
        texte += "[" + nomEnTete(s.GetNom());
        // For i = 0 or 1 the unsigned subtraction wraps to a huge number; the test i >= 2 comes
        // first so that the index is used for mixtures alone.
        const std::size_t echantillon = static_cast<std::size_t>(i) - 2;
        if (m_type == kIndicateur && i >= 2 && echantillon < m_textesPH.size())
            texte += kDebutMelange + nomEnTete(m_textesPH[echantillon]) + kLambdaMelange +
                     FormatNombreCollection(m_lambdaTravail) + kFinMelange;
        else if (formes)
            texte += i == 0 ? kSuffixeAcide : kSuffixeBasique;
        texte += "]\n";
        // Only absorbances are written, one per line, without their wavelengths: whoever reads the
        // file must already have spectra with the right wavelengths.
        for (double a : s.GetAbsorbances())
            texte += FormatNombre(a, 0, 3) + "\n";
    }
    return texte;
}

bool CDataSpectro::LireTexteFichier(const std::string& brut, const std::string& source) {
    std::string texte;
    texte.reserve(brut.size() + 1);
    for (char c : brut)
        if (c != '\r') texte += c;
    // An empty text counts as success and changes nothing; LoadFichier turns an empty file into a
    // failure before it gets here.
    if (texte.empty()) return true;
    // The added bracket closes the last section: whatever ']' is found, a '[' follows it, so
    // ouvrant is a real position and the last section needs no case of its own.
    texte += '[';
    // Every section is read before a spectrum changes, so that a refused file leaves them all as they were.
    std::vector<std::vector<double>> lues(m_spectres.size());
    std::size_t fermant = std::string::npos;
    for (std::vector<double>& absorbances : lues) {
        fermant = texte.find(']', fermant == std::string::npos ? 0 : fermant + 1);
        if (fermant == std::string::npos) continue;
        const std::size_t ouvrant = texte.find('[', fermant + 1);
        std::size_t debut = fermant + 1;
        // For "[A]\n0.1\n0.2\n" plus the added bracket, ouvrant is 12. The lines start at 3
        // (empty, the end of the header), 4 ("0.1"), 8 ("0.2") and 12 (empty); the next start, 13,
        // is past ouvrant and ends the loop. Blank lines are skipped, not read as 0.
        while (debut <= ouvrant) {
            std::size_t fin = texte.find('\n', debut);
            if (fin == std::string::npos || fin > ouvrant) fin = ouvrant;
            const std::string ligne = sansBlancs(texte.substr(debut, fin - debut));
            if (!ligne.empty()) {
                const double a = ParseNombre(ligne);
                // An infinity would be written "INF", which reads back as 0: the file is refused instead.
                if (!std::isfinite(a)) {
                    // The line number is the count of newlines before the line, plus one. Removing
                    // the '\r' characters earlier does not shift it.
                    const auto numero = std::count(texte.begin(), texte.begin() + static_cast<long>(debut), '\n') + 1;
                    AppLog("Fichier de spectre refusé" + (source.empty() ? std::string() : " : " + source) +
                           " : ligne " + std::to_string(numero) + " : « " + ligne + " » n'est pas une absorbance");
                    return false;
                }
                absorbances.push_back(a);
            }
            debut = fin + 1;
        }
    }
    for (std::size_t i = 0; i < lues.size(); ++i) {
        CSpectre& spectre = *m_spectres[i];
        spectre.ClearAbsorbances();
        for (double a : lues[i])
            spectre.AddAbsorbance(a);
    }
    return true;
}

bool CDataSpectro::SaveFichier(const std::string& nom) const {
    const std::string chemin = GetCheminFichier(nom);
    if (chemin.empty()) {
        AppLog("Fichier de spectre refusé : " + nom);
        return false;
    }
    try {
        // The error code overload reports a failure in erreur instead of throwing a filesystem
        // exception, which the handler below, made for CException, is not written for.
        std::error_code erreur;
        std::filesystem::create_directories(GetDossierSpectres(), erreur);
        const std::string texte = GetTexteFichier();
        WriteFileAtomic(chemin, std::span(reinterpret_cast<const std::uint8_t*>(texte.data()), texte.size()));
    } catch (const CException& e) {
        AppLog("Fichier de spectre non écrit : " + chemin + " : " + e.Message());
        return false;
    }
    return true;
}

namespace {

// The text of the spectrum file of that name; false (logged) when it cannot be read.
bool lireFichier(const std::string& nom, std::string& texte) {
    const std::string chemin = CDataSpectro::GetCheminFichier(nom);
    if (chemin.empty()) {
        AppLog("Fichier de spectre refusé : " + nom);
        return false;
    }
    try {
        // The size limit goes to the reader, so an oversized file is to be stopped there and not
        // after it has filled memory.
        const std::vector<std::uint8_t> octets = ReadFileBytes(chemin, kMaxOctetsFichier);
        texte.assign(octets.begin(), octets.end());
    } catch (const CException& e) {
        AppLog("Fichier de spectre non lu : " + chemin + " : " + e.Message());
        return false;
    }
    return true;
}

std::string sansSuffixe(const std::string& nom) {
    std::string melange, pH;
    double lambda = 0.0;
    // The mixture form is tried first because its header carries a pH and a wavelength after the
    // label; otherwise one of the two form suffixes is cut. A name with neither comes back
    // unchanged.
    if (lireEnTeteMelange(nom, melange, pH, lambda)) return melange;
    for (const std::string suffixe : {CDataSpectro::kSuffixeAcide, CDataSpectro::kSuffixeBasique})
        if (nom.size() >= suffixe.size() && nom.compare(nom.size() - suffixe.size(), suffixe.size(), suffixe) == 0)
            return nom.substr(0, nom.size() - suffixe.size());
    return nom;
}

} // namespace

bool CDataSpectro::LoadFichier(const std::string& nom) {
    std::string texte;
    // Beyond an unreadable file, an empty one is refused too, so the spectra in memory keep their
    // absorbances.
    if (!lireFichier(nom, texte) || texte.empty()) return false;
    return LireTexteFichier(texte, GetCheminFichier(nom));
}

std::vector<std::string> CDataSpectro::LireNomsSpectres(const std::string& texte) {
    std::vector<std::string> noms = lireEnTetes(texte);
    for (std::string& nom : noms)
        nom = sansSuffixe(nom);
    return noms;
}

bool CDataSpectro::LireEchantillons(const std::string& texte) {
    if (m_type != kIndicateur || GetSize() < 2) return false;
    const std::vector<std::string> enTetes = lireEnTetes(texte);
    std::vector<std::string> noms, textesPH;
    double lambda = 0.0;
    // Sections 0 and 1 are the two forms, so samples start at 2. One header that is not a
    // mixture's makes the call fail while the object is still untouched. Each header overwrites
    // lambda, so the last one gives the wavelength used below.
    for (std::size_t i = 2; i < enTetes.size(); ++i) {
        std::string nom, pH;
        if (!lireEnTeteMelange(enTetes[i], nom, pH, lambda)) return false;
        noms.push_back(std::move(nom));
        textesPH.push_back(std::move(pH));
    }
    if (noms.empty()) return false;
    // The mixtures are made again from the two forms as read, as the page makes them, so that the log ratios
    // agree with the forms shown.
    SupprimeMelanges();
    // The mixtures come before Calcule, which reads the spectrum at 2 + j for each sample. They
    // depend on m_pKa, which the file does not hold and which must already be set.
    for (std::size_t j = 0; j < noms.size(); ++j)
        AddSpectreMelange(noms[j], ParseNombre(textesPH[j]));
    // GetTexteFichier writes m_lambdaTravail, which is 0 when no calculation was made. In that
    // case only labels and pH texts are restored, without log ratios.
    if (lambda > 0.0)
        Calcule(lambda, noms, textesPH);
    else
        SetEchantillons(noms, textesPH);
    return true;
}

bool CDataSpectro::LireEchantillonsFichier(const std::string& nom) {
    std::string texte;
    return lireFichier(nom, texte) && LireEchantillons(texte);
}

std::vector<std::string> CDataSpectro::GetNomsSpectresFichier(const std::string& nom) {
    std::string texte;
    // An unreadable file and a file without headers both give an empty list; the log tells them
    // apart.
    if (!lireFichier(nom, texte)) return {};
    return LireNomsSpectres(texte);
}

// Mixtures and log ratios.

int CDataSpectro::GetNbMelanges() const {
    return m_type == kIndicateur && GetSize() > 2 ? GetSize() - 2 : 0;
}

void CDataSpectro::SupprimeMelanges() {
    if (m_type != kIndicateur) return;
    // Stops at two so that the acid and basic forms stay in place for the next mixtures.
    while (GetSize() > 2)
        m_spectres.pop_back();
}

bool CDataSpectro::AddSpectreMelange(const std::string& nom, double pH) {
    if (!std::isfinite(pH)) return false;
    // At pKa 4 and pH 5 the acid fraction is 1 / (1 + 10) = 0.091 and the basic one 1 / (1 + 0.1)
    // = 0.909. Each has its own formula because 1 - fa would lose the digits of a very small basic
    // fraction. A power that overflows to infinity gives a fraction of 0.
    return ajouteMelange(nom, 1.0 / (1.0 + std::pow(10.0, pH - m_pKa)), 1.0 / (1.0 + std::pow(10.0, m_pKa - pH)));
}

bool CDataSpectro::AddSpectreMelangeFraction(const std::string& nom, double fractionAcide) {
    if (!std::isfinite(fractionAcide)) return false;
    return ajouteMelange(nom, fractionAcide, 1.0 - fractionAcide);
}

bool CDataSpectro::ajouteMelange(const std::string& nom, double fa, double fb) {
    if (m_type != kIndicateur || GetSize() < 2 || GetSize() >= kMaxSpectres) return false;
    const CSpectre& acide = *m_spectres[0];
    const CSpectre& base = *m_spectres[1];
    auto melange = std::make_unique<CSpectre>();
    double premier = 0.0, dernier = 0.0, pas = 0.0;
    acide.GetLambda(premier, dernier, pas);
    if (acide.IsGrille()) melange->SetLambda(premier, dernier, pas);
    melange->SetNom(nom);
    // Points are paired by index and take the acid form's wavelength, so both forms must share the
    // same wavelengths; the shorter spectrum sets the length. With absorbances 1.0 and 0.2 and
    // fractions 0.25 and 0.75, the mixture has 0.25 + 0.15 = 0.40.
    const int n = std::min(acide.GetNbPoints(), base.GetNbPoints());
    for (int i = 0; i < n; ++i)
        melange->AddPoint(acide.GetLongueurOnde(i), acide.GetAbsorbancePoint(i) * fa + base.GetAbsorbancePoint(i) * fb);
    m_spectres.push_back(std::move(melange));
    return true;
}

double CDataSpectro::GetFractionAcide(int i) const {
    const CSpectre* acide = GetAt(0);
    const CSpectre* base = GetAt(1);
    const CSpectre* melange = GetAt(i);
    if (!acide || !base || !melange) return kIndefini;
    // M - B = f (A - B) in the least-squares sense.
    double produit = 0.0, carre = 0.0;
    const int n = std::min({acide->GetNbPoints(), base->GetNbPoints(), melange->GetNbPoints()});
    for (int k = 0; k < n; ++k) {
        const double ecart = acide->GetAbsorbancePoint(k) - base->GetAbsorbancePoint(k);
        produit += (melange->GetAbsorbancePoint(k) - base->GetAbsorbancePoint(k)) * ecart;
        carre += ecart * ecart;
    }
    // For one point with A = 1.0, B = 0.2 and M = 0.4, the sums are 0.2 * 0.8 = 0.16 and 0.64, so
    // f = 0.25. Points where the forms differ most weigh most. Two identical forms leave carre at
    // 0, and no fraction can be told.
    return carre > 0.0 ? produit / carre : kIndefini;
}

// Unlike Reset, this keeps the spectra, the type, the pKa and m_origineDonnees.
void CDataSpectro::EffaceResultats() {
    m_nomsMelanges.clear();
    m_textesPH.clear();
    m_lambdaTravail = 0.0;
    m_x = vecteur(0);
    m_y = vecteur(0);
}

void CDataSpectro::SetEchantillons(const std::vector<std::string>& noms, const std::vector<std::string>& textesPH) {
    // The old results are cleared before the copies, so neither argument may be one of this
    // object's own lists: it would be emptied before it is read.
    EffaceResultats();
    m_nomsMelanges = noms;
    m_textesPH = textesPH;
}

void CDataSpectro::Calcule(double lambda, const std::vector<std::string>& noms,
                           const std::vector<std::string>& textesPH) {
    m_lambdaTravail = lambda;
    m_nomsMelanges = noms;
    m_textesPH.clear();
    const CSpectre* acide = GetAt(0);
    const CSpectre* base = GetAt(1);
    const double Aa = acide ? acide->GetAbsorbance(lambda) : 0.0;
    const double Ab = base ? base->GetAbsorbance(lambda) : 0.0;
    const int n = static_cast<int>(textesPH.size());
    m_x = vecteur(n);
    m_y = vecteur(n);
    for (int j = 0; j < n; ++j) {
        m_textesPH.push_back(textesPH[std::size_t(j)]);
        m_x.GetElement(j) = ParseNombre(textesPH[std::size_t(j)]);
        // A sample without its spectrum, or a study without both forms, still gets its x; its y
        // stays undefined, so the indices of m_x, m_y and the labels keep matching.
        const CSpectre* melange = m_type == kIndicateur && acide && base ? GetAt(2 + j) : nullptr;
        double y = kIndefini;
        if (melange) {
            const double A = melange->GetAbsorbance(lambda);
            if (A != Ab) {
                // With A = fa * Aa + fb * Ab, this quotient is fb / fa, and its logarithm is pH -
                // pKa. For Aa = 1.0, Ab = 0.2 and A = 0.4 it is -0.6 / -0.2 = 3, so y = 0.477. An
                // absorbance equal to Aa or outside the interval between the two forms gives zero
                // or a negative quotient, which has no logarithm.
                const double rapport = (A - Aa) / (Ab - A);
                if (rapport > 0.0 && std::isfinite(rapport)) y = std::log10(rapport);
            }
        }
        m_y.GetElement(j) = y;
    }
}

double CDataSpectro::GetX(int i) const {
    return i >= 0 && i < m_x.GetSize() ? m_x.GetElement(i) : 0.0;
}

// A sample whose log ratio is undefined returns NaN, while an index out of range returns 0, which
// looks like a real value: ask IsYDefini first.
double CDataSpectro::GetY(int i) const {
    return i >= 0 && i < m_y.GetSize() ? m_y.GetElement(i) : 0.0;
}

bool CDataSpectro::IsYDefini(int i) const {
    return i >= 0 && i < m_y.GetSize() && std::isfinite(m_y.GetElement(i));
}

std::string CDataSpectro::GetNomMelange(int i) const {
    if (i < 0 || i >= static_cast<int>(m_nomsMelanges.size())) return "mélange";
    return m_nomsMelanges[std::size_t(i)];
}

std::string CDataSpectro::GetTextePH(int i) const {
    if (i < 0 || i >= static_cast<int>(m_textesPH.size())) return "0.0";
    return m_textesPH[std::size_t(i)];
}

// Works the wavelength out from the spectra at each call; it does not return m_lambdaTravail, the
// one last given to Calcule. A single spectrum uses its absorbance maximum, an indicator the point
// where its forms differ most.
double CDataSpectro::GetLambdaTravail() const {
    const CSpectre* s0 = GetAt(0);
    if (!s0) return 0.0;
    if (m_type == kNonDefini || m_type == kEspece) {
        double Amax = 0.0;
        return s0->GetLambdaMax(Amax);
    }
    if (m_type != kIndicateur) return 0.0;
    const CSpectre* s1 = GetAt(1);
    if (!s1) return 0.0;
    const int n = std::min(s0->GetNbPoints(), s1->GetNbPoints());
    double ecartMax = 0.0;
    double lambda = 0.0;
    for (int i = 0; i < n; ++i) {
        const double ecart = std::fabs(s0->GetAbsorbancePoint(i) - s1->GetAbsorbancePoint(i));
        // The strict comparison keeps the first of equal gaps: gaps of 0.1, 0.5 and 0.5 select the
        // second point. Identical forms never pass it, and the result stays 0.
        if (ecart > ecartMax) {
            ecartMax = ecart;
            lambda = s0->GetLongueurOnde(i);
        }
    }
    return lambda;
}

void CDataSpectro::SetMesures(const std::vector<std::string>& textesX, const std::vector<std::string>& textesY) {
    const int n = static_cast<int>(textesX.size());
    // An empty x list leaves the previous measurements and their origin as they were. Otherwise x
    // sets the count, and a missing y is taken as 0.
    if (n == 0) return;
    m_x = vecteur(n);
    m_y = vecteur(n);
    for (int i = 0; i < n; ++i) {
        m_x.GetElement(i) = ParseNombre(textesX[std::size_t(i)]);
        m_y.GetElement(i) = std::size_t(i) < textesY.size() ? ParseNombre(textesY[std::size_t(i)]) : 0.0;
    }
    m_origineDonnees = 2;
}

std::string CDataSpectro::GetUniteConcentration() const {
    const CSpectre* s0 = GetAt(0);
    if (!s0) return "mol/L";
    const CQuantite& q = s0->GetQuantite();
    const bool masse = q.m_type == 1;
    // Same limit as kSeuilPetiteUnite in CalculsSpectro, to be kept equal so that both choose the
    // same unit: 0.005 gives the small unit, 0.01 itself the large one.
    const bool petite = q.GetConcentration(1.0) < 0.01;
    if (masse) return petite ? "mg/L" : "g/L";
    return petite ? "mmol/L" : "mol/L";
}

void CDataSpectro::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The reading branch must follow this exact order. The spectra precede the version number,
        // so their own layout cannot depend on it.
        WriteObjets(ar, m_spectres);
        ar << std::int32_t{1} << std::int32_t{m_reserve} << m_nom << std::int32_t{m_type} << m_pKa
           << std::int32_t{m_origineDonnees} << m_lambdaTravail;
        m_x.Serialize(ar);
        m_y.Serialize(ar);
        ar.WriteStringList(m_nomsMelanges);
        ar.WriteStringList(m_textesPH);
        return;
    }
    // Everything is read into a separate object and moved over at the end, so an exception from a
    // truncated archive leaves this study as it was.
    CDataSpectro lu;
    lu.m_spectres = ReadObjets<CSpectre>(ar, kMaxSpectres);
    std::int32_t version = 0;
    ar >> version >> lu.m_reserve >> lu.m_nom >> lu.m_type >> lu.m_pKa >> lu.m_origineDonnees >> lu.m_lambdaTravail;
    lu.m_x.Serialize(ar);
    lu.m_y.Serialize(ar);
    lu.m_nomsMelanges = ar.ReadStringList();
    lu.m_textesPH = ar.ReadStringList();
    m_spectres = std::move(lu.m_spectres);
    m_reserve = lu.m_reserve;
    m_nom = std::move(lu.m_nom);
    m_type = lu.m_type;
    m_pKa = lu.m_pKa;
    m_origineDonnees = lu.m_origineDonnees;
    m_lambdaTravail = lu.m_lambdaTravail;
    m_x = std::move(lu.m_x);
    m_y = std::move(lu.m_y);
    m_nomsMelanges = std::move(lu.m_nomsMelanges);
    m_textesPH = std::move(lu.m_textesPH);
}

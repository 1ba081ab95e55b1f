#pragma once

#include "core/numeric/Vecteur.h"
#include "core/platform/Object.h"
#include "core/studies/spectro/Spectre.h"

#include <memory>
#include <string>
#include <vector>

// The spectra of a spectrophotometry study and what is derived from them. It owns its spectra: a copy copies
// every spectrum.
//
// Kind 0 (one species) holds one or more spectra. Kind 1 (coloured indicator) holds the acid form (spectrum
// 0), the basic form (spectrum 1) and, after a computation, one mixture per sample (spectra 2 and beyond, in
// sample order).
class CDataSpectro : public CObject {
    DECLARE_SERIAL(CDataSpectro)
public:
    enum : int { kNonDefini = -1, kEspece = 0, kIndicateur = 1 };
    // Spectra a study may hold, mixtures included.
    static constexpr int kMaxSpectres = 100;
    static constexpr const char* kSuffixeAcide = " (forme acide)";
    static constexpr const char* kSuffixeBasique = " (forme basique)";

    CDataSpectro();
    CDataSpectro(const CDataSpectro& source);
    CDataSpectro& operator=(const CDataSpectro& source);
    ~CDataSpectro() override = default;

    void Reset();
    void Serialize(CArchive& ar) override;

    // The array of spectra.
    int GetSize() const { return static_cast<int>(m_spectres.size()); }
    // Null outside the array.
    CSpectre* GetAt(int i);
    const CSpectre* GetAt(int i) const;
    // False (nothing added) beyond kMaxSpectres.
    bool Add(std::unique_ptr<CSpectre> spectre);
    bool Add(const CSpectre& spectre) { return Add(std::make_unique<CSpectre>(spectre)); }
    void RemoveAt(int i);
    void RemoveAll() { m_spectres.clear(); }

    int GetType() const { return m_type; }
    void SetType(int type) { m_type = type; }
    const std::string& GetNom() const { return m_nom; }
    void SetNom(const std::string& nom) { m_nom = nom; }
    double GetPKa() const { return m_pKa; }
    void SetPKa(double pKa) { m_pKa = pKa; }
    int GetReserve() const { return m_reserve; }
    int GetOrigineDonnees() const { return m_origineDonnees; }

    // The spectrum file "<name>.txt" of the spectra folder: one section per spectrum, its header then one
    // absorbance a line. The name must be a plain file name (see IsNomFichierValide); another is refused and
    // logged. Writing goes through a temporary file; a failure leaves the old file and is logged. Reading
    // fills the absorbances of the spectra already there, in order, and takes CRLF or LF lines. Both return
    // false when nothing was written or read.
    bool SaveFichier(const std::string& nom) const;
    bool LoadFichier(const std::string& nom);
    // The file's text for these spectra, and the filling of their absorbances from such a text. A value that
    // is no finite number ("1e999") refuses the whole text: false, the line logged (with the source named),
    // the spectra unchanged.
    std::string GetTexteFichier() const;
    bool LireTexteFichier(const std::string& texte, const std::string& source = {});
    // The spectrum names of the section headers of such a text, or of the file of that name (none when it
    // cannot be read), without the suffix of the form that writing added; at most kMaxSpectres.
    static std::vector<std::string> LireNomsSpectres(const std::string& texte);
    static std::vector<std::string> GetNomsSpectresFichier(const std::string& nom);
    // An indicator's samples written in the headers of its mixtures' sections (label, pH as typed,
    // wavelength): the mixtures are made again from the two forms and the log ratios computed. False, nothing
    // changed, for another kind or a text without such headers.
    bool LireEchantillons(const std::string& texte);
    bool LireEchantillonsFichier(const std::string& nom);
    // A name without "/", "\", ":", "..", control characters, not empty and at most 100 characters.
    static bool IsNomFichierValide(const std::string& nom);
    // The path of the file of that name ("<name>.txt", the name unchanged when it already holds ".txt"),
    // empty for a refused name or when no spectra folder is set.
    static std::string GetCheminFichier(const std::string& nom);

    // Mixtures (kind 1 only; nothing for another kind). The mixture at that pH of the two forms, over the
    // points both forms have, appended after the spectra already there: every pH gets its mixture, whatever
    // its value. Returns false when nothing was added.
    bool AddSpectreMelange(const std::string& nom, double pH);
    // The same with the mixture given by its share of the acid form (the rest is the basic form).
    bool AddSpectreMelangeFraction(const std::string& nom, double fractionAcide);
    // The share of the acid form that makes spectrum i closest to a mixture of the two forms (least squares
    // over the points the three have); not finite when it cannot be told (forms that never differ).
    double GetFractionAcide(int i) const;
    // Removes every mixture, leaving the two forms.
    void SupprimeMelanges();
    int GetNbMelanges() const;

    // The log ratio log10((A - Aa) / (Ab - A)) at lambda of each sample, sample j being mixture j
    // (spectrum 2 + j) and pH text j. X gets the pH values, Y the log ratios; a sample without a mixture or
    // whose ratio is not positive and finite has an undefined log ratio (IsYDefini false, no point on a
    // graph).
    virtual void Calcule(double lambda, const std::vector<std::string>& noms,
                         const std::vector<std::string>& textesPH);
    // The samples kept as typed (mixture names and pH texts) while no wavelength computes them: no log ratio,
    // no wavelength.
    void SetEchantillons(const std::vector<std::string>& noms, const std::vector<std::string>& textesPH);
    // Element i of X or Y; 0 outside.
    double GetX(int i) const;
    double GetY(int i) const;
    // False for an undefined log ratio, and outside.
    bool IsYDefini(int i) const;
    int GetNbValeurs() const { return m_x.GetSize(); }
    // "mélange" and "0.0" outside.
    std::string GetNomMelange(int i) const;
    std::string GetTextePH(int i) const;
    const std::vector<std::string>& GetNomsMelanges() const { return m_nomsMelanges; }
    const std::vector<std::string>& GetTextesPH() const { return m_textesPH; }
    double GetLambdaCalcul() const { return m_lambdaTravail; }

    // The proposed working wavelength: kind -1 or 0 the wavelength of spectrum 0's largest absorbance, kind 1
    // where the two forms differ most (0 when they never differ), 0 without spectra or for another kind.
    double GetLambdaTravail() const;

    // The samples, their values and the wavelength they were computed at, forgotten (the spectra stay).
    void EffaceResultats();

    // Measured pairs (concentration, absorbance), read by the comma-aware number reader; nothing changes for
    // an empty list. Pairs beyond the shorter list take 0.
    void SetMesures(const std::vector<std::string>& textesX, const std::vector<std::string>& textesY);

    // The unit of the concentrations as the page shows them: spectrum 0's quantity kind (mol/L or g/L), in
    // thousandths (mmol/L, mg/L) when its value is below 0.01; "mol/L" without spectra.
    std::string GetUniteConcentration() const;

private:
    bool ajouteMelange(const std::string& nom, double fa, double fb);

    std::vector<std::unique_ptr<CSpectre>> m_spectres;
    int m_type = kNonDefini;
    std::string m_nom = "Spectre";
    int m_reserve = -1;
    double m_pKa = 0.0;
    int m_origineDonnees = 0; // 2 once measured pairs are stored
    std::vector<std::string> m_nomsMelanges;
    std::vector<std::string> m_textesPH;
    double m_lambdaTravail = 0.0;
    vecteur m_x{0};
    vecteur m_y{0};
};

// The folder of spectrum files ("Spectres" beside "Bases" in the base directory), set by the application at
// start-up; empty until then, and spectrum files are then neither read nor written.
void SetDossierSpectres(const std::string& dossier);
const std::string& GetDossierSpectres();

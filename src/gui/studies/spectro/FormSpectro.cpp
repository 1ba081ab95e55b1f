/*
 * Runs the spectrophotometry page: a table of spectra on the first tab and, when the study holds
 * spectra, a second tab for either an indicator's samples or a Beer-Lambert range, chosen by the
 * type in its data. SimulationVersControles fills the controls from m_spectro;
 * ControlesVersSimulation stores the two check boxes and the Beer-Lambert texts. An edited
 * wavelength, C0 or sample cell goes to Calculer, which computes for the current m_mode and writes
 * samples, mixtures or measures into the study. m_lambda, m_c0 and m_k are shared by these steps,
 * and m_k must follow a change of the first two before OnAbsorbance uses it. setMode decides what
 * is visible and Disposer places it.
 */
#include "gui/studies/spectro/FormSpectro.h"

#include "core/document/MolvariaDoc.h"
#include "core/platform/Message.h"
#include "core/species/EditionEspeces.h"
#include "core/studies/spectro/CalculsSpectro.h"
#include "core/text/NumberFormat.h"
#include "gui/collections/DialogueCollection.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/common/ChampsNombre.h"
#include "gui/studies/spectro/DLOGCaracteristiquesSpectro.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"
#include "gui/ui/NombreAffiche.h"
#include "gui/ui/TexteTenu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <map>

using namespace CalculsSpectro;

namespace {

constexpr int kNotifSpectres = 1;
constexpr int kNotifEchantillons = 2;
constexpr int kNotifResultats = 3;
// Range limit of the typed fields: C0 is taken from 0 to 1e12, the absorbance from -1e12 to 1e12.
constexpr double kGrand = 1e12;

constexpr const char* kMessageMemoirePleine =
    "Quatre simulations de spectrophotométrie sont déjà mémorisées : effacez-en une ou remplacez-la avant d'en "
    "mémoriser une autre.";
constexpr const char* kMessageSansSpectre =
    "Cette simulation ne contient aucun spectre : définissez-les d'abord avec « Simulation étudiée... » ou "
    "chargez une simulation de la collection.";

// Blank means empty or made of spaces and tabs only; a line break would count as content.
bool vide(const std::string& texte) {
    return texte.find_first_not_of(" \t") == std::string::npos;
}

// The Beer-Lambert tab's own texts, which the study's data do not hold: a key, "=", the text.
std::string cle(const std::string& nom, int ligne) {
    // Rows are numbered from 0, so row 3 gives the name followed by 3. restaurerBeerLambert builds
    // the same keys to find the cells again, so both directions must keep this form.
    return nom + std::to_string(ligne);
}

} // namespace

CFormSpectro::CFormSpectro(CPageFrame* frame, QWidget* parent)
    : CFormEtude(kPageId, KindSimulation::spectro, frame, parent) {
    setObjectName(QStringLiteral("FormSpectro"));
    creerControles();
    // Spectra come from the set-up table, not from the species database.
    Controle(kBaseDonnees)->hide();
    resize(1000, 650);
}

// lectureSeule is for a field the page fills itself, such as the concentration OnAbsorbance
// writes.
QLineEdit* CFormSpectro::champ(int id, bool lectureSeule) {
    auto* e = new QLineEdit(this);
    e->setReadOnly(lectureSeule);
    e->setAlignment(Qt::AlignCenter);
    CFormEtude::ColorerChamp(e);
    Enregistrer(e, id);
    return e;
}

// Labels are registered under their id because Disposer gets several of them back through
// Controle(id) instead of a member.
QLabel* CFormSpectro::libelle(int id, const QString& texte) {
    auto* l = new QLabel(texte, this);
    Enregistrer(l, id);
    return l;
}

void CFormSpectro::creerControles() {
    m_onglets = new QTabBar(this);
    Enregistrer(m_onglets, kOnglets);
    // Added before currentChanged is connected: the first tab of an empty bar becomes current and
    // emits the signal, which would run setMode while the tables are still null.
    m_onglets->addTab(QStringLiteral("Données spectroscopiques"));

    m_groupeMelanges = new QGroupBox(QStringLiteral("Spectres à ajouter aux formes acides et basiques"), this);
    Enregistrer(m_groupeMelanges, kGroupeMelanges);
    m_groupeTraitement = new QGroupBox(QStringLiteral("Traitement des données"), this);
    Enregistrer(m_groupeTraitement, kGroupeTraitement);

    m_tableSpectres = new CADTable(this);
    m_tableSpectres->CreateTable(QRect(0, 0, 400, 300), this, kPlaceSpectres, kNotifSpectres, false);
    m_tableSpectres->m_growRows = false;
    m_tableSpectres->SetSideHeadingWidth(70);

    m_tableEchantillons = new CADExcel(this);
    m_tableEchantillons->CreateTable(QRect(0, 0, 400, 200), this, kPlaceEchantillons, kNotifEchantillons, false);
    m_tableEchantillons->SetSideHeadingWidth(5);
    // restaurerBeerLambert applies the same limit to the rows named by stored texts.
    m_tableEchantillons->m_maxRows = CSpectro::kMaxEchantillons;

    m_tableResultats = new CADTable(this);
    m_tableResultats->CreateTable(QRect(0, 0, 300, 200), this, kPlaceResultats, kNotifResultats, false);
    m_tableResultats->m_growRows = false;
    m_tableResultats->SetSideHeadingWidth(0);
    m_tableResultats->SetNumberCols(2);
    // Row -1 addresses the column headings of these tables, here and in the methods below.
    m_tableResultats->SetCellText(0, -1, "pH");
    m_tableResultats->SetCellText(1, -1, "log((A-Aa)/(Ab-A))");
    m_tableResultats->SetColumnKind(0, kColonneLectureSeule);
    m_tableResultats->SetColumnKind(1, kColonneLectureSeule);
    m_tableResultats->SetNumberRows(kLignesResultats);

    auto* lLambda = libelle(kLibelleLambda, QStringLiteral("Longueur d'onde choisie : "));
    m_champLambda = champ(kLambda, false);
    auto* lNm = libelle(kLibelleNm, QStringLiteral("nm"));
    m_effacer = new QPushButton(QStringLiteral("Effacer tout"), this);
    m_effacer->setToolTip(QStringLiteral("Effacer le contenu de la table"));
    Enregistrer(m_effacer, kEffacerTout);
    // Shown on both kinds of second tab, unlike the Beer-Lambert list below; the clear button
    // belongs here because either kind has samples to erase.
    m_controlesLambda = {lLambda, m_champLambda, lNm, m_effacer};

    auto* lC0 = libelle(kLibelleC0, QStringLiteral("Concentration C0 de la solution mère :"));
    m_champC0 = champ(kC0, false);
    m_uniteC0 = libelle(kUniteC0, QStringLiteral("mol/L"));
    auto* lA = libelle(kLibelleAbsorbance, QStringLiteral("Absorbance de la solution  : "));
    m_champAbsorbance = champ(kAbsorbance, false);
    auto* lR = libelle(kLibelleResultat, QStringLiteral("=> concentration de l'espèce : "));
    m_champResultat = champ(kResultat, true);
    m_uniteResultat = libelle(kUniteResultat, QStringLiteral("mol/L"));
    m_etalonnage = new QCheckBox(QStringLiteral("Etalonnage"), this);
    Enregistrer(m_etalonnage, kEtalonnage);
    m_controlesBeerLambert = {lC0, m_champC0, m_uniteC0, lA, m_champAbsorbance, lR, m_champResultat,
                              m_uniteResultat, m_etalonnage};
    m_tracePH = new QCheckBox(QStringLiteral("Tracer log(D-Da)/(Db-D) en fonction du pH"), this);
    Enregistrer(m_tracePH, kTracePH);

    connect(m_onglets, &QTabBar::currentChanged, this, [this](int onglet) { ChoisirOnglet(onglet); });
    connect(m_effacer, &QPushButton::clicked, this, [this] { OnCommand(kEffacerTout); });
    // The new value is stored before OnLongueurOnde runs, since that method reads m_lambda to find
    // the reference absorbance.
    LierChampNombre(m_champLambda, "Longueur d'onde choisie", 0.0, 1e7, false, [this] { return m_lambda; },
                    [this](double v) {
                        m_lambda = v;
                        OnLongueurOnde();
                    });
    // C0 takes the same route as the wavelength because m_k is derived from both.
    LierChampNombre(m_champC0, "Concentration C0 de la solution mère", 0.0, kGrand, false, [this] { return m_c0; },
                    [this](double v) {
                        m_c0 = v;
                        OnLongueurOnde();
                    });
    // textEdited follows each keystroke, so the concentration changes while the user types. It is
    // not emitted by setText: code that fills the field and wants the result must call
    // OnAbsorbance itself, as restaurerBeerLambert does.
    connect(m_champAbsorbance, &QLineEdit::textEdited, this, [this] { OnAbsorbance(); });
    LierChampNombre(m_champAbsorbance, "Absorbance de la solution", -kGrand, kGrand, false,
                    [this] { return m_absorbance; }, [this](double v) { m_absorbance = v; });
    // The position sent with the message is ignored; celluleEchantillon asks the table which cell
    // was edited.
    connect(m_tableEchantillons, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgEdition) celluleEchantillon();
    });
    // Ticking a box only stores its state and computes nothing. toggled is also emitted by
    // setChecked, hence the blockers in SimulationVersControles.
    for (QCheckBox* c : {m_etalonnage, m_tracePH})
        connect(c, &QCheckBox::toggled, this, [this] { ControlesVersSimulation(); });
    // Stays last: setMode reaches into the tables, the groups and the control lists, which must
    // all exist by then.
    setMode(kModeSpectres);
}

// A simulation of another kind is refused with false and leaves m_spectro as it was.
bool CFormSpectro::CopierSimulation(const CSimulation& source) {
    const auto* s = dynamic_cast<const CSpectro*>(&source);
    if (s) m_spectro = *s;
    return s != nullptr;
}

std::string CFormSpectro::MessageMemoirePleine() const {
    return kMessageMemoirePleine;
}

void CFormSpectro::OnInitialUpdate() {
    // Showing the study fills the sample tables with its samples, or clears them.
    CFormEtude::OnInitialUpdate();
}

void CFormSpectro::ActiverControles() {
    CFormEtude::ActiverControles();
    // Done after the base class, which could otherwise enable these commands again; the page keeps
    // them disabled whatever the study holds.
    for (int id : {kResultats, kReseau, kGraphe3D, kCalculPonctuel, kOptions})
        Controle(id)->setEnabled(false);
}

bool CFormSpectro::OnCommand(int id) {
    switch (id) {
    // Reported as handled with nothing done, so the base class does not receive this command.
    case kResultats:
        return true;
    case kEffacerTout:
        EffacerTout();
        return true;
    case kCollection:
        // The samples belong to the study shown: they go only when another one is loaded, not when the
        // dialog is cancelled or only stores the study.
        ControlesVersSimulation();
        if (!CollectionDisponible(GetTypeEtude())) return true;
        if (CMolvariaDoc* doc = document()) doc->SaveRecoveryFile();
        if (ExecDialogueCollection(this, GetTypeEtude(), Simulation())) {
            // Without page texts restaurerBeerLambert returns at once, so the loaded study shows
            // the wavelength and C0 of its own spectra rather than values typed for the previous
            // one.
            m_spectro.SetTextesPage({});
            Actualiser();
        }
        return true;
    default:
        return CFormEtude::OnCommand(id);
    }
}

bool CFormSpectro::EditerCaracteristiques() {
    // The page's state is stored first so that the dialog edits a copy that includes it. On
    // cancel, m_spectro keeps that state and is not replaced.
    ControlesVersSimulation();
    CDLOGCaracteristiquesSpectro dlg(this);
    dlg.SetSpectro(m_spectro);
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    // The study comes back with its samples, computed again from its spectra when they changed.
    m_spectro = dlg.GetSpectro();
    return true;
}

// --- the model and the controls --------------------------------------------------------------------------

void CFormSpectro::SimulationVersControles() {
    // Showing the study hands the page's texts back to it: those it came with are read first.
    const std::vector<std::string> textes = m_spectro.GetTextesPage();
    SetNom(m_spectro.GetNom());
    const CDataSpectro& donnees = m_spectro.GetDataSpectro();
    const bool avecSpectres = m_spectro.GetDefini() > 0 && donnees.GetSize() > 0;
    {
        // Removing the current tab would emit currentChanged and run setMode in the middle of the
        // refresh; the tab and the mode are set explicitly further down.
        const QSignalBlocker bloque(m_onglets);
        while (m_onglets->count() > 1)
            m_onglets->removeTab(1);
    }
    // Headings of the spectra table, in the order of the spectra. The list may be shorter than the
    // number of spectra: remplirSpectres then takes the name from the data.
    m_colonnes.clear();
    if (avecSpectres) {
        const bool indicateur = donnees.GetType() == CDataSpectro::kIndicateur;
        if (indicateur) {
            // Only the two pure forms are named here. Mixtures come after them: construireMelanges
            // appends their labels when it rebuilds them.
            m_colonnes = {"acide", "base"};
        } else {
            // Each spectrum of a species under its own title, so that several stay apart.
            for (int i = 0; i < donnees.GetSize(); ++i) {
                const std::string& titre = donnees.GetAt(i)->GetNom();
                m_colonnes.push_back(vide(titre) ? m_spectro.GetNom() : titre);
            }
        }
        {
            const QSignalBlocker bloque(m_onglets);
            m_onglets->addTab(indicateur ? QStringLiteral("pKa indicateur coloré") : QStringLiteral("Beer-Lambert"));
        }
        // An indicator's wavelength chosen on the page, its samples computed there or none yet, comes back with it.
        m_lambda = indicateur && (donnees.GetLambdaCalcul() > 0.0 || echantillonsStockes())
                       ? donnees.GetLambdaCalcul()
                       : donnees.GetLambdaTravail();
        AfficherNombre(m_champLambda, m_lambda, FormatNombreFixe0(m_lambda));
        // The first spectrum serves as the reference for C0, as it does for the absorbance in
        // absorbanceReference.
        double c0 = donnees.GetAt(0)->GetQuantite().GetConcentration(1000.0);
        m_petiteUnite = PetiteUnite(c0);
        // m_c0 is held in the unit shown, not in the study's unit: if PetiteUnite accepts 0.0005,
        // m_c0 becomes 0.5 and the headings change with m_petiteUnite. Typed concentrations and
        // m_k are therefore relative to the displayed unit too.
        if (m_petiteUnite) c0 *= 1000.0;
        m_c0 = c0;
        AfficherNombre(m_champC0, m_c0, FormatNombreFixe3(m_c0));
        // Quantity type 1 has its own unit; every other type is shown with unit 0.
        m_unite = donnees.GetAt(0)->GetQuantite().m_type == 1 ? 1 : 0;
    } else {
        m_lambda = 0.0;
        m_c0 = 0.0;
        m_petiteUnite = false;
        m_unite = 0;
        m_champLambda->setText(QStringLiteral("0"));
        m_champC0->setText(QStringLiteral("0.000"));
    }
    // The result shares C0's unit because m_k is computed from C0 as displayed.
    const QString unite = Q(Unite(m_unite, m_petiteUnite));
    m_uniteC0->setText(unite);
    m_uniteResultat->setText(unite);
    {
        // Unblocked, the first setChecked would call ControlesVersSimulation, which stores both
        // boxes: the old state of m_tracePH would overwrite the study's value before the next line
        // reads it.
        const QSignalBlocker b1(m_etalonnage), b2(m_tracePH);
        m_etalonnage->setChecked(m_spectro.GetEtalonnage() != 0);
        m_tracePH->setChecked(m_spectro.GetTracePH() != 0);
    }
    {
        const QSignalBlocker bloque(m_onglets);
        m_onglets->setCurrentIndex(0);
    }
    // The tab was changed with its signals blocked, so the mode has to be set by hand. It comes
    // after m_colonnes, which remplirSpectres uses for the headings.
    setMode(kModeSpectres);
    afficherEchantillons();
    // In spectra mode Calculer runs neither computation, so what counts here is m_k, renewed for
    // the wavelength and C0 just read.
    OnLongueurOnde();
    OnAbsorbance();
    // The samples and values the Beer-Lambert tab showed when the study was handed over come back with it.
    restaurerBeerLambert(textes);
    // OnLongueurOnde has already stored the page's texts, but from the cleared controls; this
    // stores them again as restored. For an indicator the list is empty.
    m_spectro.SetTextesPage(textesBeerLambert());
}

bool CFormSpectro::echantillonsStockes() const {
    const CDataSpectro& donnees = m_spectro.GetDataSpectro();
    // Mixtures alone are not enough: without the pH texts there is nothing to put back in the
    // sample table.
    return m_spectro.GetDefini() > 0 && donnees.GetNbMelanges() > 0 && !donnees.GetTextesPH().empty();
}

void CFormSpectro::afficherEchantillons() {
    // Clearing comes first so that a study without samples leaves empty tables instead of those of
    // the study shown before.
    EffacerTout();
    if (!echantillonsStockes()) return;
    const CDataSpectro& donnees = m_spectro.GetDataSpectro();
    const int n = static_cast<int>(donnees.GetTextesPH().size());
    CADExcel& t = *m_tableEchantillons;
    // The label and pH columns, whichever tab is shown.
    if (t.GetNumberCols() < 2) t.SetNumberCols(2);
    // The table keeps at least kLignesEchantillons rows, so blank ones remain for new samples when
    // few are stored.
    t.SetNumberRows(std::max(n, kLignesEchantillons));
    for (int i = 0; i < n; ++i) {
        t.SetCellText(0, i, donnees.GetNomMelange(i));
        t.SetCellText(1, i, donnees.GetTextePH(i));
    }
    afficherResultats();
    t.RedrawAll();
    m_tableResultats->RedrawAll();
}

void CFormSpectro::afficherResultats() {
    const CDataSpectro& donnees = m_spectro.GetDataSpectro();
    const int n = donnees.GetNbValeurs();
    // The rows are the computed values, completed with blank ones up to the usual number; FillAll
    // then removes the results of an earlier computation.
    m_tableResultats->SetNumberRows(std::max(n, kLignesEchantillons));
    m_tableResultats->FillAll("");
    for (int i = 0; i < n; ++i) {
        m_tableResultats->SetCellText(0, i, TexteResultat(donnees.GetX(i)));
        // A value that is not defined shows the error mark, while its pH stays readable in the
        // first column.
        m_tableResultats->SetCellText(
            1, i, donnees.IsYDefini(i) ? TexteResultat(donnees.GetY(i)) : std::string(kErreur));
    }
}

bool CFormSpectro::ControlesVersSimulation() {
    // Nothing is checked or refused here, so the result is true in every case and the method can
    // be called before each computation.
    m_spectro.SetEtalonnage(m_etalonnage->isChecked() ? 1 : 0);
    m_spectro.SetTracePH(m_tracePH->isChecked() ? 1 : 0);
    m_spectro.SetTextesPage(textesBeerLambert());
    return true;
}

bool CFormSpectro::beerLambert() const {
    const CDataSpectro& donnees = m_spectro.GetDataSpectro();
    // Depends on the study and not on m_mode, so the Beer-Lambert texts are saved and restored
    // even while the first tab is shown.
    return m_spectro.GetDefini() > 0 && donnees.GetSize() > 0 && donnees.GetType() != CDataSpectro::kIndicateur;
}

std::vector<std::string> CFormSpectro::textesBeerLambert() const {
    if (!beerLambert()) return {};
    // The wavelength and C0 chosen, as values and as the fields show them, the measured absorbance as typed, and
    // the two typed columns of each sample.
    const auto paire = [](const char* cle, const std::string& valeur) { return std::string(cle) + "=" + valeur; };
    // Value and shown text are stored apart because the field may show fewer digits than m_lambda
    // or m_c0 holds; rebuilding the value from the text would lose them.
    std::vector<std::string> t = {paire(CSpectro::kCleLambda, FormatNombreCollection(m_lambda)),
                                  paire(CSpectro::kCleTexteLambda, S(m_champLambda->text())),
                                  paire(CSpectro::kCleC0, FormatNombreCollection(m_c0)),
                                  paire(CSpectro::kCleTexteC0, S(m_champC0->text())),
                                  paire(CSpectro::kCleAbsorbance, S(m_champAbsorbance->text()))};
    const CADExcel& e = *m_tableEchantillons;
    // Empty cells are skipped, but the row is part of the key, so gaps survive: a lone
    // concentration in row 2 comes back in row 2. The absorbance column is left out because it is
    // computed again.
    for (int r = 0; r < e.GetNumberRows(); ++r)
        for (int c = 0; c < 2 && c < e.GetNumberCols(); ++c)
            if (const std::string texte = e.GetCellText(c, r); !texte.empty())
                t.push_back(cle(c == 0 ? CSpectro::kCleConcentration : CSpectro::kCleDilution, r) + "=" + texte);
    return t;
}

bool CFormSpectro::restaurerBeerLambert(const std::vector<std::string>& textes) {
    if (!beerLambert() || textes.empty()) return false;
    std::map<std::string, std::string> valeurs;
    int lignes = 0;
    for (const std::string& ligne : textes) {
        // Only the first equals sign separates, so the text may contain others. A line without one
        // is ignored, and a repeated key keeps its last text.
        const std::size_t egal = ligne.find('=');
        if (egal == std::string::npos) continue;
        valeurs[ligne.substr(0, egal)] = ligne.substr(egal + 1);
    }
    const auto texte = [&](const std::string& nom) {
        const auto it = valeurs.find(nom);
        return it == valeurs.end() ? std::string() : it->second;
    };
    double v = 0.0;
    // A missing or unreadable number leaves the wavelength taken from the spectra; C0 below
    // follows the same rule.
    if (LireNombreSaisi(texte(CSpectro::kCleLambda), v)) {
        m_lambda = v;
        AfficherNombre(m_champLambda, m_lambda, texte(CSpectro::kCleTexteLambda));
    }
    if (LireNombreSaisi(texte(CSpectro::kCleC0), v)) {
        m_c0 = v;
        AfficherNombre(m_champC0, m_c0, texte(CSpectro::kCleTexteC0));
    }
    // A row is taken within the table's own rows: a text naming another one comes from a damaged file.
    for (const auto& [nom, _] : valeurs)
        for (const char* colonne : {CSpectro::kCleConcentration, CSpectro::kCleDilution})
            if (const int r = CSimulation::LigneTextePage(nom, colonne); r >= 0 && r < CSpectro::kMaxEchantillons)
                lignes = std::max(lignes, r + 1);
    CADExcel& t = *m_tableEchantillons;
    // The mode is still that of the spectra at this point, so the three Beer-Lambert columns may
    // not exist yet.
    if (t.GetNumberCols() < 3) t.SetNumberCols(3);
    // lignes is the highest row named plus one, not the number of texts: a single text for row 7
    // gives 8, and the rows before it are written blank.
    t.SetNumberRows(std::max(lignes, kLignesEchantillons));
    for (int r = 0; r < lignes; ++r) {
        t.SetCellText(0, r, texte(cle(CSpectro::kCleConcentration, r)));
        t.SetCellText(1, r, texte(cle(CSpectro::kCleDilution, r)));
    }
    // The wavelength or C0 may just have changed, so m_k is renewed before calculerBeerLambert,
    // which ends in OnAbsorbance.
    if (m_lambda > 0.0) m_k = Coefficient(absorbanceReference(), m_c0);
    calculerBeerLambert();
    const std::string absorbance = texte(CSpectro::kCleAbsorbance);
    // The question mark stands for an absorbance not entered yet, as in EffacerTout.
    m_champAbsorbance->setText(absorbance.empty() ? QStringLiteral("?") : Q(absorbance));
    OnAbsorbance();
    t.RedrawAll();
    return true;
}

bool CFormSpectro::CalculerPourTracer() {
    // Plotting needs at least one spectrum; otherwise the user is told how to get some and false
    // is returned.
    if (m_spectro.GetDataSpectro().GetSize() == 0) {
        ShowMessage(kMessageSansSpectre, MessageKind::information);
        return false;
    }
    return true;
}

// --- modes and tables ------------------------------------------------------------------------------------

void CFormSpectro::ChoisirOnglet(int onglet) {
    const bool indicateur = m_spectro.GetDataSpectro().GetType() == CDataSpectro::kIndicateur;
    // A negative index, which a tab bar uses for no current tab, falls back to the spectra.
    setMode(onglet <= 0 ? kModeSpectres : indicateur ? kModeIndicateur : kModeBeerLambert);
}

void CFormSpectro::setMode(int mode) {
    // Set before the calls at the end, since colonnesEchantillons and Disposer choose by m_mode.
    m_mode = mode;
    m_tableSpectres->setVisible(mode == kModeSpectres);
    m_tableEchantillons->setVisible(mode != kModeSpectres);
    m_tableResultats->setVisible(mode == kModeIndicateur);
    m_groupeMelanges->setVisible(mode == kModeIndicateur);
    m_groupeTraitement->setVisible(mode == kModeIndicateur);
    for (QWidget* w : m_controlesLambda)
        w->setVisible(mode != kModeSpectres);
    for (QWidget* w : m_controlesBeerLambert)
        w->setVisible(mode == kModeBeerLambert);
    m_tracePH->setVisible(mode == kModeIndicateur);
    colonnesEchantillons();
    remplirSpectres();
    // The constructor also comes through here by way of creerControles, so the layout waits until
    // the page is initialised.
    if (IsInitialise()) Disposer();
}

void CFormSpectro::remplirSpectres() {
    const CDataSpectro& donnees = m_spectro.GetDataSpectro();
    CADTable& t = *m_tableSpectres;
    const CSpectre* s0 = donnees.GetAt(0);
    // s0 may be null for a study without spectra. Both n and points are then 0, and the loops that
    // read s0 do not run.
    const int n = (m_spectro.GetDefini() > 0 && s0) ? donnees.GetSize() : 0;
    const int points = n > 0 ? s0->GetNbPoints() : 0;
    // Painting is suspended while the cells are filled one by one, and must be turned on again
    // below or the table would stay frozen.
    t.setUpdatesEnabled(false);
    t.SetNumberCols(n);
    t.SetNumberRows(points);
    // An indicator's mixtures follow its acid and base spectra, so spectrum i is mixture i - 2:
    // spectrum 3 is mixture 1, both counted from 0.
    for (int i = 0; i < n; ++i) {
        // A mixture read back from a collection has its spectrum's name but no sample list.
        const std::string nom = i < static_cast<int>(m_colonnes.size()) ? m_colonnes[std::size_t(i)]
                                : vide(donnees.GetAt(i)->GetNom()) ? donnees.GetNomMelange(i - 2)
                                                                    : donnees.GetAt(i)->GetNom();
        const std::string titre = "A(" + nom + ")";
        t.SetCellText(i, -1, titre);
        t.SetColumnKind(i, kColonneLectureSeule);
        // Mixtures are told apart by the end of their names ("Echantillon 1", "Echantillon 2"): the heading
        // is read whole.
        const int besoin = LargeurTexte(QString::fromStdString(titre), t.horizontalHeader()->fontMetrics()) + 16;
        t.SetColWidth(i, std::max(t.horizontalHeader()->defaultSectionSize(), besoin));
    }
    for (int j = 0; j < points; ++j)
        t.SetRowHeading(j, FormatNombreFixe1(s0->GetLongueurOnde(j)));
    for (int i = 0; i < n; ++i) {
        // Values are lined up by point index, and the first spectrum sets the number of rows and
        // their wavelengths. A shorter spectrum gets blank cells at the end; points beyond the
        // first one's count are not shown.
        const CSpectre* s = donnees.GetAt(i);
        for (int j = 0; j < points; ++j)
            t.SetCellText(i, j, j < s->GetNbPoints() ? FormatNombreFixe3(s->GetAbsorbancePoint(j)) : std::string());
    }
    t.setUpdatesEnabled(true);
    t.RedrawAll();
}

void CFormSpectro::colonnesEchantillons() {
    CADExcel& t = *m_tableEchantillons;
    // Widths come from the visible part of the table, which has its real size only after the
    // layout; setMode calls this early and Disposer calls it again. With 500 pixels the
    // Beer-Lambert columns get 200, 200 and 100. In spectra mode the columns are left as they are.
    const int largeur = std::max(100, t.viewport()->width());
    if (m_mode == kModeBeerLambert) {
        t.SetNumberCols(3);
        t.SetCellText(0, -1, TitreConcentration(m_unite, m_petiteUnite));
        t.SetCellText(1, -1, "ou dilution x (x * C0)");
        t.SetCellText(2, -1, "Absorbance");
        t.SetColumnKind(0, 0);
        t.SetColumnKind(1, 0);
        t.SetColumnKind(2, kColonneLectureSeule);
        t.SetColWidth(0, largeur * 2 / 5);
        t.SetColWidth(1, largeur * 2 / 5);
        t.SetColWidth(2, largeur / 5);
    } else if (m_mode == kModeIndicateur) {
        t.SetNumberCols(2);
        t.SetCellText(0, -1, "Libellé du mélange");
        t.SetCellText(1, -1, "pH");
        t.SetColumnKind(0, 0);
        t.SetColumnKind(1, 0);
        t.SetColWidth(0, largeur * 3 / 4);
        t.SetColWidth(1, largeur / 4);
    }
    // Both result columns share the width equally, with a floor of 60 pixels for a table not laid
    // out yet.
    const int lr = std::max(60, m_tableResultats->viewport()->width() / 2);
    m_tableResultats->SetColWidth(0, lr);
    m_tableResultats->SetColWidth(1, lr);
}

void CFormSpectro::EffacerTout() {
    // Acts on the controls alone: the samples in m_spectro are untouched, which lets
    // afficherEchantillons clear the tables and then fill them from the study.
    m_tableEchantillons->FillAll("");
    m_tableEchantillons->SetNumberRows(kLignesEchantillons);
    m_tableEchantillons->FillAll("");
    m_tableResultats->SetNumberRows(kLignesEchantillons);
    m_tableResultats->FillAll("");
    m_champAbsorbance->setText(QStringLiteral("?"));
    m_champResultat->setText(QStringLiteral("?"));
    m_tableEchantillons->RedrawAll();
    m_tableResultats->RedrawAll();
}

// --- computing ---------------------------------------------------------------------------------------------

double CFormSpectro::absorbanceReference() const {
    const CSpectre* s0 = m_spectro.GetDataSpectro().GetAt(0);
    // Without a spectrum or a positive wavelength the reference is 0, so callers can ask without
    // testing first.
    return s0 && m_lambda > 0.0 ? s0->GetAbsorbance(m_lambda) : 0.0;
}

void CFormSpectro::OnLongueurOnde() {
    ControlesVersSimulation();
    // Without a wavelength or spectra m_k keeps its previous value. The mixtures are not rebuilt
    // afterwards because they depend on labels and pH, not on the wavelength.
    if (m_lambda > 0.0 && m_spectro.GetDataSpectro().GetSize() > 0) m_k = Coefficient(absorbanceReference(), m_c0);
    Calculer(false);
}

void CFormSpectro::OnAbsorbance() {
    const std::string texte = S(m_champAbsorbance->text());
    // Blank or unreadable text leaves both m_absorbance and the displayed result as they were, so
    // a half-typed number does not disturb them.
    if (vide(texte)) return;
    double a = 0.0;
    if (!LireNombreSaisi(texte, a)) return;
    m_absorbance = a;
    m_champResultat->setText(Q(TexteConcentration(a, m_k)));
}

void CFormSpectro::celluleEchantillon() {
    CADExcel& t = *m_tableEchantillons;
    // The clicked column is preferred when the table has one, since the current column may not be
    // the one edited.
    const int c = t.m_clickCol >= 0 ? t.m_clickCol : t.currentColumn();
    const int r = t.currentRow();
    if (m_mode == kModeBeerLambert && (c == 0 || c == 1)) {
        // Read before computing, because calculerBeerLambert rewrites both typed columns and the
        // message below must quote what the user entered. With no current row the text is empty
        // and no message appears.
        const std::string texte = r >= 0 ? t.GetCellText(c, r) : std::string();
        // A typed concentration wins over the dilution: the one a computation wrote before gives way to a
        // dilution the user types now.
        if (c == 1 && r >= 0 && !vide(texte)) t.SetCellText(0, r, "");
        Calculer(false);
        // Only the row just edited raises a message; other faulty rows show the error mark without
        // interrupting the user.
        if (r >= 0 && !vide(texte) && t.GetCellText(2, r) == kErreur)
            ShowMessage(c == 0 ? MessageNombreInvalide(TitreConcentration(m_unite, m_petiteUnite), texte)
                               : "L'expression « " + texte + " » ne peut pas être calculée.",
                        MessageKind::warning);
    } else if (m_mode == kModeIndicateur && (c == 0 || c == 1)) {
        // A label names its mixture: renamed, the mixture's column, curve and results take the new name.
        Calculer(true);
    }
}

void CFormSpectro::Calculer(bool melanges) {
    ControlesVersSimulation();
    if (m_mode == kModeBeerLambert) {
        calculerBeerLambert();
    } else if (m_mode == kModeIndicateur) {
        // The mixtures are rebuilt before the results, and only after a sample was edited; a new
        // wavelength reuses those already in the study.
        if (melanges) construireMelanges();
        calculerIndicateur();
    }
    m_tableEchantillons->RedrawAll();
    m_tableResultats->RedrawAll();
}

void CFormSpectro::calculerBeerLambert() {
    CADExcel& t = *m_tableEchantillons;
    // Computed afresh instead of taken from m_k, which OnLongueurOnde leaves unchanged when no
    // wavelength is set.
    const double epsilon = Coefficient(absorbanceReference(), m_c0);
    std::vector<std::string> x, y;
    for (int r = 0; r < t.GetNumberRows(); ++r) {
        // A row is given by a concentration or by a dilution x of C0: with C0 = 0.5, x = 0.1
        // stands for 0.05. The three texts returned replace the cells, so a later pass starts from
        // them and not from the raw entry.
        const LigneBeerLambert l = CalculeLigneBeerLambert(t.GetCellText(0, r), t.GetCellText(1, r), m_c0, epsilon);
        t.SetCellText(0, r, l.concentration);
        t.SetCellText(1, r, l.dilution);
        t.SetCellText(2, r, l.absorbance);
        // Rows that gave no result keep their texts in the table but do not become points of the
        // study.
        if (!l.calculee) continue;
        x.push_back(l.concentration);
        y.push_back(l.absorbance);
    }
    // x and y grow together, so the two lists have the same length. With no computed row the
    // measures already stored stay in place.
    if (!x.empty()) m_spectro.GetDataSpectro().SetMesures(x, y);
    OnAbsorbance();
}

void CFormSpectro::construireMelanges() {
    CDataSpectro& donnees = m_spectro.GetDataSpectro();
    CADExcel& t = *m_tableEchantillons;
    std::vector<std::string> libelles, pH;
    for (int r = 0; r < t.GetNumberRows(); ++r) {
        libelles.push_back(t.GetCellText(0, r));
        pH.push_back(t.GetCellText(1, r));
    }
    const EchantillonsIndicateur e = LitEchantillons(libelles, pH);
    // Leaving before anything is removed keeps the previous mixtures and columns while a pH is
    // wrong; calculerIndicateur then marks the faulty rows.
    if (!e.erreurs.empty()) return;
    donnees.SupprimeMelanges();
    // Keeps the acid and base headings and drops those of the old mixtures. The minimum prevents
    // resize from adding empty names when fewer than two are present.
    m_colonnes.resize(std::min<std::size_t>(m_colonnes.size(), 2));
    for (std::size_t i = 0; i < e.lignes.size(); ++i) {
        // Samples are counted apart from table rows: if rows 0 and 2 are the ones kept, sample 1
        // belongs to row 2. The label is written back so that the cell and the mixture bear the
        // same name.
        t.SetCellText(0, e.lignes[i], e.libelles[i]);
        // The heading is added only after its mixture was accepted, so m_colonnes stays in step
        // with the spectra when one is refused.
        if (!donnees.AddSpectreMelange(e.libelles[i], e.pH[i])) break;
        m_colonnes.push_back(e.libelles[i]);
    }
    remplirSpectres();
}

void CFormSpectro::calculerIndicateur() {
    CADExcel& t = *m_tableEchantillons;
    if (t.GetNumberRows() == 0) return;
    // The cells are read again because construireMelanges may have just written labels into them.
    std::vector<std::string> libelles, pH;
    for (int r = 0; r < t.GetNumberRows(); ++r) {
        libelles.push_back(t.GetCellText(0, r));
        pH.push_back(t.GetCellText(1, r));
    }
    const EchantillonsIndicateur e = LitEchantillons(libelles, pH);
    if (!e.erreurs.empty()) {
        // The error mark replaces the pH of each faulty row, and the study keeps its previous
        // samples and results.
        for (int r : e.erreurs)
            t.SetCellText(1, r, kErreur);
        return;
    }
    CDataSpectro& donnees = m_spectro.GetDataSpectro();
    // Without a wavelength nothing is computed, but the samples are the study's, kept as typed.
    if (m_lambda > 0.0)
        donnees.Calcule(m_lambda, e.libelles, e.textesPH);
    else
        donnees.SetEchantillons(e.libelles, e.textesPH);
    afficherResultats();
}

// --- layout --------------------------------------------------------------------------------------------------

void CFormSpectro::Disposer() {
    const QRect reste = DisposerPageEtude();
    const int h = m_champLambda->sizeHint().height();
    const int x0 = reste.left() + kMarge;
    const int l = reste.width() - 2 * kMarge;
    int y = reste.top();
    m_onglets->setGeometry(x0, y, l, m_onglets->sizeHint().height());
    y += m_onglets->sizeHint().height() + kMarge;
    const int bas = reste.bottom() - kMarge;
    // At least 80 pixels high, so a very small window does not give the tables a negative height.
    const QRect zone(x0, y, l, std::max(bas - y, 80));
    if (m_mode == kModeSpectres) {
        m_tableSpectres->setGeometry(zone);
        // The sample and result tables are hidden in this mode, so their columns need no
        // adjustment.
        return;
    }
    // Places widgets from left to right with gaps of 4 pixels; a width of 0 means the widget's
    // preferred one. A field of 90 pixels moves the next widget 94 pixels further.
    auto ligne = [h](std::initializer_list<std::pair<QWidget*, int>> widgets, int x, int yy) {
        for (const auto& [w, largeur] : widgets) {
            const int lw = largeur > 0 ? largeur : w->sizeHint().width();
            w->setGeometry(x, yy, lw, h);
            x += lw + 4;
        }
    };
    QWidget* lLambda = Controle(kLibelleLambda);
    QWidget* lNm = Controle(kLibelleNm);
    if (m_mode == kModeBeerLambert) {
        // The fields take half the width but at most 520 pixels, and the table gets the rest: 450
        // for a zone of 900, 520 for one of 1200.
        const int gauche = std::min(520, zone.width() / 2);
        int yy = zone.top();
        ligne({{lLambda, 0}, {m_champLambda, 90}, {lNm, 0}}, zone.left(), yy);
        yy += h + kMarge;
        QWidget* lC0 = Controle(kLibelleC0);
        lC0->setGeometry(zone.left(), yy, gauche, h);
        yy += h + 2;
        ligne({{m_champC0, 120}, {m_uniteC0, 80}}, zone.left() + 20, yy);
        yy += h + 2 * kMarge;
        ligne({{Controle(kLibelleAbsorbance), 0}, {m_champAbsorbance, 90}}, zone.left(), yy);
        yy += h + kMarge;
        QWidget* lR = Controle(kLibelleResultat);
        lR->setGeometry(zone.left(), yy, gauche, h);
        yy += h + 2;
        ligne({{m_champResultat, 120}, {m_uniteResultat, 80}}, zone.left() + 20, yy);
        yy += h + 2 * kMarge;
        m_etalonnage->setGeometry(zone.left(), yy, gauche, h);
        yy += h + 2 * kMarge;
        m_effacer->setGeometry(zone.left(), yy, std::max(120, m_effacer->sizeHint().width()), h + 4);
        m_tableEchantillons->setGeometry(zone.left() + gauche + kMarge, zone.top(), zone.width() - gauche - kMarge,
                                         zone.height());
    } else {
        // The samples get eleven twentieths of the width: 550 pixels out of 1000, margin included,
        // leaving 450 for the results.
        const int gauche = zone.width() * 11 / 20;
        const QRect g1(zone.left(), zone.top(), gauche - kMarge, zone.height());
        const QRect g2(zone.left() + gauche, zone.top(), zone.width() - gauche, zone.height());
        m_groupeMelanges->setGeometry(g1);
        m_groupeTraitement->setGeometry(g2);
        const int titre = h + 4;
        // The table is a child of the page and not of the group box, so its rectangle is in page
        // coordinates, moved down by the height kept for the box's title.
        m_tableEchantillons->setGeometry(g1.adjusted(kMarge, titre, -kMarge, -kMarge));
        int yy = g2.top() + titre;
        ligne({{lLambda, 0}, {m_champLambda, 80}, {lNm, 0}}, g2.left() + kMarge, yy);
        yy += h + kMarge;
        m_tracePH->setGeometry(g2.left() + kMarge, yy, g2.width() - 2 * kMarge, h);
        yy += h + kMarge;
        m_effacer->setGeometry(g2.left() + kMarge, yy, std::max(120, m_effacer->sizeHint().width()), h + 4);
        yy += h + 4 + kMarge;
        // The results take the height left under the button, down to the bottom margin of the
        // group.
        m_tableResultats->setGeometry(g2.left() + kMarge, yy, g2.width() - 2 * kMarge, g2.bottom() - kMarge - yy);
        // The boxes are siblings of the controls laid over them; without lowering they could cover
        // the tables and take their clicks.
        m_groupeMelanges->lower();
        m_groupeTraitement->lower();
    }
    // Comes last because the column widths are computed from the table sizes just set.
    colonnesEchantillons();
}

/*
 * Edits a spectrophotometry study as a table with one column per spectrum and, below the title and
 * quantity rows, one row per wavelength. SimulationVersControles fills the controls and then
 * records the study and a text snapshot of what is shown. Bound fields keep their numbers in the
 * m_val members, and changing them resizes the table through colonnes and OnGrille.
 * ControlesVersSimulation compares the snapshot first, then checks the cells, and only then
 * rebuilds the spectra. The snapshot must therefore be taken last when filling, and the display
 * format must stay the same for showing and comparing.
 */
#include "gui/studies/spectro/DLOGCaracteristiquesSpectro.h"

#include "core/platform/Message.h"
#include "core/species/EditionEspeces.h"
#include "core/studies/spectro/CalculsSpectro.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/studies/common/ChampsNombre.h"
#include "gui/studies/spectro/DLOGCacheSpectro.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace CalculsSpectro;

namespace {

constexpr int kNotifTable = 1;
constexpr const char* kTitre = "Titre :";
constexpr const char* kQuantite = "Quantité : ";
constexpr double kLambdaMax = 1e7;

// Edits and cells show what was stored to nine digits, so that "Valider" without a change loses nothing
// a typed value held.
std::string texteChamp(double x) {
    const std::string t = FormatNombre(x, 5, 9);
    return t.empty() ? FormatNombreCollection(x) : t;
}

std::string texteCellule(double x) {
    return texteChamp(x);
}

} // namespace

CDLOGCaracteristiquesSpectro::CDLOGCaracteristiquesSpectro(QWidget* parent)
    : CDLOGCaracteristiquesEtude(kTemplateId, kTypeSpectro, parent) {
    setWindowTitle(QStringLiteral("Caractéristiques de la simulation étudiée"));
    QVBoxLayout* contenu = GetContenu();
    m_nom = AjouterLigneNom();

    auto* grille = new QGridLayout;
    m_indicateur = new QCheckBox(QStringLiteral("Spectre d'un indicateur coloré"), this);
    m_indicateur->setObjectName(QString::number(kIndicateur));
    grille->addWidget(m_indicateur, 0, 0, 1, 2);
    m_libellePKa = CreerLibelle(this, kLibellePKa, QStringLiteral("pKa de l'indicateur :"));
    m_pKa = CreerChamp(this, kPKa);
    grille->addWidget(m_libellePKa, 0, 2);
    grille->addWidget(m_pKa, 0, 3);
    grille->addWidget(new QLabel(QStringLiteral("Nombre de spectres :"), this), 1, 0);
    m_nbSpectres = CreerChamp(this, kNbSpectres);
    grille->addWidget(m_nbSpectres, 1, 1);
    grille->addWidget(new QLabel(QStringLiteral("Quantités en :"), this), 1, 2);
    m_unite = new QComboBox(this);
    m_unite->setObjectName(QString::number(kUnite));
    m_unite->addItem(QStringLiteral("mol/L"));
    m_unite->addItem(QStringLiteral("g/L"));
    grille->addWidget(m_unite, 1, 3);
    grille->addWidget(new QLabel(QStringLiteral("Longueur d'onde variable de : "), this), 2, 0);
    m_premiere = CreerChamp(this, kPremiere);
    grille->addWidget(m_premiere, 2, 1);
    grille->addWidget(new QLabel(QStringLiteral("à :"), this), 2, 2);
    m_derniere = CreerChamp(this, kDerniere);
    grille->addWidget(m_derniere, 2, 3);
    grille->addWidget(new QLabel(QStringLiteral("nm par pas de :"), this), 2, 4);
    m_pas = CreerChamp(this, kPas);
    grille->addWidget(m_pas, 2, 5);
    grille->setColumnStretch(6, 1);
    contenu->addLayout(grille);

    // The donnees's name is shown by the template but never edited here.
    m_nomDonnees = CreerChamp(this, kNomDonnees, true);
    m_nomDonnees->setEnabled(false);
    m_nomDonnees->hide();

    m_table = new CADExcel(this);
    m_table->CreateTable(QRect(0, 0, 600, 300), this, kTable, kNotifTable, false);
    // The number of rows follows the wavelength grid worked out in OnGrille, not what is typed in
    // the table.
    m_table->m_growRows = false;
    m_table->SetCornerText(QStringLiteral("lambda (nm)"));
    m_table->setMinimumSize(600, 300);
    contenu->addWidget(m_table, 1);

    auto* bas = new QHBoxLayout;
    for (int id : {kCollection, kCache})
        bas->addWidget(BoutonDe(id));
    bas->addStretch(1);
    contenu->addLayout(bas);
    // A spectrum has no species of the database to pick; the hidden donnees are kept out of sight but wired.
    BoutonDe(kBaseDonnees)->setVisible(false);
    BoutonDe(kCache)->setVisible(false);

    // The two lambdas give the field access to its number in an m_val member. The rest of the
    // dialog calculates with these members and uses the field texts for display and for the
    // snapshot.
    LierChampNombre(m_pKa, "pKa de l'indicateur", -100.0, 100.0, false, [this] { return m_valPKa; },
                    [this](double v) { m_valPKa = v; });
    LierChampNombre(m_nbSpectres, "Nombre de spectres", 1.0, kMaxSpectres, true, [this] { return m_valNbSpectres; },
                    [this](double v) {
                        m_valNbSpectres = v;
                        // The number is stored before the call because OnNbSpectres sizes the
                        // table from it.
                        OnNbSpectres();
                    });
    const std::pair<QLineEdit*, double*> grilles[] = {
        {m_premiere, &m_valPremiere}, {m_derniere, &m_valDerniere}, {m_pas, &m_valPas}};
    const char* noms[] = {"Longueur d'onde variable de", "à", "nm par pas de"};
    for (int i = 0; i < 3; ++i) {
        // The pointer is copied out of the array because the lambdas outlive this constructor's
        // locals; it points to a member of the dialog, so it stays valid as long as the field
        // does.
        double* valeur = grilles[i].second;
        // Index 2 is the step, whose lower limit is 0; the two ends of the range go down to -1e7.
        LierChampNombre(grilles[i].first, noms[i], i == 2 ? 0.0 : -kLambdaMax, kLambdaMax, false,
                        [valeur] { return *valeur; },
                        [this, valeur](double v) {
                            *valeur = v;
                            OnGrille();
                        });
    }
    connect(m_indicateur, &QCheckBox::toggled, this, [this] {
        // Ticking the box sets two spectra and unticking it goes back to one. This must come
        // before OnIndicateur, which sizes the table from the number.
        m_valNbSpectres = m_indicateur->isChecked() ? 2 : 1;
        OnIndicateur();
    });
    connect(m_table, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgEdition) celluleEditee();
    });
    resize(820, 640);
}

void CDLOGCaracteristiquesSpectro::SetSpectro(const CSpectro& spectro) {
    // The dialog works on m_spectro, while m_initiale keeps the study as it was received; both are
    // set before OnRevenir is called.
    m_spectro = spectro;
    m_initiale = spectro;
    OnRevenir();
}

// Writes the accepted code straight into m_spectro. The code is not part of etat(), so
// ControlesVersSimulation does not take a change made here for an edit of the spectra.
bool CDLOGCaracteristiquesSpectro::EditerCache() {
    CDLOGCacheSpectro dlg(this);
    dlg.SetCache(IsModeEleve(), m_spectro.GetCache());
    if (ExecDialog(dlg) != QDialog::Accepted) return false;
    m_spectro.SetCache(dlg.GetCode());
    return true;
}

void CDLOGCaracteristiquesSpectro::SimulationVersControles() {
    const CDataSpectro& donnees = m_spectro.GetDataSpectro();
    m_nom->setText(Q(m_spectro.GetNom()));
    m_nomDonnees->setText(Q(donnees.GetNom()));
    // Without the blocker, setChecked would run the toggled handler, which resets the number of
    // spectra to 1 or 2 and resizes the table in the middle of filling. It lasts to the end of the
    // method, hence the direct call to OnIndicateur further down.
    const QSignalBlocker bloque(m_indicateur);
    m_indicateur->setChecked(donnees.GetType() == CDataSpectro::kIndicateur);
    m_valPKa = donnees.GetPKa();
    m_pKa->setText(Q(texteChamp(m_valPKa)));
    const int n = std::min(donnees.GetSize(), kMaxSpectres);
    m_table->FillAll("");
    // An empty study shows a default of one spectrum from 350 to 600 nm by 1 nm. These are display
    // values: the study itself stays empty unless something is edited.
    if (n == 0) {
        m_valPremiere = 350.0;
        m_valDerniere = 600.0;
        m_valPas = 1.0;
        m_valNbSpectres = 1;
        m_indicateur->setChecked(false);
        m_unite->setCurrentIndex(0);
        colonnes(1);
        OnGrille();
        // FillAll emptied the cells, and colonnes and OnGrille fill only the columns and rows they
        // add, so the cells that were already there get their defaults here.
        m_table->SetCellText(0, 1, "1.0");
        for (int r = kLignesEntete; r < m_table->GetNumberRows(); ++r)
            m_table->SetCellText(0, r, "0.0");
    } else {
        // The first spectrum gives the wavelength range, the unit and the number of rows for the
        // whole table.
        const CSpectre* s0 = donnees.GetAt(0);
        s0->GetLambda(m_valPremiere, m_valDerniere, m_valPas);
        m_valNbSpectres = n;
        m_unite->setCurrentIndex(s0->GetQuantite().m_type == 1 ? 1 : 0);
        colonnes(n);
        const int points = std::min(s0->GetNbPoints(), kMaxLignesLambda);
        m_table->SetNumberRows(points + kLignesEntete);
        // colonnes has just put 1.0 and 0.0 into the columns it added; these are cleared so that
        // no default is taken for data.
        m_table->FillAll("");
        m_table->SetRowHeading(0, kTitre);
        m_table->SetRowHeading(1, kQuantite);
        for (int j = 0; j < points; ++j)
            m_table->SetRowHeading(j + kLignesEntete, TexteLambda(s0->GetLongueurOnde(j)));
        for (int i = 0; i < n; ++i) {
            const CSpectre* s = donnees.GetAt(i);
            m_table->SetCellText(i, 0, s->GetNom());
            m_table->SetCellText(i, 1, texteChamp(s->GetQuantite().GetConcentration(1000.0)));
            // A spectrum with fewer points than the first leaves its last cells blank, and
            // ControlesVersSimulation reads a blank absorbance as 0.
            for (int j = 0; j < std::min(points, s->GetNbPoints()); ++j)
                m_table->SetCellText(i, j + kLignesEntete, texteCellule(s->GetAbsorbancePoint(j)));
        }
    }
    m_premiere->setText(Q(texteChamp(m_valPremiere)));
    m_derniere->setText(Q(texteChamp(m_valDerniere)));
    m_pas->setText(Q(texteChamp(m_valPas)));
    OnIndicateur();
    m_table->RedrawAll();
    // Must stay last: the snapshot describes the finished controls, and anything changed after it
    // would count as a user edit. m_montree keeps the exact numbers behind the rounded texts for
    // valeurCellule.
    m_montree = m_spectro;
    m_etatMontre = etat();
}

// Lists the texts of the fields, then the table size, then the cells column by column, so two
// states can be compared with a plain ==. A new field that edits the spectra must be added here,
// or changing it alone would be ignored by "Valider".
std::vector<std::string> CDLOGCaracteristiquesSpectro::etat() const {
    std::vector<std::string> e = {S(m_nom->text()), m_indicateur->isChecked() ? "1" : "0", S(m_pKa->text()),
                                  S(m_nbSpectres->text()), std::to_string(m_unite->currentIndex()),
                                  S(m_premiere->text()), S(m_derniere->text()), S(m_pas->text()),
                                  std::to_string(m_table->GetNumberCols()), std::to_string(m_table->GetNumberRows())};
    for (int c = 0; c < m_table->GetNumberCols(); ++c)
        for (int r = 0; r < m_table->GetNumberRows(); ++r)
            e.push_back(m_table->GetCellText(c, r));
    return e;
}

void CDLOGCaracteristiquesSpectro::OnIndicateur() {
    const bool indicateur = m_indicateur->isChecked();
    m_libellePKa->setVisible(indicateur);
    m_pKa->setVisible(indicateur);
    m_nbSpectres->setEnabled(!indicateur);
    // An indicator has its two forms; a species keeps the spectra it was given.
    if (indicateur) m_valNbSpectres = 2;
    // The count is written back because it may have been forced to 2 just above or reset by the
    // toggled handler.
    m_nbSpectres->setText(QString::number(static_cast<int>(m_valNbSpectres)));
    colonnes(static_cast<int>(m_valNbSpectres));
}

void CDLOGCaracteristiquesSpectro::OnNbSpectres() {
    colonnes(static_cast<int>(m_valNbSpectres));
}

void CDLOGCaracteristiquesSpectro::colonnes(int nombre) {
    // Keeps at least one column and at most kMaxSpectres, whatever the caller passes.
    nombre = std::clamp(nombre, 1, kMaxSpectres);
    const int avant = m_table->GetNumberCols();
    m_table->SetNumberCols(nombre);
    for (int i = 0; i < nombre; ++i)
        m_table->SetCellText(i, -1, "Absorbance");
    // A new column starts as the default one: a concentration of 1.0 and absorbances 0.
    for (int i = avant; i < nombre; ++i) {
        m_table->SetCellText(i, 1, "1.0");
        for (int r = kLignesEntete; r < m_table->GetNumberRows(); ++r)
            m_table->SetCellText(i, r, "0.0");
    }
    largeurs();
}

void CDLOGCaracteristiquesSpectro::largeurs() {
    // Five equal parts of the visible width, never under 60 pixels: 800 gives 160, while 250 would
    // give 50 and is raised to 60.
    const int cinquieme = std::max(60, m_table->viewport()->width() / 5);
    m_table->SetSideHeadingWidth(cinquieme);
    for (int i = 0; i < m_table->GetNumberCols(); ++i)
        m_table->SetColWidth(i, cinquieme);
}

void CDLOGCaracteristiquesSpectro::resizeEvent(QResizeEvent* event) {
    CDLOGCaracteristiquesEtude::resizeEvent(event);
    largeurs();
}

// The table gets its real size from the layout when the dialog is shown, so the widths are worked
// out again here.
void CDLOGCaracteristiquesSpectro::showEvent(QShowEvent* event) {
    CDLOGCaracteristiquesEtude::showEvent(event);
    largeurs();
}

void CDLOGCaracteristiquesSpectro::OnGrille() {
    const GrilleLambda g = CalculeGrille(m_valPremiere, m_valDerniere, m_valPas);
    // While the grid cannot be used the rows stay; "Valider" says why.
    if (g.statut == GrilleLambda::Statut::tropDeLignes) return;
    const int avant = m_table->GetNumberRows();
    // Rows are kept by position and not by wavelength. With a start of 350, raising the step from
    // 1 to 2 turns the heading at i = 10 from 360 into 370 while its cells keep their values.
    m_table->SetNumberRows(g.nombre + kLignesEntete);
    m_table->SetRowHeading(0, kTitre);
    m_table->SetRowHeading(1, kQuantite);
    for (int i = 0; i < g.nombre; ++i)
        m_table->SetRowHeading(i + kLignesEntete, TexteLambda(g.premiere + i * g.pas));
    // Only added rows are filled: going from 12 to 22 rows writes rows 12 to 21. The max keeps the
    // title and quantity rows out of it.
    for (int r = std::max(avant, kLignesEntete); r < m_table->GetNumberRows(); ++r)
        for (int c = 0; c < m_table->GetNumberCols(); ++c)
            m_table->SetCellText(c, r, "0.0");
}

void CDLOGCaracteristiquesSpectro::celluleEditee() {
    const int c = m_table->currentColumn();
    const int r = m_table->currentRow();
    // Row 0 holds the spectrum's title, which is free text, and a negative index means there is no
    // current cell.
    if (c < 0 || r < 1) return;
    const std::string texte = m_table->GetCellText(c, r);
    double v = 0.0;
    // A blank cell is accepted, since it stands for the default value when the table is read.
    // Other text that is no number is reported and then cleared.
    if (texte.find_first_not_of(" \t") == std::string::npos || LireNombreSaisi(texte, v)) return;
    ShowMessage(MessageNombreInvalide(r == 1 ? "Quantité" : "Absorbance", texte), MessageKind::warning);
    m_table->SetCellText(c, r, "");
}

bool CDLOGCaracteristiquesSpectro::ControlesVersSimulation() {
    // "Valider" with nothing changed keeps the study as it is, its mixtures and samples with it (and an empty
    // one empty, not a spectrum of zeros).
    if (etat() == m_etatMontre) return true;
    const GrilleLambda g = CalculeGrille(m_valPremiere, m_valDerniere, m_valPas);
    if (const std::string message = MessageGrille(g); !message.empty()) {
        ShowMessage(message, MessageKind::warning);
        return false;
    }
    const int n = std::clamp(static_cast<int>(m_valNbSpectres), 1, kMaxSpectres);
    const int lignes = m_table->GetNumberRows() - kLignesEntete;
    // Every cell is read before the study changes, so that a refusal loses nothing.
    std::vector<double> quantites(std::size_t(n), 1.0);
    std::vector<std::vector<double>> absorbances(std::size_t(n), std::vector<double>(std::size_t(std::max(lignes, 0))));
    for (int i = 0; i < n; ++i)
        for (int r = 1; r < m_table->GetNumberRows(); ++r) {
            const std::string texte = m_table->GetCellText(i, r);
            if (texte.find_first_not_of(" \t") == std::string::npos) continue;
            double v = 0.0;
            if (!LireNombreSaisi(texte, v)) {
                ShowMessage(MessageNombreInvalide(r == 1 ? "Quantité" : "Absorbance " + m_table->GetRowHeading(r),
                                                  texte),
                            MessageKind::warning);
                // Qt takes the row first here, the reverse of GetCellText(column, row).
                m_table->setCurrentCell(r, i);
                return false;
            }
            // Row 1 is the quantity, and the rows from kLignesEntete on are absorbances, so the
            // first of these goes to index 0. The number passes through valeurCellule to get back
            // digits that the display had cut off.
            if (r == 1)
                quantites[std::size_t(i)] = valeurCellule(i, r, v);
            else
                absorbances[std::size_t(i)][std::size_t(r - kLignesEntete)] = valeurCellule(i, r, v);
        }

    // The old study is copied before the spectra are removed because ReprendMesures needs it
    // afterwards.
    const CSpectro avant = m_spectro;
    m_spectro.SetNom(S(m_nom->text()));
    CDataSpectro& donnees = m_spectro.GetDataSpectro();
    donnees.SetType(m_indicateur->isChecked() ? CDataSpectro::kIndicateur : CDataSpectro::kEspece);
    donnees.SetPKa(m_valPKa);
    donnees.RemoveAll();
    const int unite = m_unite->currentIndex() == 1 ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        auto s = std::make_unique<CSpectre>();
        // The step comes from the calculated grid, as it does for the row headings, so the points
        // match the rows: from 350 with a step of 0.5, j = 4 is stored at 352.
        s->SetLambda(m_valPremiere, m_valDerniere, g.pas);
        s->SetNom(m_table->GetCellText(i, 0));
        CQuantite& q = s->GetQuantite();
        // The unit chosen in the list applies to all the spectra; the typed quantities are not
        // converted.
        q.m_type = unite;
        q.m_valeur = quantites[std::size_t(i)];
        for (int j = 0; j < lignes; ++j)
            s->AddPoint(m_valPremiere + j * g.pas, absorbances[std::size_t(i)][std::size_t(j)]);
        // Ownership passes to the list, so s must not be used after this line.
        donnees.Add(std::move(s));
    }
    m_spectro.SetDefini(donnees.GetSize() > 0 ? 1 : 0);
    // ReprendMesures gets the old study once the new spectra are in place. Its messages are joined
    // one per line and shown for information; they do not refuse the edit.
    const std::vector<std::string> messages = m_spectro.ReprendMesures(avant);
    std::string message;
    for (const std::string& m : messages)
        message += (message.empty() ? "" : "\n") + m;
    if (!message.empty()) ShowMessage(message, MessageKind::information);
    return true;
}

// Returns the stored number when the cell still shows its text, and the typed one otherwise. A
// stored 1/3 is displayed rounded, so reading the text alone would replace it with the rounded
// value at each "Valider" that changes something else.
double CDLOGCaracteristiquesSpectro::valeurCellule(int colonne, int ligne, double lue) const {
    const CDataSpectro& donnees = m_montree.GetDataSpectro();
    const CSpectre* s = donnees.GetAt(colonne);
    const CSpectre* s0 = donnees.GetAt(0);
    // A column that has no spectrum in the study shown has nothing to recover, so the typed number
    // stands.
    if (!s || !s0 || colonne >= m_table->GetNumberCols()) return lue;
    const std::string texte = m_table->GetCellText(colonne, ligne);
    if (ligne == 1) {
        const double c = s->GetQuantite().GetConcentration(1000.0);
        return texte == texteChamp(c) ? c : lue;
    }
    // The rows stand for the same wavelengths only on the grid shown.
    double premiere = 0.0, derniere = 0.0, pas = 0.0;
    s0->GetLambda(premiere, derniere, pas);
    const int j = ligne - kLignesEntete;
    // The same start and the same step put row j at the same wavelength. The end of the range is
    // not compared because moving it adds or removes rows at the bottom without shifting the
    // others.
    if (premiere != m_valPremiere || pas != CalculeGrille(m_valPremiere, m_valDerniere, m_valPas).pas ||
        j >= s->GetNbPoints())
        return lue;
    const double a = s->GetAbsorbancePoint(j);
    return texte == texteCellule(a) ? a : lue;
}

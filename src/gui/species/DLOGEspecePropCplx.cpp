/*
 * Shows the partner species of one species in a grid and edits the precipitation and complexation
 * constants of one pair at a time. SetEspece picks the partners from the nature of the species and
 * notes which side of the pair it takes; a click on a row loads that pair into the editor, and
 * OnValiderModification stores it in the database and rebuilds the grid. m_mode drives the
 * display: 0 no pair open, 1 pair shown, 2 pair changed. The species record itself is not altered,
 * so GetEspece returns it as received.
 */
#include "gui/species/DLOGEspecePropCplx.h"

#include "core/species/DataCplx.h"
#include "core/species/EditionEspeces.h"
#include "core/species/SorvekDataBase.h"
#include "core/text/NumberFormat.h"
#include "gui/species/SpeciesDialogUi.h"
#include "gui/ui/ADTable.h"
#include "gui/ui/NombreAffiche.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr unsigned kRouge = 0x0000FF; // RGB(255, 0, 0) as 0x00BBGGRR
constexpr unsigned kNoir = 0;

// Zero or less counts as "no constant" in the grid; the red marking in RemplirGrille uses the same
// limit.
std::string texteConstante(double valeur) {
    return valeur > 0.0 ? FormatNombre(valeur, 0, 3) : "---";
}
} // namespace

CDLOGEspecePropCplx::CDLOGEspecePropCplx(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Réactions de complexation/précipitation du composé"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    m_grille = CreerGrille(this, 0, true);
    contenu->addWidget(m_grille, 1);
    auto* groupe = new QGroupBox(QStringLiteral("L'espèce donne des réactions de précipitation-complexation"), this);
    groupe->setObjectName(QStringLiteral("1104"));
    auto* g = new QGridLayout(groupe);
    m_libelleCplx = CreerLibelle(groupe, 1055, QStringLiteral("Complexes :"));
    m_libellePcpt = CreerLibelle(groupe, 1056, QStringLiteral("Précipité :"));
    g->addWidget(m_libelleCplx, 0, 0);
    // Three constants fit on a line: k = 4 goes to row 1 + 4 / 3 = 2, with its box in column 2 ×
    // (4 % 3) = 2 and its field in column 3.
    for (int k = 0; k < 6; ++k) {
        m_flagsBeta[static_cast<std::size_t>(k)] = new QCheckBox(QStringLiteral("log Beta%1").arg(k + 1), groupe);
        m_flagsBeta[static_cast<std::size_t>(k)]->setObjectName(QString::number(1601 + k));
        m_beta[static_cast<std::size_t>(k)] = CreerChamp(groupe, 1607 + k);
        g->addWidget(m_flagsBeta[static_cast<std::size_t>(k)], 1 + k / 3, 2 * (k % 3));
        g->addWidget(m_beta[static_cast<std::size_t>(k)], 1 + k / 3, 2 * (k % 3) + 1);
        // clicked and textEdited fire for user actions only, so OnClicCellule can fill the editor
        // without switching it to mode 2.
        connect(m_flagsBeta[static_cast<std::size_t>(k)], &QCheckBox::clicked, this, [this] { SetModeAffichage(2); });
        connect(m_beta[static_cast<std::size_t>(k)], &QLineEdit::textEdited, this, [this] { SetModeAffichage(2); });
    }
    g->addWidget(m_libellePcpt, 3, 0);
    m_flagPKs = new QCheckBox(QStringLiteral("pKs = "), groupe);
    m_flagPKs->setObjectName(QStringLiteral("1613"));
    m_pKs = CreerChamp(groupe, 1577);
    g->addWidget(m_flagPKs, 4, 0);
    g->addWidget(m_pKs, 4, 1);
    connect(m_flagPKs, &QCheckBox::clicked, this, [this] { SetModeAffichage(2); });
    connect(m_pKs, &QLineEdit::textEdited, this, [this] { SetModeAffichage(2); });
    m_validerModif = CreerBouton(groupe, 1633, QStringLiteral("Valider modification"),
                                 QStringLiteral("Validation des modifications apportées pour ce complexe/précipité"));
    m_annulerModif = CreerBouton(groupe, 1634, QStringLiteral("Annuler modification"),
                                 QStringLiteral("Annulation des modifications apportées pour ce complexe/précipité"));
    g->addWidget(m_validerModif, 4, 3);
    g->addWidget(m_annulerModif, 4, 4);
    contenu->addWidget(groupe);
    AddHelpButton();
    auto* revenir = CreerBouton(GetBand(), 3032, QStringLiteral("Revenir"), QString::fromUtf8(kTipRevenir));
    GetBandLayout()->addWidget(revenir);
    m_ok = AddOkButton();
    m_ok->setToolTip(QStringLiteral("Choisir l'espèce sélectionnée et fermer la boite de dialogue"));
    AddCancelButton()->setToolTip(QStringLiteral("Ne pas choisir d'espèce"));
    // The cell comes from the grid's own m_clickCol and m_clickRow, not from the arguments of the
    // signal.
    connect(m_grille, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) OnClicCellule(m_grille->m_clickCol, m_grille->m_clickRow);
    });
    connect(m_validerModif, &QPushButton::clicked, this, &CDLOGEspecePropCplx::OnValiderModification);
    // Cancelling only leaves the editor. The discarded text stays in the fields until the next
    // click on a row reloads them from the database.
    connect(m_annulerModif, &QPushButton::clicked, this, [this] { SetModeAffichage(0); });
    resize(720, 460);
    // Touches the editor controls, the OK button and the grid, so it must come after all of them
    // are created.
    SetModeAffichage(0);
}

void CDLOGEspecePropCplx::SetEspece(const CDataEspece& espece, int nouvelle) {
    m_espece = espece;
    m_nouvelle = nouvelle;
    if (espece.m_id >= 0)
        setWindowTitle(Q("Réactions de complexation/précipitation de " + espece.GetFormuleBase()));
    const CSorvekDataBase* base = GetSorvekDataBase();
    // List and side are reset first, so a species that is neither a base nor a Lewis acid, or a
    // missing database, ends with an empty grid.
    m_partenaires = CDataEspeceListe();
    m_cote = 0;
    if (base && (espece.m_nature == kNatureBase || espece.m_nature == kNatureBaseAcide)) {
        m_partenaires = base->GetEspeceListe()->GetByNature(kNatureAcideLewis, false);
    } else if (base && (espece.m_nature == kNatureAcideLewis || espece.m_nature == kNatureAcideLewisAcide)) {
        m_partenaires = base->GetEspeceListe()->GetByNature(kNatureBase, true);
        m_cote = 1;
    }
    // Both m_partenaires and m_cote must be final by now: the grid takes its rows from the first,
    // and its first title and pair ids from the second.
    RemplirGrille();
    SetModeAffichage(0);
}

// Puts the two ids in the order the database expects. For species 12 and partner 7, side 1 gives
// cation 12 and ligand 7, side 0 gives cation 7 and ligand 12. The outputs are left alone when the
// row is refused, as with the initial m_ligne of -1.
bool CDLOGEspecePropCplx::Paire(int row, int& idCation, int& idLigand) const {
    if (row < 0 || row >= m_partenaires.GetSize()) return false;
    const int partenaire = m_partenaires.GetIdAt(row);
    idCation = m_cote == 1 ? m_espece.m_id : partenaire;
    idLigand = m_cote == 1 ? partenaire : m_espece.m_id;
    return true;
}

// A stored record that has neither complex nor precipitate is treated as absent, so callers need
// one null test to display an empty pair. A species with a negative id has no pairs at all.
const CDataCplx* CDLOGEspecePropCplx::Existant(int idCation, int idLigand) const {
    const CSorvekDataBase* base = GetSorvekDataBase();
    if (!base || m_espece.m_id < 0) return nullptr;
    const CDataCplx* cplx = base->GetCplxListe()->GetByIds(idCation, idLigand, true);
    return cplx && (cplx->HasCplx() || cplx->HasPcpt()) ? cplx : nullptr;
}

void CDLOGEspecePropCplx::RemplirGrille() {
    m_grille->SetNumberCols(8);
    m_grille->SetNumberRows(m_partenaires.GetSize());
    // An eighth of the visible width per column, but at least 50: a viewport of 640 gives 80, one
    // of 320 gives 50 instead of 40.
    const int largeur = std::max(50, m_grille->viewport()->width() / 8);
    const char* titres[8] = {m_cote == 1 ? "Ligand" : "Cation", "pKs", "log beta1", "log beta2", "log beta3",
                             "log beta4", "log beta5", "log beta6"};
    for (int col = 0; col < 8; ++col) {
        m_grille->SetColumnKind(col, kColonneLectureSeule);
        m_grille->SetColWidth(col, largeur);
        m_grille->SetCellText(col, -1, titres[col]);
    }
    for (int row = 0; row < m_partenaires.GetSize(); ++row) {
        m_grille->SetCellText(0, row, m_partenaires.GetAt(row)->GetFormuleBase());
        int idCation = 0, idLigand = 0;
        Paire(row, idCation, idLigand);
        const CDataCplx* cplx = Existant(idCation, idLigand);
        for (int col = 1; col < 8; ++col) {
            // Column 1 is pKs and columns 2 to 7 are the log betas, shifted by 2: column 4 reads
            // m_logBeta[2], that is log beta3. The flags follow the same mapping.
            const double valeur = !cplx ? 0.0 : col == 1 ? cplx->m_pKs : cplx->m_logBeta[static_cast<std::size_t>(col - 2)];
            const int flag = !cplx ? 0 : col == 1 ? cplx->m_autoPcpt : cplx->m_autoCplx[static_cast<std::size_t>(col - 2)];
            m_grille->SetCellText(col, row, texteConstante(valeur));
            // Red marks the constants whose automatic flag is set; a flag without a constant stays
            // black, like the dashes it stands next to.
            m_grille->SetCellTextColour(col, row, flag > 0 && valeur > 0.0 ? kRouge : kNoir);
        }
    }
    m_grille->RedrawAll();
}

// The one place where the state of the controls changes. The table from GetControlesEditeurCplx
// depends on the mode and on the student mode; the cancel button follows the mode alone, as there
// is something to cancel only in mode 2.
void CDLOGEspecePropCplx::SetModeAffichage(int mode) {
    m_mode = mode;
    const ControlesEditeurCplx c = GetControlesEditeurCplx(mode, IsModeEleve());
    for (QWidget* w : {static_cast<QWidget*>(m_libelleCplx), static_cast<QWidget*>(m_libellePcpt),
                       static_cast<QWidget*>(m_flagPKs), static_cast<QWidget*>(m_pKs)})
        w->setVisible(c.valeurs);
    for (std::size_t k = 0; k < 6; ++k) {
        m_flagsBeta[k]->setVisible(c.valeurs);
        m_beta[k]->setVisible(c.valeurs);
    }
    m_validerModif->setVisible(c.boutonsEdition);
    m_annulerModif->setVisible(mode == 2);
    m_ok->setEnabled(c.valider);
    m_grille->setEnabled(c.grille);
}

void CDLOGEspecePropCplx::OnClicCellule(int, int row) {
    int idCation = 0, idLigand = 0;
    if (!Paire(row, idCation, idLigand)) return;
    // Remembered for OnValiderModification, which works out the pair again from this row. A click
    // outside the list returns earlier and keeps the previous row.
    m_ligne = row;
    const CDataCplx* cplx = Existant(idCation, idLigand);
    const double pKs = cplx ? cplx->m_pKs : 0.0;
    AfficherNombre(m_pKs, pKs, FormatNombre(pKs, 0, 3));
    m_flagPKs->setChecked(cplx && cplx->m_autoPcpt > 0);
    for (std::size_t k = 0; k < 6; ++k) {
        const double beta = cplx ? cplx->m_logBeta[k] : 0.0;
        AfficherNombre(m_beta[k], beta, FormatNombre(beta, 0, 3));
        m_flagsBeta[k]->setChecked(cplx && cplx->m_autoCplx[k] > 0);
    }
    SetModeAffichage(1);
}

// Stores the edited pair. All the numbers are read into locals first, so one unreadable field
// leaves the editor open and the database unchanged.
void CDLOGEspecePropCplx::OnValiderModification() {
    int idCation = 0, idLigand = 0;
    CSorvekDataBase* base = GetSorvekDataBase();
    if (!base || !Paire(m_ligne, idCation, idLigand)) return;
    double pKs = 0.0;
    std::array<double, 6> beta{};
    if (!LireChampNombre(m_pKs, "pKs", pKs)) return;
    for (std::size_t k = 0; k < 6; ++k)
        if (!LireChampNombre(m_beta[k], "log Beta" + std::to_string(k + 1), beta[k])) return;
    // Hiding the editor does not change its check boxes, which are still read below.
    SetModeAffichage(0);
    const CDataEspece* cation = base->GetEspeceById(idCation);
    const CDataEspece* ligand = base->GetEspeceById(idLigand);
    if (!cation || !ligand) return;
    int coeffCation = 0, coeffLigand = 0;
    const bool charges = GetCoefficientsPrecipite(cation->m_charge, ligand->m_charge, coeffCation, coeffLigand);
    // Asks for the raw record and not through Existant(), so a record without constants is updated
    // with its other fields kept instead of being built anew.
    const CDataCplx* existant = base->GetCplxListe()->GetByIds(idCation, idLigand, true);
    CDataCplx cplx;
    if (existant && m_espece.m_id >= 0) {
        cplx = *existant;
        // A zero product means that at least one coefficient is missing: 1 × 0 is replaced by the
        // computed pair, while 1 × 2 is kept even if the computed one differs.
        if (cplx.m_coeffCationPcpt * cplx.m_coeffLigandPcpt == 0) {
            cplx.m_coeffCationPcpt = coeffCation;
            cplx.m_coeffLigandPcpt = coeffLigand;
        }
        cplx.m_pKs = pKs;
        cplx.m_autoPcpt = m_flagPKs->isChecked() ? 1 : 0;
        if (!charges) cplx.m_autoPcpt = 0;
    } else {
        cplx.m_id = MakeIdCplx(idCation, idLigand);
        cplx.m_formuleCation = cation->GetFormuleBase();
        cplx.m_formuleLigand = ligand->GetFormuleBase();
        cplx.m_coeffCationPcpt = coeffCation;
        cplx.m_coeffLigandPcpt = coeffLigand;
        // Stored as shown.
        cplx.m_pKs = ParseNombre(FormatNombre(pKs, 0, 3));
        // Changes the beta array itself, which is copied into the record after both branches; for
        // an existing record the values go in as read, without this rounding.
        for (double& b : beta)
            b = ParseNombre(FormatNombre(b, 0, 3));
        cplx.m_autoPcpt = m_flagPKs->isChecked() ? 1 : 0;
    }
    // Without charges there is no salt to write.
    if (!charges) cplx.m_pKs = 0.0;
    // The log betas are stored whatever the charges are; only the pKs depends on them.
    cplx.m_logBeta = beta;
    for (std::size_t k = 0; k < 6; ++k)
        cplx.m_autoCplx[k] = m_flagsBeta[k]->isChecked() ? 1 : 0;
    // The database is changed here and now, and nothing in this dialog takes it back, Cancel
    // included. The grid is rebuilt afterwards because it reads its values from there.
    base->StoreCplx(cplx);
    RemplirGrille();
}

/*
 * Answers point calculations on a titration: the user types a volume or a value of the second
 * quantity, and the solver fills in the rest of the row. Rows travel as texts with "#" between
 * fields, and field c belongs to column c. LireRequetes turns the table into such requests,
 * CalculPoints works on them in the working copy, and RemplirTable shows the texts found in
 * m_calculsPoints. RemplirTable also remembers those texts, because the next LireRequetes compares
 * the cells with them to tell typed input from displayed answers. SetDosage has to come before any
 * of this, since it sets the columns.
 */
#include "gui/studies/titration/DLOGCalculDosage.h"

#include "core/platform/Message.h"
#include "core/studies/titration/PointsDosage.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringHelpers.h"
#include "core/text/TexteResultats.h"
#include "gui/studies/common/CalculsPonctuels.h"
#include "gui/ui/ADExcel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidgetItem>
#include <QVBoxLayout>

// Picks the message from the request hidden in the row's text. If a volume was asked, it is either
// outside the burette or the calculation failed there; with no volume, the second quantity was
// asked and its value is not reached. With a 25 mL burette, a request at 30 gives the first
// message and one at 10 the second.
std::string CDLOGCalculDosage::RaisonSansReponse(const std::string& texte) const {
    const std::string requete = RequeteDosage(texte);
    const std::string plage = "entre 0 et " + FormatNombreCollection(m_dosage.m_volumeBurette) + " mL";
    if (!ExtractField(requete, "#", 0).empty()) {
        const double v = ParseNombre(ExtractField(requete, "#", 0));
        // Written as a negated range test so that a volume that is not a number also counts as
        // outside; both ends, 0 and the full burette, are inside.
        if (!(v >= 0.0 && v <= m_dosage.m_volumeBurette)) return "Pas de réponse : volume hors de la burette (" + plage + ")";
        return "Pas de réponse : le calcul n'aboutit pas à ce volume";
    }
    return "Pas de réponse : valeur non atteinte " + plage;
}

CDLOGCalculDosage::CDLOGCalculDosage(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Etude d'un dosage : calculs ponctuels"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* contenu = CreateLayoutWithBand();
    auto* ligne = new QHBoxLayout;
    contenu->addLayout(ligne, 1);
    m_table = new CADExcel(this);
    m_table->CreateTable(QRect(0, 0, 50, 50), this, 1234, 0, true);
    ligne->addWidget(m_table, 1);
    const BoutonsCalculsPonctuels boutons = AjouterBoutonsCalculsPonctuels(
        this, ligne, QStringLiteral("Effectuer les différents calculs demandés dans le tableau ci-contre"));
    m_calculer = boutons.calculer;
    m_effacer = boutons.effacer;
    m_revenir = boutons.revenir;
    AddHelpButton();
    GetBandLayout()->addStretch(1);
    QPushButton* fermer = AddOkButton(QStringLiteral("Fermer"));
    fermer->setToolTip(QString::fromUtf8(kTipFermer));
    connect(m_calculer, &QPushButton::clicked, this, &CDLOGCalculDosage::OnCalculer);
    connect(m_effacer, &QPushButton::clicked, this, &CDLOGCalculDosage::OnEffacer);
    connect(m_revenir, &QPushButton::clicked, this, &CDLOGCalculDosage::OnRevenir);
    resize(720, 380);
}

// The order matters: the answers are refreshed before m_initial is taken, so going back returns to
// refreshed rows, and the columns are set before OnRevenir fills them.
void CDLOGCalculDosage::SetDosage(const CDosage& dosage) {
    m_dosage = dosage;
    // The rows may have been answered for another study (set-up, species or constants changed since): their
    // requests are answered again for this one before anything is shown.
    if (m_dosage.GetNbLibelles() > 0) m_dosage.RecalculerPoints();
    m_initial = m_dosage;
    if (!m_dosage.GetNom().empty()) setWindowTitle(QString::fromStdString(m_dosage.GetNom()));
    preparerTable();
    OnRevenir();
}

void CDLOGCalculDosage::showEvent(QShowEvent* event) {
    CADDialog::showEvent(event);
    m_table->setFocus();
}

// Lays out the columns in the order of the answer's fields: volume, second quantity, species, then
// precipitates. With 4 species and 1 precipitate that makes 7 columns, the precipitate being
// column 6. When concentrations are hidden the table keeps its first two columns, so nothing
// hidden gets even a heading.
void CDLOGCalculDosage::preparerTable() {
    std::vector<std::string> titres = {"V (mL)", m_dosage.GetDataPb().GetTexte()};
    if (!cache()) {
        for (int i = 0; i < m_dosage.GetNbLibelles(); ++i)
            titres.push_back("[" + m_dosage.GetLibelle(i) + "]");
        for (const std::string& p : m_dosage.GetDataPb().m_nomsPcpt)
            titres.push_back("n(" + p + ")");
    }
    m_table->SetCols(static_cast<int>(titres.size()), false);
    m_table->SetNumberRows(kLignesInitiales);
    m_table->SetSideHeadingWidth(10);
    m_table->m_growRows = true;
    m_table->m_rowsToAdd = 3;
    for (int c = 0; c < static_cast<int>(titres.size()); ++c) {
        m_table->SetColHeading(c, titres[static_cast<std::size_t>(c)]);
        // The two request columns can be typed in; the others hold results and are read-only.
        m_table->SetColumnKind(c, c < 2 ? 0 : kColonneLectureSeule);
    }
    m_table->RedrawAll();
}

bool CDLOGCalculDosage::LireRequetes(std::vector<std::string>& requetes) {
    requetes.clear();
    // Adds one empty field per result column, so a request has as many fields as the table has
    // columns. With 5 columns, a volume of 12.5 alone becomes "12.5#" followed by "###". The max
    // keeps a table of fewer than two columns from giving a negative length.
    const std::string suite(static_cast<std::size_t>(std::max(0, m_table->columnCount() - 2)), '#');
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const std::string v = m_table->GetCellText(0, r);
        const std::string q = m_table->GetCellText(1, r);
        // What the program wrote in the row is no input: only a cell the user changed is read as typed.
        const bool affichee = r < static_cast<int>(m_textesAffiches.size());
        const std::string affiche = affichee ? m_textesAffiches[static_cast<std::size_t>(r)] : std::string();
        // In a displayed row, typed means different from the text shown, so emptying a cell counts
        // as typing. In a row with nothing displayed, a cell counts once it is not empty.
        const bool volumeTape = affichee ? v != ExtractField(affiche, "#", 0) : !SaisieVide(v);
        const bool valeurTapee = affichee ? q != ExtractField(affiche, "#", 1) : !SaisieVide(q);
        for (int c : {0, 1}) {
            const std::string& texte = c == 0 ? v : q;
            double valeur = 0.0;
            // Passes over cells that were not typed, are empty or read as a number. The first cell
            // left over stops the reading; requetes then holds just the rows above it, and
            // OnCalculer drops them.
            if (!(c == 0 ? volumeTape : valeurTapee) || SaisieVide(texte) || LireNombreSaisi(texte, valeur)) continue;
            ShowMessage("« " + texte + " » n'est pas un nombre (ligne " + std::to_string(r + 1) +
                            "). Tapez un nombre, par exemple 12,5 ou 7.",
                        MessageKind::warning);
            m_table->setCurrentCell(r, c);
            m_table->setFocus();
            return false;
        }
        // The row asks what it asked, unless the user typed in it: a typed cell decides (the volume when both
        // were typed); emptying the asked cell takes the row out, emptying the answered one changes nothing.
        const std::string demande = affichee ? RequeteDosage(affiche) : std::string();
        // Starts from the original request and lets typed cells replace it. Take a row that asked
        // volume 10 and shows 3.2 as its answer. Typing 4 over the 3.2 clears the volume and asks
        // for 4; emptying the 3.2 still asks for 10; emptying the 10 leaves both fields empty, and
        // the row is skipped below.
        std::string volume = ExtractField(demande, "#", 0);
        std::string valeur = ExtractField(demande, "#", 1);
        if (volumeTape) volume = v;
        else if (valeurTapee && !SaisieVide(q)) volume.clear();
        if (valeurTapee) valeur = q;
        else if (volumeTape && !SaisieVide(v)) valeur.clear();
        // The solvers read "." only: a typed comma becomes a point, the value is the same.
        auto normal = [](const std::string& texte) {
            double x = 0.0;
            return SaisieVide(texte) || !LireNombreSaisi(texte, x) ? std::string() : FormatNombreCollection(x);
        };
        volume = normal(volume);
        valeur = normal(valeur);
        if (volume.empty() && valeur.empty()) continue;
        requetes.push_back(volume + "#" + valeur + suite);
    }
    return true;
}

// A refused cell leaves the study and the displayed answers as they were, because nothing is
// calculated until the whole table has been read.
void CDLOGCalculDosage::OnCalculer() {
    std::vector<std::string> requetes;
    if (!LireRequetes(requetes)) return;
    m_dosage.CalculPoints(requetes);
    RemplirTable();
}

// The remembered texts go together with the answers. If they stayed, the emptied cells would be
// compared with them and read as the user's changes.
void CDLOGCalculDosage::OnEffacer() {
    m_table->FillAll("");
    m_table->RedrawAll();
    m_dosage.m_calculsPoints.clear();
    m_textesAffiches.clear();
}

// Undoes calculations and erasures alike, since both act on m_dosage and m_initial is left alone
// after SetDosage.
void CDLOGCalculDosage::OnRevenir() {
    m_dosage = m_initial;
    RemplirTable();
}

// Redraws the table from m_calculsPoints alone, with two blank rows after the last text for new
// requests.
void CDLOGCalculDosage::RemplirTable() {
    const std::vector<std::string>& textes = m_dosage.m_calculsPoints;
    m_textesAffiches = textes;
    m_table->SetNumberRows(static_cast<int>(textes.size()) + 2);
    m_table->FillAll("");
    // Table items can outlive a refill, so old tooltips are removed first; otherwise a row
    // answered now could still explain an earlier failure.
    for (int r = 0; r < m_table->rowCount(); ++r)
        for (int c = 0; c < m_table->columnCount(); ++c)
            if (QTableWidgetItem* cellule = m_table->item(r, c)) cellule->setToolTip(QString());
    const int l = m_dosage.GetNbLibelles();
    const int p = static_cast<int>(m_dosage.GetDataPb().m_nomsPcpt.size());
    const bool masque = cache();
    for (int i = 0; i < static_cast<int>(textes.size()); ++i) {
        const std::string& texte = textes[static_cast<std::size_t>(i)];
        // With hidden concentrations just the two request fields are copied, even if the text
        // carries more.
        const int champs = masque ? 2 : l + 2;
        for (int c = 0; c < champs && c < m_table->columnCount(); ++c)
            m_table->SetCellText(c, i, ExtractField(texte, "#", c));
        if (!EstReponseDosage(texte)) {
            // A request without an answer stays, saying why in the first column it cannot be typed in.
            const std::string raison = RaisonSansReponse(texte);
            for (int c = 0; c < m_table->columnCount(); ++c)
                if (QTableWidgetItem* cellule = m_table->item(i, c)) cellule->setToolTip(QString::fromStdString(raison));
            // With two columns there is no result column to write in, and the reason is then given
            // by the tooltip alone.
            if (m_table->columnCount() > 2) m_table->SetCellText(2, i, raison);
            continue;
        }
        if (masque) continue;
        // Amounts of precipitate: the answer is per litre of the mixture, shown for the whole volume.
        const double vt = ParseNombre(ExtractField(texte, "#", 0)) + m_dosage.m_v0;
        // Replaces the per-litre figure already written in the precipitate columns. For 10 mL
        // added to 20 mL the factor is 30, so 0.01 per litre is shown as 0.3, in thousandths of
        // the amount's unit because the volumes are in mL. Empty and absent fields keep the text
        // they have.
        for (int k = 0; k < p && l + 2 + k < m_table->columnCount(); ++k) {
            const std::string champ = ExtractField(texte, "#", l + 2 + k);
            if (SaisieVide(champ) || champ == kTexteAbsent) continue;
            m_table->SetCellText(l + 2 + k, i, FormatNombre(ParseNombre(champ) * vt, 0, 3));
        }
    }
    m_table->RedrawAll();
}

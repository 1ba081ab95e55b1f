/*
 * Edits curve legends at two levels: a table of all the legends of a graph, and a dialog for one
 * legend with a live preview. The single dialog works on a copy, m_legende, which the control
 * handlers change and the preview draws, while m_sauvee keeps the state to go back to. The table
 * holds pending edits as formatted text in column 0. ApplyToGraphe then compares that text with
 * the legends of the graph given to SetGraphe and carries over the rows that differ, so SetGraphe
 * has to come first.
 */
#include "gui/graph2d/dialogs/DLOGLegende.h"

#include "core/graph2d/DataGraphe.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/platform/QtGraphics.h"
#include "gui/ui/ADGrillesSpeciales.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/platform/Message.h"
#include "core/text/NumberFormat.h"

namespace {

// The preview (control 1146): the sample of the dialog's working legend.
class CApercuLegende : public QWidget {
public:
    // The legend is held by reference, so a repaint shows what m_legende contains at that moment;
    // code that changes m_legende must call update() on this widget.
    CApercuLegende(const CLegende& legende, QWidget* parent) : QWidget(parent), m_legende(legende) {
        setObjectName(QStringLiteral("1146"));
        setMinimumSize(160, 50);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QtGraphics graphics(painter);
        m_legende.DrawExemple(graphics, CRect(0, 0, width(), height()));
    }

private:
    const CLegende& m_legende;
};

} // namespace

CDLOGLegende::CDLOGLegende(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Légende d'une courbe"));
    SetHelpContext(kHelpContext);
    m_legende.m_naturePoint = 0;
    m_legende.m_natureTrait = 0;
    m_legende.m_epaisseurTrait = 1;
    m_sauvee = m_legende;
    QVBoxLayout* content = CreateLayoutWithBand();
    auto* haut = new QGridLayout;
    m_libelle = new QLineEdit(this);
    m_libelle->setObjectName(QStringLiteral("1678"));
    haut->addWidget(new QLabel(QStringLiteral("Libellé :"), this), 0, 0);
    haut->addWidget(m_libelle, 0, 1);
    content->addLayout(haut);

    auto* groupes = new QHBoxLayout;
    auto* courbe = new QGroupBox(QStringLiteral("Courbe"), this);
    auto* lCourbe = new QGridLayout(courbe);
    m_couleurTrait = new CBoutonCouleur(RGB(0, 0, 0), 1091, courbe);
    m_trait = new QComboBox(courbe);
    m_trait->setObjectName(QStringLiteral("1092"));
    for (const char* t : kTraits)
        m_trait->addItem(QString::fromUtf8(t));
    m_epaisseur = new QLineEdit(courbe);
    m_epaisseur->setObjectName(QStringLiteral("1276"));
    m_epaisseur->setMaximumWidth(60);
    lCourbe->addWidget(new QLabel(QStringLiteral("Couleur"), courbe), 0, 0);
    lCourbe->addWidget(m_couleurTrait, 0, 1);
    lCourbe->addWidget(new QLabel(QStringLiteral("Trait :"), courbe), 1, 0);
    lCourbe->addWidget(m_trait, 1, 1);
    lCourbe->addWidget(new QLabel(QStringLiteral("Epaisseur :"), courbe), 2, 0);
    lCourbe->addWidget(m_epaisseur, 2, 1);
    auto* points = new QGroupBox(QStringLiteral("Points"), this);
    auto* lPoints = new QGridLayout(points);
    m_couleurPoint = new CBoutonCouleur(RGB(64, 64, 64), 1089, points);
    m_symbole = new QComboBox(points);
    m_symbole->setObjectName(QStringLiteral("1090"));
    // The position in the list is the value stored in m_naturePoint, from 0 "Aucun" to 11 "Carré
    // plein"; m_natureTrait follows its own list in the same way. Reordering the entries would
    // change the meaning of stored legends.
    for (const char* s : kSymboles)
        m_symbole->addItem(QString::fromUtf8(s));
    lPoints->addWidget(new QLabel(QStringLiteral("Couleur"), points), 0, 0);
    lPoints->addWidget(m_couleurPoint, 0, 1);
    lPoints->addWidget(new QLabel(QStringLiteral("Symbole :"), points), 1, 0);
    lPoints->addWidget(m_symbole, 1, 1);
    groupes->addWidget(courbe);
    groupes->addWidget(points);
    content->addLayout(groupes);

    auto* groupeApercu = new QGroupBox(QStringLiteral("Aperçu"), this);
    groupeApercu->setObjectName(QStringLiteral("1097"));
    auto* lApercu = new QVBoxLayout(groupeApercu);
    m_apercu = new CApercuLegende(m_legende, groupeApercu);
    m_apercu->setEnabled(false);
    lApercu->addWidget(m_apercu);
    content->addWidget(groupeApercu, 1);

    AddHelpButton();
    QPushButton* revenir = AjouteBoutonRevenir(this);
    AddCancelButton();
    AddOkButton();
    connect(revenir, &QPushButton::clicked, this, &CDLOGLegende::OnRevenir);
    // The handlers are connected after the lists are filled: the first addItem moves the current
    // index from -1 to 0, which would otherwise run them before m_apercu exists.
    connect(m_symbole, &QComboBox::currentIndexChanged, this, [this](int i) {
        LireCouleurs();
        m_legende.m_naturePoint = i;
        m_apercu->update();
    });
    connect(m_trait, &QComboBox::currentIndexChanged, this, [this](int i) {
        LireCouleurs();
        m_legende.m_natureTrait = i;
        m_apercu->update();
    });
    // textEdited reports typing and not setText, so Ecrire can fill the field without coming back
    // here. Typing "12" first gives "1", which sets the thickness to 1, then "12", which is above
    // 10 and leaves it at 1. The range is tested before the cast, which keeps the conversion to
    // int defined for huge numbers.
    connect(m_epaisseur, &QLineEdit::textEdited, this, [this](const QString& texte) {
        LireCouleurs();
        double v = 0;
        // Only a thickness of the allowed range reaches the preview; "Valider" refuses the others.
        if (LireNombreSaisi(texte.toStdString(), v) && v >= 1 && v <= 10 && v == static_cast<int>(v))
            m_legende.m_epaisseurTrait = static_cast<int>(v);
        m_apercu->update();
    });
    connect(m_libelle, &QLineEdit::textEdited, this, [this](const QString& texte) {
        LireCouleurs();
        m_legende.SetNom(texte.toStdString());
        m_apercu->update();
    });
    for (CBoutonCouleur* bouton : {m_couleurTrait, m_couleurPoint})
        connect(bouton, &CPickerButton::PickerNotify, this, [this](int message, quint32, int) {
            if (message == CColourPicker::kSelEndOk || message == CColourPicker::kSelChange) {
                LireCouleurs();
                m_apercu->update();
            }
        });
    resize(440, 330);
    Ecrire();
}

QWidget* CDLOGLegende::Controle(int id) const {
    return findChild<QWidget*>(QString::number(id));
}

void CDLOGLegende::SetLegende(const CLegende& legende) {
    m_legende = legende;
    m_sauvee = legende;
    Ecrire();
}

void CDLOGLegende::LireCouleurs() {
    m_legende.m_couleurTrait = m_couleurTrait->GetColour();
    m_legende.m_couleurPoint = m_couleurPoint->GetColour();
}

// The blockers protect the colours. Without them setCurrentIndex could run the list handlers,
// LireCouleurs would copy the buttons' old colours over the new ones in m_legende, and the
// SetColour calls below would show the old ones again.
void CDLOGLegende::Ecrire() {
    const QSignalBlocker b1(m_symbole);
    const QSignalBlocker b2(m_trait);
    // The clamp affects the display only: a m_naturePoint of 15 shows entry 11, while m_legende
    // keeps 15 until the user picks another entry.
    m_symbole->setCurrentIndex(std::clamp(m_legende.m_naturePoint, 0, 11));
    m_trait->setCurrentIndex(std::clamp(m_legende.m_natureTrait, 0, 5));
    m_epaisseur->setText(QString::number(m_legende.m_epaisseurTrait));
    m_libelle->setText(QString::fromStdString(m_legende.GetNom()));
    m_couleurTrait->SetColour(m_legende.m_couleurTrait);
    m_couleurPoint->SetColour(m_legende.m_couleurPoint);
    m_apercu->update();
}

void CDLOGLegende::OnRevenir() {
    m_legende = m_sauvee;
    Ecrire();
}

// The thickness is read again because the live handler skips refused texts, so m_legende may hold
// an older value than the field shows. A refusal returns before CADDialog::accept() and so leaves
// the dialog open; 1 and 10 themselves are accepted.
void CDLOGLegende::accept() {
    int epaisseur = 0;
    if (!LireChampEntier(m_epaisseur, QStringLiteral("épaisseur"), epaisseur)) return;
    if (epaisseur < 1 || epaisseur > 10) {
        ShowMessage("L'épaisseur doit être un nombre entier compris entre 1 et 10.", MessageKind::warning);
        m_epaisseur->setFocus();
        m_epaisseur->selectAll();
        return;
    }
    m_legende.m_epaisseurTrait = epaisseur;
    LireCouleurs();
    m_legende.SetNom(m_libelle->text().toStdString());
    CADDialog::accept();
}

namespace {

// One body serves the const and the non-const graph. The pointers lead to the curves' own legends,
// so use them before the curve arrays change. Row numbers run on across the three arrays: with 2,
// 1 and 3 curves, the calculator curves have rows 3 to 5.
template <typename Graphe, typename Legende> std::vector<Legende*> legendesCourbes(Graphe& graphe) {
    std::vector<Legende*> resultat;
    for (auto* courbes : {&graphe.m_courbes, &graphe.m_courbesTableur, &graphe.m_courbesCalculatrice})
        for (int i = 0; i < courbes->GetSize(); ++i)
            resultat.push_back(&(*courbes)[i].GetLegende());
    return resultat;
}

} // namespace

std::vector<CLegende*> LegendesGraphe(CDataGraphe& graphe) {
    return legendesCourbes<CDataGraphe, CLegende>(graphe);
}

std::vector<const CLegende*> LegendesGraphe(const CDataGraphe& graphe) {
    return legendesCourbes<const CDataGraphe, const CLegende>(graphe);
}

CDLOGLegendes::CDLOGLegendes(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Légendes du graphe :"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* content = CreateLayoutWithBand();
    m_tracer = new QCheckBox(QStringLiteral("Tracer les légendes du graphe"), this);
    m_tracer->setObjectName(QStringLiteral("1003"));
    content->addWidget(m_tracer);
    m_table = new CADLegendeTable;
    m_table->CreateTable(QRect(0, 0, 50, 50), this, kTableId, kTableId, true);
    m_table->m_growRows = false;
    m_table->SetColumnKind(0, CADTable::kColonneLectureSeule);
    m_table->SetColumnKind(1, CADTable::kColonneLectureSeule);
    content->addWidget(m_table, 1);
    AddHelpButton();
    QPushButton* revenir = AjouteBoutonRevenir(this);
    AddCancelButton();
    AddOkButton();
    connect(revenir, &QPushButton::clicked, this, &CDLOGLegendes::OnRevenir);
    connect(m_table, &CADTable::GridMessage, this, [this](int message, int, qint64) {
        if (message == CADTable::kMsgClic) OnClic(m_table->m_clickRow);
    });
    resize(460, 360);
}

void CDLOGLegendes::SetGraphe(const CDataGraphe& graphe) {
    m_graphe = &graphe;
    OnRevenir();
}

// Rebuilds the box and the rows from the graph, which drops pending edits. Row r must stay the
// r-th legend of LegendesGraphe, because Modifiees and ApplyToGraphe pair them by that number.
void CDLOGLegendes::OnRevenir() {
    if (!m_graphe) return;
    m_tracer->setChecked(m_graphe->GetInfoGraphe().m_legendesAffichees > 0);
    const std::vector<const CLegende*> legendes = LegendesGraphe(*m_graphe);
    m_table->SetRows(static_cast<int>(legendes.size()), false);
    for (std::size_t r = 0; r < legendes.size(); ++r) {
        // This text is later compared with a fresh FormatLegende of the same curve, so the "#"
        // argument has to be the same in all these calls.
        m_table->SetCellText(0, static_cast<int>(r), FormatLegende(*legendes[r], "#"));
        m_table->SetCellText(1, static_cast<int>(r), legendes[r]->GetNom());
    }
    m_table->viewport()->update();
}

// m_legendeOuverte drops a click that arrives while a legend dialog is already running, and the
// bounds test drops one outside the rows, such as row -1.
void CDLOGLegendes::OnClic(int ligne) {
    if (m_legendeOuverte || ligne < 0 || ligne >= m_table->rowCount()) return;
    CLegende legende;
    // The legend is rebuilt from the row's text and not from the graph, so reopening a row
    // continues from its last accepted edit.
    ParseLegende(legende, m_table->GetCellText(0, ligne), "#");
    CDLOGLegende dialogue(this);
    dialogue.SetLegende(legende);
    m_legendeOuverte = true;
    const int resultat = ExecDialog(dialogue);
    m_legendeOuverte = false;
    if (resultat != QDialog::Accepted) return;
    m_table->SetCellText(0, ligne, FormatLegende(dialogue.GetLegende(), "#"));
    m_table->viewport()->update();
}

// Compares formatted texts, so a row edited and then set back to its former style counts as
// unmodified. The flag is compared as shown or hidden: a stored 2 matches a checked box.
bool CDLOGLegendes::Modifiees() const {
    if (!m_graphe) return false;
    if (m_tracer->isChecked() != (m_graphe->GetInfoGraphe().m_legendesAffichees > 0)) return true;
    const std::vector<const CLegende*> lues = LegendesGraphe(*m_graphe);
    for (std::size_t r = 0; r < lues.size() && static_cast<int>(r) < m_table->rowCount(); ++r)
        if (m_table->GetCellText(0, static_cast<int>(r)) != FormatLegende(*lues[r], "#")) return true;
    return false;
}

// Rows whose text still equals that of the shown graph are skipped. For the others ReporteLegende
// receives the target, the legend as shown and the edited one, so it can tell what the user
// changed. Without a graph the list is empty, yet the settings at the end are still written.
void CDLOGLegendes::ApplyToGraphe(CDataGraphe& graphe, const std::function<CLegende*(int ligne)>& stockee) const {
    const std::vector<const CLegende*> lues = m_graphe ? LegendesGraphe(*m_graphe) : std::vector<const CLegende*>{};
    for (std::size_t r = 0; r < lues.size() && static_cast<int>(r) < m_table->rowCount(); ++r) {
        const std::string texte = m_table->GetCellText(0, static_cast<int>(r));
        if (texte == FormatLegende(*lues[r], "#")) continue;
        CLegende* legende = stockee(static_cast<int>(r));
        if (!legende) continue;
        CLegende editee;
        ParseLegende(editee, texte, "#");
        ReporteLegende(*legende, *lues[r], editee);
    }
    // Written even if no row differed, so a caller that wants to spare the redraw can ask
    // Modifiees first.
    graphe.GetInfoGraphe().m_legendesAffichees = m_tracer->isChecked() ? 1 : 0;
    graphe.SetLastSimulation(true);
    graphe.m_stylesUtilisateur = 1;
    graphe.m_edition = 1;
    graphe.SetPlotMarker(3);
}

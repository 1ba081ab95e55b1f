/*
 * Edits the general look of a graph: title, axis titles, label spacing and formats, grid,
 * background, legends and fonts. SetPresentation loads an initial and a working copy, Ecrire puts
 * the working copy into the controls and Lire collects them again on acceptance. Some values do
 * not wait for Lire: the fonts, the title flag and the zero-axis flag go into the working copy as
 * soon as they change. OnRevenir goes back to the initial copy, apart from two values it carries
 * over.
 */
#include "gui/graph2d/dialogs/DLOGGraphePresentation.h"

#include "core/text/NumberFormat.h"
#include "gui/graph2d/dialogs/DLOGChoixFonte.h"
#include "gui/graph2d/dialogs/DialoguesGraphe.h"
#include "gui/ui/DialogRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString texteNombre(double v) {
    return QString::fromStdString(FormatNombre(v, 1, 9));
}

} // namespace

CDLOGGraphePresentation::CDLOGGraphePresentation(QWidget* parent) : CADDialog(kTemplateId, parent) {
    setWindowTitle(QStringLiteral("Présentation générale du graphe"));
    SetHelpContext(kHelpContext);
    QVBoxLayout* content = CreateLayoutWithBand();

    auto* groupeTitre = new QGroupBox(QStringLiteral("Titre"), this);
    auto* lTitre = new QHBoxLayout(groupeTitre);
    m_titreAffiche = new QCheckBox(QStringLiteral("Affiché"), groupeTitre);
    m_titreAffiche->setObjectName(QStringLiteral("1002"));
    m_titre = new QTextEdit(groupeTitre);
    m_titre->setObjectName(QStringLiteral("1125"));
    // Pasted text loses its formatting, in keeping with Lire, which takes the title as plain text.
    m_titre->setAcceptRichText(false);
    m_titre->setFixedHeight(54);
    m_titre->setAlignment(Qt::AlignCenter);
    lTitre->addWidget(m_titreAffiche);
    lTitre->addWidget(m_titre, 1);
    content->addWidget(groupeTitre);

    auto* groupeAxes = new QGroupBox(QStringLiteral("Axes :"), this);
    auto* lAxes = new QGridLayout(groupeAxes);
    const char* libelles[3] = {"Axe des abscisses : ", "Axe des ordonnées (Y) : ", "Axe des ordonnées (YY) : "};
    // The three tables run parallel to the axes: row 0 gets the names 1220, 1696 and 1128.
    // Controle finds the widgets by these names.
    const int idsTitres[3] = {1220, 1688, 1689};
    const int idsEspacements[3] = {1696, 1699, 1702};
    const int idsFormats[3] = {1128, 1129, 1130};
    for (int a = 0; a < 3; ++a) {
        const auto i = static_cast<std::size_t>(a);
        auto* libelle = new QLabel(QString::fromUtf8(libelles[a]), groupeAxes);
        m_titresAxes[i] = new QLineEdit(groupeAxes);
        m_titresAxes[i]->setObjectName(QString::number(idsTitres[a]));
        m_titresAxes[i]->setAlignment(Qt::AlignCenter);
        auto* avant = new QLabel(QStringLiteral("Etiquettes de graduation toutes les :"), groupeAxes);
        m_espacements[i] = new QLineEdit(groupeAxes);
        m_espacements[i]->setObjectName(QString::number(idsEspacements[a]));
        m_espacements[i]->setAlignment(Qt::AlignCenter);
        m_espacements[i]->setMaximumWidth(80);
        auto* apres = new QLabel(QStringLiteral("unités. Format :"), groupeAxes);
        m_formats[i] = new QComboBox(groupeAxes);
        m_formats[i]->setObjectName(QString::number(idsFormats[a]));
        m_formats[i]->setEditable(true);
        // A typed format is used as it stands, since Lire takes the current text, but it is not
        // added to the list.
        m_formats[i]->setInsertPolicy(QComboBox::NoInsert);
        for (const char* f : kFormats)
            m_formats[i]->addItem(QString::fromLatin1(f));
        lAxes->addWidget(libelle, a, 0);
        lAxes->addWidget(m_titresAxes[i], a, 1);
        lAxes->addWidget(avant, a, 2);
        lAxes->addWidget(m_espacements[i], a, 3);
        lAxes->addWidget(apres, a, 4);
        lAxes->addWidget(m_formats[i], a, 5);
        // Only the secondary axis can be hidden, so only its three labels are remembered;
        // SetPresentation shows or hides them along with the row's fields.
        if (a == 2) {
            libelle->setObjectName(QStringLiteral("3022"));
            avant->setObjectName(QStringLiteral("3024"));
            m_libellesYY = {libelle, avant, apres};
        }
    }
    m_axeZero = new QCheckBox(QStringLiteral("Axe horizontal systématiquement tracé pour y = 0"), groupeAxes);
    m_axeZero->setObjectName(QStringLiteral("1271"));
    lAxes->addWidget(m_axeZero, 3, 0, 1, 6);
    content->addWidget(groupeAxes);

    auto* groupeAspect = new QGroupBox(QStringLiteral("Aspect général"), this);
    auto* lAspect = new QGridLayout(groupeAspect);
    m_fond = new CBoutonCouleur(RGB(0, 0, 0), 1000, groupeAspect);
    m_grille = new QComboBox(groupeAspect);
    m_grille->setObjectName(QStringLiteral("1127"));
    for (const char* g : kGrilles)
        m_grille->addItem(QString::fromUtf8(g));
    m_legendes = new QCheckBox(QStringLiteral("Afficher les légendes des courbes"), groupeAspect);
    m_legendes->setObjectName(QStringLiteral("1003"));
    lAspect->addWidget(new QLabel(QStringLiteral("Couleur du fond :"), groupeAspect), 0, 0);
    lAspect->addWidget(m_fond, 0, 1, Qt::AlignLeft);
    lAspect->addWidget(new QLabel(QStringLiteral("Affichage de la grille :"), groupeAspect), 0, 2);
    lAspect->addWidget(m_grille, 0, 3);
    lAspect->addWidget(m_legendes, 0, 4);
    auto* lPolices = new QHBoxLayout;
    lPolices->addWidget(new QLabel(QStringLiteral("Polices et couleurs utilisées pour l'écriture : "), groupeAspect));
    const char* polices[3] = {"du titre...", "du libellé des axes...", "des étiquettes de graduation..."};
    const char* bulles[3] = {"Choix de la police et de la couleur du titre",
                             "Choix de la police et de la couleur du libellé des axes",
                             "Choix de la police et de la couleur des étiquettes de graduation"};
    // p is both the button's place and the index into the presentation's fonts: 0 the title
    // (1337), 1 the axis titles (1338), 2 the graduation labels (1339).
    for (int p = 0; p < 3; ++p) {
        auto* bouton = new QPushButton(QString::fromUtf8(polices[p]), groupeAspect);
        bouton->setObjectName(QString::number(1337 + p));
        StyleButton(bouton, QString::fromUtf8(bulles[p]));
        // Push buttons in a QDialog are auto-default, so one holding the focus would take the
        // Enter key; these leave it to the dialog's default button.
        bouton->setAutoDefault(false);
        connect(bouton, &QPushButton::clicked, this, [this, p] { OnPolice(p); });
        lPolices->addWidget(bouton);
    }
    lPolices->addStretch(1);
    lAspect->addLayout(lPolices, 1, 0, 1, 5);
    content->addWidget(groupeAspect);

    AddHelpButton();
    // The picture buttons of the axis, legend and scale commands stay hidden and do nothing.
    const char* cachees[4] = {"Choix des données représentées sur l'axe vertical principal",
                              "Choix des données représentées sur l'axe vertical secondaire",
                              "Choix de la légende des courbes", "Choix des échelles sur les axes"};
    for (int b = 0; b < 4; ++b) {
        auto* bouton = new QPushButton(GetBand());
        bouton->setObjectName(QString::number(1087 + b));
        StyleButton(bouton, QString::fromUtf8(cachees[b]));
        bouton->hide();
        GetBandLayout()->insertWidget(1 + b, bouton);
    }
    QPushButton* revenir = AjouteBoutonRevenir(this);
    AddCancelButton();
    AddOkButton();
    connect(revenir, &QPushButton::clicked, this, &CDLOGGraphePresentation::OnRevenir);
    connect(m_titreAffiche, &QCheckBox::toggled, this, &CDLOGGraphePresentation::OnTitre);
    // Stored at once because OnRevenir carries this flag over from m_valeurs, not from the box.
    // Without this connection, "Revenir" would undo a tick the user had just made.
    connect(m_axeZero, &QCheckBox::toggled, this, [this](bool coche) { m_valeurs.axeZero = coche ? 1 : 0; });
    OnRevenir();
}

QWidget* CDLOGGraphePresentation::Controle(int id) const {
    return findChild<QWidget*>(QString::number(id));
}

// Both copies must be set before OnRevenir runs: it takes the zero-axis and secondary-axis flags
// from m_valeurs, and would otherwise keep those of the previous presentation.
void CDLOGGraphePresentation::SetPresentation(const CPresentationGraphe& presentation) {
    m_initiales = presentation;
    m_valeurs = presentation;
    const bool yy = presentation.yyAffiche;
    // Hiding the secondary row also exempts its spacing from the check in Lire.
    for (QWidget* w : {static_cast<QWidget*>(m_libellesYY[0]), static_cast<QWidget*>(m_titresAxes[2]),
                       static_cast<QWidget*>(m_libellesYY[1]), static_cast<QWidget*>(m_espacements[2]),
                       static_cast<QWidget*>(m_libellesYY[2]), static_cast<QWidget*>(m_formats[2])})
        w->setVisible(yy);
    OnRevenir();
}

// Restores the initial values, chosen fonts included. For a graph loaded with axeZero at 0,
// ticking the box and then coming back gives the old title and spacings but leaves axeZero at 1.
void CDLOGGraphePresentation::OnRevenir() {
    const int axeZero = m_valeurs.axeZero;
    const bool yy = m_valeurs.yyAffiche;
    m_valeurs = m_initiales;
    // The zero-axis box keeps its state.
    m_valeurs.axeZero = axeZero;
    m_valeurs.yyAffiche = yy;
    Ecrire();
    // Ecrire blocks the signal of the title box, so the title field is shown or hidden by this
    // call.
    OnTitre();
}

// Fills the controls from m_valeurs. The fonts have no control of their own here, so they are not
// written, nor read by Lire.
void CDLOGGraphePresentation::Ecrire() {
    // Setting the boxes is not a user action: the handlers must not write into m_valeurs while it
    // is being shown.
    const QSignalBlocker bloque(m_titreAffiche);
    const QSignalBlocker bloqueZero(m_axeZero);
    // An index outside the list is brought to its nearest end, so 9 selects entry 5 and -1 selects
    // entry 0. m_valeurs itself takes the corrected index only when Lire reads the list.
    m_grille->setCurrentIndex(std::clamp(m_valeurs.indexGrille, 0, 5));
    m_legendes->setChecked(m_valeurs.legendes != 0);
    m_titreAffiche->setChecked(m_valeurs.titreAffiche != 0);
    m_titre->setPlainText(QString::fromStdString(m_valeurs.titre));
    // Alignment belongs to the paragraphs, which setPlainText has just replaced, so it is set
    // again.
    m_titre->setAlignment(Qt::AlignCenter);
    for (std::size_t a = 0; a < 3; ++a) {
        m_espacements[a]->setText(texteNombre(m_valeurs.espacements[a]));
        m_formats[a]->setEditText(QString::fromStdString(m_valeurs.formats[a]));
        m_titresAxes[a]->setText(QString::fromStdString(m_valeurs.titresAxes[a]));
    }
    m_axeZero->setChecked(m_valeurs.axeZero != 0);
    m_fond->SetColour(m_valeurs.couleurFond);
}

// Copies the controls into m_valeurs. The spacings are read only when verifier is true; otherwise
// they keep their previous values and the result is true. On false, the fields before the faulty
// one have already been copied.
bool CDLOGGraphePresentation::Lire(bool verifier) {
    m_valeurs.indexGrille = m_grille->currentIndex();
    m_valeurs.legendes = m_legendes->isChecked() ? 1 : 0;
    m_valeurs.titreAffiche = m_titreAffiche->isChecked() ? 1 : 0;
    m_valeurs.titre = m_titre->toPlainText().toStdString();
    const char* noms[3] = {"espacement des graduations en x", "espacement des graduations en y",
                           "espacement des graduations en yy"};
    for (std::size_t a = 0; a < 3; ++a) {
        // isHidden is true only for a widget hidden explicitly, whereas isVisible would also
        // depend on the dialog being on screen. A hidden secondary row keeps the spacing it was
        // given, while its format and title are copied back from the fields Ecrire filled.
        if (verifier && !m_espacements[a]->isHidden() &&
            !LireChampNombre(m_espacements[a], QString::fromUtf8(noms[a]), m_valeurs.espacements[a]))
            return false;
        m_valeurs.formats[a] = m_formats[a]->currentText().toStdString();
        m_valeurs.titresAxes[a] = m_titresAxes[a]->text().toStdString();
    }
    m_valeurs.axeZero = m_axeZero->isChecked() ? 1 : 0;
    m_valeurs.couleurFond = m_fond->GetColour();
    return true;
}

// Hiding the field does not erase it: Lire still reads the title text, so a title switched off is
// kept with the graph.
void CDLOGGraphePresentation::OnTitre() {
    m_valeurs.titreAffiche = m_titreAffiche->isChecked() ? 1 : 0;
    m_titre->setVisible(m_valeurs.titreAffiche > 0);
}

void CDLOGGraphePresentation::OnPolice(int quelle) {
    // A reference into the working copy: an accepted choice lands directly in m_valeurs and is
    // what the next opening of the font dialog starts from. Cancelling the font dialog leaves it
    // untouched.
    CPresentationGraphe::Police& police = m_valeurs.polices[static_cast<std::size_t>(quelle)];
    CDLOGChoixFonte dialogue(this);
    dialogue.SetFonte(police.nom, police.taille, police.couleur);
    if (ExecDialog(dialogue) == QDialog::Accepted) dialogue.GetFonte(police.nom, police.taille, police.couleur);
}

// A spacing that cannot be read keeps the dialog open.
void CDLOGGraphePresentation::accept() {
    if (!Lire(true)) return;
    CADDialog::accept();
}

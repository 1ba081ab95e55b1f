/*
 * Tests CADDialog and the help functions behind its help button. The appearance test grabs a
 * dialog into an image and compares single pixels with the colour constants of the class, while
 * the title and button tests query widths and widget properties. The help tests swap the global
 * help directory and opener for a temporary directory and a recording function, so that a click or
 * a key press ends as a path in a list. Those two settings are shared by the whole process, so the
 * fixture puts the opener back after each test.
 */
#include "gui/ui/ADDialog.h"

#include "core/platform/Message.h"
#include "gui/ui/Help.h"



#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The point is in the coordinates of w, and mapTo needs dialog to be an ancestor of w. The result
// indexes the image directly, which assumes one image pixel per dialog unit.
QColor pixelIn(const QImage& image, const QWidget* dialog, const QWidget* w, QPoint at) {
    return image.pixelColor(w->mapTo(dialog, at));
}

TEST(ADDialog, FaceEditFieldsListsAndBand) {
    CADDialog dlg(100);
    QVBoxLayout* content = dlg.CreateLayoutWithBand();
    auto* edit = new QLineEdit(&dlg);
    auto* readOnly = new QLineEdit(&dlg);
    readOnly->setReadOnly(true);
    auto* disabled = new QLineEdit(&dlg);
    disabled->setEnabled(false);
    auto* list = new QListWidget(&dlg);
    auto* label = new QLabel(QStringLiteral("Texte"), &dlg);
    auto* check = new QCheckBox(QStringLiteral("Case"), &dlg);
    for (QWidget* w : std::initializer_list<QWidget*>{edit, readOnly, disabled, list, label, check})
        content->addWidget(w);
    QPushButton* ok = dlg.AddOkButton();
    dlg.resize(400, 400);
    // The grab also activates the pending layouts of a dialog that was never shown, so the
    // geometries read below are valid only after it.
    const QImage image = dlg.grab().toImage();

    struct Case {
        const char* name;
        QWidget* widget;
        QColor expected;
    };
    // The background near a field's right end, away from its text and frame.
    const Case cases[] = {
        {"edit field", edit, CADDialog::kEditColour},
        {"list", list, CADDialog::kEditColour},
        // Windows colours read-only and disabled fields as static text: the face colour.
        {"read-only field", readOnly, CADDialog::kFaceColour},
        {"disabled field", disabled, CADDialog::kFaceColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For a field 200 wide and 24 high this samples (194, 12).
        EXPECT_EQ(pixelIn(image, &dlg, c.widget, QPoint(c.widget->width() - 6, c.widget->height() / 2)),
                  c.expected);
    }
    // The label is a direct child of the dialog, so its geometry is already in image coordinates;
    // three pixels past its last column lies the dialog's own background.
    EXPECT_EQ(image.pixelColor(label->geometry().right() + 3, label->geometry().center().y()),
              CADDialog::kFaceColour);
    QWidget* band = dlg.findChild<QWidget*>(QStringLiteral("1111"));
    ASSERT_NE(band, nullptr);
    // QRect::bottom() is y + height - 1, so in a dialog 400 high a band touching the lower edge
    // gives 399.
    EXPECT_EQ(band->geometry().bottom(), dlg.height() - 1);
    EXPECT_EQ(band->width(), dlg.width());
    EXPECT_EQ(pixelIn(image, &dlg, band, QPoint(2, 2)), CADDialog::kBandColour);
    // The button's geometry is relative to its parent, so it is shifted by the band's position
    // before both rectangles are compared in dialog coordinates.
    EXPECT_TRUE(band->geometry().contains(ok->geometry().translated(band->pos()).center()))
        << "the buttons lie on the band";

    // Polishing applies the style to the widget, which can change its palette, so it must come
    // before the palette is read.
    edit->ensurePolished();
    EXPECT_EQ(edit->palette().color(QPalette::Text), CADDialog::kEditTextColour);
    // Buttons keep the system's colours.
    EXPECT_NE(pixelIn(image, &dlg, ok, ok->rect().center()), CADDialog::kBandColour);
}

// A dialog is at least as wide as its title needs, so that the title bar does not cut it in the middle
// ("Format de la c…nne du tableur"), also when the title changes while it is shown.
TEST(ADDialog, WideEnoughForItsTitle) {
    for (const char* titre : {"Format de la colonne du tableur",
                              "Collection de données pour l'étude de plusieurs équilibres chimiques"}) {
        SCOPED_TRACE(titre);
        CADDialog dlg(0);
        dlg.setWindowTitle(QString::fromUtf8(titre));
        dlg.CreateLayoutWithBand();
        dlg.AddOkButton();
        dlg.show();
        QFont gras = dlg.font();
        gras.setBold(true);
        // The title is measured in bold, and 100 pixels are required on top: a text of 250 needs a
        // width of 350, and about 600 once the title is doubled below.
        const int texte = QFontMetrics(gras).horizontalAdvance(dlg.windowTitle());
        EXPECT_GE(dlg.width(), texte + 100);
        EXPECT_GE(dlg.minimumWidth(), texte + 100);
        dlg.setWindowTitle(dlg.windowTitle() + dlg.windowTitle());
        EXPECT_GE(dlg.width(), 2 * texte + 100);
    }
}

TEST(ADDialog, StandardButtons) {
    CADDialog dlg(100);
    QPushButton* help = dlg.AddHelpButton();
    QPushButton* ok = dlg.AddOkButton();
    QPushButton* cancel = dlg.AddCancelButton();
    struct Case {
        QPushButton* button;
        const char* id;
        const char* tooltip;
    };
    const Case cases[] = {
        {help, "1086", "Aide sur cette boite de dialogue"},
        {ok, "1", "Fermer cette boite de dialogue"},
        {cancel, "2", "Fermer le dialogue et revenir aux données initiales"},
    };
    // The object name is the button's numeric identifier written as text. The tooltips go through
    // fromUtf8 because one of them holds an accented letter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.button->objectName(), QString::fromLatin1(c.id));
        EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.tooltip));
        EXPECT_EQ(c.button->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(ok->text(), QStringLiteral("Valider"));
    EXPECT_EQ(cancel->text(), QStringLiteral("Annuler"));
    EXPECT_FALSE(help->icon().isNull());
}

// Redirects help to a private directory and records the paths that would be opened, so no real
// viewer starts.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        SetHelpBaseDirectory(m_dir.path());
        // The lambda captures this, so it must not stay installed after the fixture is destroyed;
        // TearDown replaces it with the saved opener.
        m_previous = SetHelpOpener([this](const QString& path) { m_opened << path; });
    }
    void TearDown() override {
        SetHelpOpener(std::move(m_previous));
        SetHelpBaseDirectory(QString());
    }
    // A failed assertion leaves only this helper, not the calling test. The file is closed when f
    // goes out of scope, so the page is complete on return.
    void writeHelpPage(const QString& name) {
        QDir(m_dir.path()).mkpath(QStringLiteral("Aide"));
        QFile f(m_dir.filePath(QStringLiteral("Aide/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }

    QTemporaryDir m_dir;
    QStringList m_opened;
    HelpOpener m_previous;
};

TEST_F(HelpTest, ButtonAndF1OpenTheDialogsContextWhenItsPageIsThere) {
    CADDialog dlg(192);
    // The context differs from the constructor's number, so the expected 4000.html shows which of
    // the two selects the page.
    dlg.SetHelpContext(4000);
    QPushButton* help = dlg.AddHelpButton();

    {
        MessageRecorder recorder;
        help->click();
        EXPECT_TRUE(m_opened.isEmpty()) << "no page, nothing opened";
        EXPECT_EQ(recorder.Texts(), std::vector<std::string>({"Aide non disponible pour cette fenêtre."}));
    }

    // The same button is used again after the page appears, which shows that the page is looked up
    // at each click and not when the button is created.
    writeHelpPage(QStringLiteral("4000.html"));
    help->click();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers synchronously, so the event may live on the stack and its effect is
    // visible at once.
    QApplication::sendEvent(&dlg, &f1);
    const QString expected = m_dir.filePath(QStringLiteral("Aide/4000.html"));
    // One entry comes from the click and one from F1; the earlier click without a page added none.
    EXPECT_EQ(m_opened, QStringList({expected, expected}));
}

TEST_F(HelpTest, TopicsPage) {
    EXPECT_FALSE(OpenHelp(kHelpTopics));
    writeHelpPage(QStringLiteral("index.html"));
    EXPECT_TRUE(OpenHelp(kHelpTopics));
    // A single entry also proves that the failed first call never reached the opener.
    EXPECT_EQ(m_opened, QStringList({m_dir.filePath(QStringLiteral("Aide/index.html"))}));
}

} // namespace

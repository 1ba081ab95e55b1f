#include "gui/ui/DLOGResultat.h"

#include "core/platform/Message.h"
#include "gui/ui/ADExcel.h"
#include "gui/ui/DialogRunner.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

matrice Valeurs(const std::vector<std::vector<double>>& rows) {
    matrice m(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j)
            m.GetElement(static_cast<int>(i), static_cast<int>(j)) = rows[i][j];
    return m;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(DLOGResultat, FillingByColumn) {
    CDLOGResultat dlg;
    dlg.SetResultats({"V (mL)", "pH", "[H+]"}, Valeurs({{0.0000123, 7.0, 0.0000123}, {10.0, 3.14159, 1.0e-12}}));
    CADTable* t = dlg.GetTable();
    ASSERT_EQ(t->columnCount(), 3);
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_EQ(t->objectName(), QStringLiteral("1234"));
    EXPECT_EQ(t->HeadingText(Qt::Horizontal, 1), QStringLiteral("pH"));
    // Expected texts: "%.2f", "%.2f" (title holds pH), then automatic notation with E-0.. shortened.
    EXPECT_EQ(t->GetCellText(0, 0), "0.00");
    EXPECT_EQ(t->GetCellText(1, 0), "7.00");
    EXPECT_EQ(t->GetCellText(2, 0), "1.230E-5");
    EXPECT_EQ(t->GetCellText(1, 1), "3.14");
    EXPECT_EQ(t->GetCellText(2, 1), "1.000E-12");
    EXPECT_EQ(t->m_columnKinds, std::vector<int>({10, 10, 10}));
    EXPECT_FALSE(t->m_growRows && t->rowCount() > 2);

    CDLOGResultat other;
    other.SetResultats({"t", "V (mL)"}, Valeurs({{1, 2}}));
    EXPECT_EQ(other.GetTable()->GetCellText(1, 0), "2.000");
    // Titles and matrix of different widths: only the columns both have, never a read past either.
    CDLOGResultat narrow;
    narrow.SetResultats({"a", "b", "c"}, Valeurs({{1, 2}}));
    EXPECT_EQ(narrow.GetTable()->columnCount(), 3);
    EXPECT_EQ(narrow.GetTable()->GetCellText(2, 0), "");
    CDLOGResultat wide;
    wide.SetResultats({"a"}, Valeurs({{1, 2, 3}}));
    EXPECT_EQ(wide.GetTable()->columnCount(), 1);
}

TEST(DLOGResultat, TextFileCopyAndTransfer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    CDLOGResultat dlg;
    dlg.SetResultats({"V", "pH"}, Valeurs({{0, 2}, {1, 2.1}, {2, 2.25}}));
    const QString path = dir.filePath(QStringLiteral("résultats"));
    {
        ScopedSaveFileNameRunner names([&](QWidget*, const QString&, const QString& start, const QString& filter) {
            EXPECT_EQ(start, QStringLiteral("*.txt"));
            EXPECT_EQ(filter, QStringLiteral("Fichier texte (*.txt)"));
            return path;
        });
        dlg.findChild<QPushButton*>(QStringLiteral("1167"))->click();
    }
    // Headings first, a tab after every cell, a line feed after each row, UTF-8.
    EXPECT_EQ(ReadAll(path + QStringLiteral(".txt")),
              QByteArray("V\tpH\t\n0.00\t2.00\t\n1.00\t2.10\t\n2.00\t2.25\t\n"));

    dlg.findChild<QPushButton*>(QStringLiteral("1168"))->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("V\tpH\n0.00\t2.00\n1.00\t2.10\n2.00\t2.25\n"));

    // An unwritable target: a French message naming the path, the old file whole.
    const QString old = dir.filePath(QStringLiteral("ancien.txt"));
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("garde");
    }
    const QString missing = dir.filePath(QStringLiteral("absent/sous/dossier.txt"));
    {
        MessageRecorder recorder;
        EXPECT_FALSE(dlg.EcrireFichierTexte(missing));
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_NE(recorder.Messages()[0].first.find(missing.toStdString()), std::string::npos);
        EXPECT_NE(recorder.Messages()[0].first.find("Impossible d'écrire"), std::string::npos);
    }
    EXPECT_EQ(ReadAll(old), QByteArray("garde"));

    {
        ScopedSaveFileNameRunner cancel([](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
        MessageRecorder recorder;
        dlg.OnFichierTexte();
        EXPECT_TRUE(recorder.Messages().empty()) << "a cancelled name writes nothing";
    }

    EXPECT_EQ(dlg.GetTransfert(), 0);
    dlg.findChild<QPushButton*>(QStringLiteral("1166"))->click();
    EXPECT_EQ(dlg.GetTransfert(), 1);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    CDLOGResultat closed;
    closed.findChild<QPushButton*>(QStringLiteral("1"))->click();
    EXPECT_EQ(closed.GetTransfert(), 0);
}

TEST(DLOGResultatGeneral, CellsColoursAndWidths) {
    CDLOGResultatGeneral dlg;
    dlg.show();
    dlg.SetLignes({"Espèce#Concentration#Quantité", "Na+[255]#0.1#0.01", "a#b#c#d#e", "cassé[12#x"});
    CADTable* t = dlg.GetTable();
    EXPECT_FALSE(dlg.findChild<QPushButton*>(QStringLiteral("1166"))->isVisible()) << "no transfer button";
    ASSERT_EQ(t->columnCount(), 5) << "widened by the five-cell line";
    ASSERT_EQ(t->rowCount(), 4);
    EXPECT_EQ(t->GetCellText(0, 1), "Na+");
    EXPECT_EQ(t->item(1, 0)->foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(t->GetCellText(4, 2), "e");
    EXPECT_EQ(t->GetCellText(0, 3), "cassé");
    EXPECT_EQ(t->item(3, 0)->foreground().style(), Qt::NoBrush) << "broken bracket: text kept, colour ignored";
    const int w = t->width() - 2 * t->frameWidth() - t->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(t->columnWidth(c), w / 5);
    EXPECT_TRUE(t->horizontalHeader()->isHidden());
    EXPECT_EQ(t->m_columnKinds.size(), 5u);

    // A line of one cell (a system's title) runs across the row, so that "Carbone (avant dismutation)" is
    // not cut at the first column's edge.
    dlg.SetLignes({"Carbone (avant dismutation)[255, 18]", "C/CO#0.5#1", "-----"});
    EXPECT_EQ(t->columnSpan(0, 0), 3);
    EXPECT_EQ(t->columnSpan(1, 0), 1);
    EXPECT_EQ(t->columnSpan(2, 0), 3);
    EXPECT_GE(t->visualRect(t->model()->index(0, 0)).width(),
              t->fontMetrics().horizontalAdvance(QStringLiteral("Carbone (avant dismutation)")));

    CDLOGResultatGeneral three;
    three.show();
    three.SetLignes({});
    CADTable* t3 = three.GetTable();
    const int w3 = t3->width() - 2 * t3->frameWidth() - t3->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    EXPECT_EQ(t3->columnWidth(0), w3 / 6);
    EXPECT_EQ(t3->columnWidth(1), w3 / 3);
    EXPECT_EQ(t3->columnWidth(2), w3 / 2);
}

} // namespace

/*
 * Checks that number formatting follows the default locale and that the status bar and toolbar
 * helpers cope without a main window.
 */
#include "gui/app/UiHelpers.h"

#include "core/text/FormatCode.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(UiHelpers, FormatSeparatorsFromTheLocale) {
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // The separators change only with this call, so it has to follow each change of the default
    // locale.
    InstallFormatSeparators();
    EXPECT_EQ(CFormatNombre::GetSeparateurDecimal(), ",");
    EXPECT_EQ(CFormatNombre::GetSeparateurMilliers(), " ");
    EXPECT_EQ(*CFormatNombre("#,##0.00").Format(1234.5), "1 234,50");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    InstallFormatSeparators();
    EXPECT_EQ(*CFormatNombre("#,##0.00").Format(1234.5), "1,234.50");
    // The locale and the separators are both global and would otherwise carry over into later
    // tests.
    QLocale::setDefault(avant);
    CFormatNombre::SetSeparateurs(" ", ".");
}

TEST(UiHelpers, WithoutMainFrame) {
    SetStatusBarText("Prêt", 0); // nothing to write into, nothing happens
    EXPECT_EQ(GetToolbarComboButton(32817), nullptr);
}

} // namespace

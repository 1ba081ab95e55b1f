// The surface options: the enable rules of each type, the titles kept when the axes are off, "Revenir".

#include "gui/view3d/DLOGOptGraphe3D.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <gtest/gtest.h>

TEST(DLOGOptGraphe3D, TypesAxesAndRevenir) {
    CDataGraphe3D data;
    data.m_info.m_type = CInfoGraphe3D::kSurfacePleine;
    data.m_info.m_axes = data.m_info.m_boite = data.m_info.m_cotes = data.m_info.m_fond = 1;
    data.m_info.m_nbCouleurs = 12;
    data.SetTitreX("V (mL)");
    CDLOGOptGraphe3D dlg;
    dlg.SetData(data);
    EXPECT_TRUE(dlg.Type(0)->isChecked());
    EXPECT_EQ(dlg.NbCouleurs()->value(), 12);

    // The mesh clears the sides and the floor for good: back on the filled surface they stay cleared.
    dlg.Type(1)->setChecked(true);
    dlg.OnType();
    EXPECT_FALSE(dlg.Case(2)->isEnabled());
    EXPECT_FALSE(dlg.Case(3)->isChecked());
    dlg.Type(0)->setChecked(true);
    dlg.OnType();
    EXPECT_TRUE(dlg.Case(2)->isEnabled());
    EXPECT_FALSE(dlg.Case(2)->isChecked());
    EXPECT_EQ(dlg.GetData().m_info.m_cotes, 0);

    // Without axes the titles are greyed, kept and returned.
    dlg.Case(0)->setChecked(false);
    dlg.OnAxes();
    EXPECT_FALSE(dlg.Titre(0)->isEnabled());
    EXPECT_EQ(dlg.GetData().GetTitreX(), "V (mL)");
    EXPECT_EQ(dlg.GetData().m_info.m_axes, 0);

    dlg.OnRevenir();
    EXPECT_TRUE(dlg.Case(2)->isChecked());
    EXPECT_TRUE(dlg.Titre(0)->isEnabled());
    EXPECT_EQ(dlg.GetData().m_info.m_fond, 1);
}

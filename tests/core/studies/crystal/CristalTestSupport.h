#pragma once

#include "core/species/ElementsTestSupport.h"
#include "core/studies/crystal/Cristal.h"

#include <gtest/gtest.h>

// The elements of the models, with standard atomic weights (IUPAC 2013 abridged values); radii (nm, as the
// element table holds them) for C, Na and Cl only.
inline const char* kElementsCristal = R"sql(
INSERT INTO [Classification] VALUES
 (1, 'H', '', '', 0, '', 0, 1.008, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (6, 'C', '', '', 0, '', 0, 12.011, 0, 0.07, 0.077, 0.17, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (8, 'O', '', '', 0, '', 0, 15.999, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (9, 'F', '', '', 0, '', 0, 18.998, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (11, 'Na', '', '', 0, '', 0, 22.99, 0, 0.18, 0.154, 0.227, 0, 0, 0, 0, 0.102, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (12, 'Mg', '', '', 0, '', 0, 24.305, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (13, 'Al', '', '', 0, '', 0, 26.982, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (16, 'S', '', '', 0, '', 0, 32.06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (17, 'Cl', '', '', 0, '', 0, 35.45, 0, 0.1, 0.099, 0.175, 0, 0, 0, 0.181, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (20, 'Ca', '', '', 0, '', 0, 40.078, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (22, 'Ti', '', '', 0, '', 0, 47.867, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (26, 'Fe', '', '', 0, '', 0, 55.845, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (30, 'Zn', '', '', 0, '', 0, 65.38, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (53, 'I', '', '', 0, '', 0, 126.904, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0),
 (55, 'Cs', '', '', 0, '', 0, 132.905, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', 0, 0, 0, 0, 0, 0, 0);
)sql";

class CristalAvecElements : public ElementsFactices {
protected:
    void SetUp() override { InstallerElements(kElementsCristal); }
};

// The predefined model of that code on a block of n cells along each axis, its scene built.
inline CCristal modele(int code, int n = 1) {
    CCristal c;
    c.ChoisirModele(code);
    c.SetNbMailles(n, n, n);
    c.ConstruitScene();
    return c;
}

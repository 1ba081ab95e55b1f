/*
 * Turns a page id into a new page widget. The page table is asked first, and an id it does not
 * hold gives null before the switch is reached. A known id then goes to the constructor of its own
 * class. An id with a table row but no case becomes an empty page that shows the table's name.
 * Nothing is kept between calls, so two calls with the same id make two separate pages.
 */
#include "gui/shell/PageFactory.h"

#include "gui/shell/FormAccueil.h"
#include "gui/shell/MainFrame.h"
#include "gui/app/PageTable.h"
#include "gui/app/PageView.h"
#include "gui/calculator/CalculateurView.h"
#include "gui/classification/FormClassification.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/spreadsheet/FormExperience.h"
#include "gui/studies/crystal/FormCristal.h"
#include "gui/studies/kinetics/FormCinetique.h"
#include "gui/studies/kinetics/FormMecanisme.h"
#include "gui/studies/solutions/FormCinRedox.h"
#include "gui/studies/solutions/FormPile.h"
#include "gui/studies/solutions/FormPotpH.h"
#include "gui/studies/solutions/FormRepartition.h"
#include "gui/studies/spectro/FormSpectro.h"
#include "gui/studies/thermo/FormEquilibre.h"
#include "gui/studies/thermo/FormEquilibres.h"
#include "gui/studies/thermo/binary/FormBinaire.h"
#include "gui/studies/thermo/calorimetry/FormCalorimetrie.h"
#include "gui/studies/thermo/ellingham/FormEllingham.h"
#include "gui/studies/titration/FormDosage.h"
#include "gui/view3d/PageGraphe3D.h"

CPageView* CreatePageView(int pageId, CMainFrame* frame, QWidget* parent) {
    // The table decides what counts as a page: an id with a case below still gives null if it has
    // no row. The default branch depends on this early return, since it reads the name through
    // info.
    const PageInfo* info = FindPageById(pageId);
    if (!info) return nullptr;
    // Some labels are PAGE_ constants, others the kPageId of the page class itself. Two classes
    // sharing one id would not compile, as case labels must differ.
    switch (pageId) {
    case PAGE_ACCUEIL:
        return new CFormAccueil(frame, parent);
    case PAGE_GRAPHE:
        return new CFormGraphe(frame, parent);
    case PAGE_TABLEUR:
        return new CFormExperience(frame, parent);
    case PAGE_CALCULATEUR:
        return new CCalculateurView(frame, parent);
    case CFormDosage::kPageId:
        return new CFormDosage(frame, parent);
    case CFormEquilibre::kPageId:
        return new CFormEquilibre(frame, parent);
    case CFormEquilibres::kPageId:
        return new CFormEquilibres(frame, parent);
    case CFormCristal::kPageId:
        return new CFormCristal(frame, parent);
    case PAGE_CLASSIFICATION:
        return new CFormClassification(frame, parent);
    case CFormRepartition::kPageId:
        return new CFormRepartition(frame, parent);
    case CFormPotpH::kPageId:
        return new CFormPotpH(frame, parent);
    case CFormCinRedox::kPageId:
        return new CFormCinRedox(frame, parent);
    case CFormPile::kPageId:
        return new CFormPile(frame, parent);
    case CFormCinetique::kPageId:
        return new CFormCinetique(frame, parent);
    case CFormMecanisme::kPageId:
        return new CFormMecanisme(frame, parent);
    case CFormCalorimetrie::kPageId:
        return new CFormCalorimetrie(frame, parent);
    case CFormEllingham::kPageId:
        return new CFormEllingham(frame, parent);
    case CFormBinaire::kPageId:
        return new CFormBinaire(frame, parent);
    case CFormSpectro::kPageId:
        return new CFormSpectro(frame, parent);
    case PAGE_GRAPHE3D:
        return new CPageGraphe3D(pageId, frame, parent);
    default:
        // The name is a narrow string read as UTF-8, which keeps its accented letters intact.
        return new CEmptyPage(pageId, QString::fromUtf8(info->name), frame, parent);
    }
}

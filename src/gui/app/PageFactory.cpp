/*
 * Turns a page id into a new page widget. The page table is consulted first, so an id it does not
 * list gives null whatever the switch holds; a listed id then picks its own class, or a plain page
 * showing the name from the table.
 */
#include "gui/app/PageFactory.h"

#include "gui/app/FormAccueil.h"
#include "gui/app/PageTable.h"
#include "gui/app/PageView.h"
#include "gui/calculator/CalculateurView.h"
#include "gui/graph2d/FormGraphe.h"
#include "gui/spreadsheet/FormExperience.h"
#include "gui/studies/thermo/calorimetry/FormCalorimetrie.h"
#include "gui/studies/thermo/binary/FormBinaire.h"
#include "gui/studies/thermo/ellingham/FormEllingham.h"
#include "gui/studies/titration/FormDosage.h"
#include "gui/view3d/PageGraphe3D.h"

// Each call makes a new widget, so keeping one page per id is up to the caller. A non-null parent
// owns the result.
CPageView* CreatePageView(int pageId, CMainFrame* frame, QWidget* parent) {
    const PageInfo* info = FindPageById(pageId);
    if (!info) return nullptr;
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
    case CFormCalorimetrie::kPageId:
        return new CFormCalorimetrie(frame, parent);
    case CFormEllingham::kPageId:
        return new CFormEllingham(frame, parent);
    case CFormBinaire::kPageId:
        return new CFormBinaire(frame, parent);
    case PAGE_GRAPHE3D:
        return new CPageGraphe3D(pageId, frame, parent);
    default:
        // A listed page with no case above ends here. The table's names are UTF-8 with accents, as
        // in "Mécanisme", hence fromUtf8.
        return new CEmptyPage(pageId, QString::fromUtf8(info->name), frame, parent);
    }
}

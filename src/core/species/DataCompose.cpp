/*
 * Manages the compounds and their cells, each given by family, row and column. FillDefault builds
 * the standard list, first from a table of complete compounds, then by turning single species into
 * compounds through AddEspece. Other methods insert, replace, find and remove entries by id or by
 * cell, and FillTable lays one family out in a grid. New ids come from m_nextId, which must stay
 * above the ids in use; it is therefore copied with the list and adjusted after a read.
 */
#include "core/species/DataCompose.h"

#include "core/platform/Archive.h"
#include "core/platform/Exceptions.h"
#include "core/species/DataEspece.h"
#include "core/species/GrilleCellules.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_SERIAL(CDataCompose, CObject, 1)
IMPLEMENT_SERIAL(CDataComposeListe, CObject, 1)

namespace {

// The three arrays run in parallel, and only their first nbEspeces slots count: species id, form
// of that species, number of them in the compound. NH4Cl is thus one species 16 in form 1 and one
// species 8 in form 0; Al2(SO4)3 is two of species 25 and three of species 14. The mass includes
// the water of nbEau: "sel Mohr" reaches 391.8 with its 6 molecules.
struct ComposeNomme {
    const char* nom;
    int famille, ligne, colonne, nbEspeces;
    std::array<int, 4> idEspece, forme, nbMolecules;
    int nbEau;
    double masse;
};

// Ids 1 to 19, in this order. "CH3COONa" weighs its formula mass to one decimal, as the other rows.
const ComposeNomme kComposesNommes[] = {
    {"H+", 0, 0, 0, 1, {1, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, 0, 1.0},
    {"OH-", 0, 1, 0, 1, {2, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, 0, 17.0},
    {"HCl", 0, 0, 2, 2, {1, 8, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 36.5},
    {"NaOH", 0, 1, 2, 2, {2, 7, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 40.0},
    {"H2SO4", 0, 2, 2, 2, {1, 14, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, 0, 98.0},
    {"NH4Cl", 0, 4, 3, 2, {16, 8, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, 0, 53.5},
    {"CH3COONa", 2, 0, 3, 2, {17, 7, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 82.0},
    {"HNO3", 0, 7, 1, 2, {1, 50, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 63.0},
    {"NaF", 1, 0, 4, 2, {7, 74, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 42.0},
    {"NaCl", 1, 1, 4, 2, {7, 8, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 58.4},
    {"NaBr", 1, 2, 4, 2, {7, 38, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 102.9},
    {"NaI", 1, 3, 4, 2, {7, 39, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 149.9},
    {"AgNO3", 3, 0, 4, 2, {6, 50, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, 0, 169.9},
    {"AlCl3", 3, 1, 3, 2, {25, 8, 0, 0}, {0, 0, 0, 0}, {1, 3, 0, 0}, 0, 133.3},
    {"Al2(SO4)3", 3, 1, 4, 2, {25, 14, 0, 0}, {0, 0, 0, 0}, {2, 3, 0, 0}, 0, 342.2},
    {"BaCl2", 3, 4, 4, 2, {79, 8, 0, 0}, {0, 0, 0, 0}, {1, 2, 0, 0}, 0, 208.2},
    {"Na2SO4", 0, 2, 4, 2, {7, 14, 0, 0}, {0, 0, 0, 0}, {2, 1, 0, 0}, 0, 142.0},
    {"sel Mohr", 3, 12, 4, 3, {12, 16, 14, 0}, {0, 1, 0, 0}, {1, 2, 2, 0}, 6, 391.8},
    {"borax", 1, 8, 4, 3, {145, 145, 7, 0}, {0, 1, 0, 0}, {2, 2, 2, 0}, 0, 201.2},
};

// The first cell of a species in the grid of its family. A species that AddEspece expands into
// several proton forms also takes the cells to the right, or moves to a new row when they do not
// fit.
struct Placement {
    int idEspece, famille, ligne, colonne;
};

// The species placed in the manager's grids after the named compounds, in this order.
const Placement kPlacements[] = {
    {72, 3, 2, 1},   {32, 3, 11, 4},  {33, 3, 10, 3},  {73, 3, 2, 2},   {43, 3, 13, 1},  {27, 3, 15, 2},
    {55, 3, 15, 3},  {121, 3, 24, 4}, {5, 3, 0, 0},    {6, 3, 0, 1},    {24, 3, 1, 0},   {25, 3, 1, 1},
    {91, 3, 2, 0},   {102, 3, 3, 0},  {83, 3, 3, 1},   {84, 3, 3, 2},   {92, 3, 4, 0},   {79, 3, 4, 1},
    {93, 3, 5, 0},   {36, 3, 6, 1},   {95, 3, 7, 0},   {80, 3, 7, 1},   {53, 3, 8, 0},   {31, 3, 8, 1},
    {30, 3, 8, 2},   {97, 3, 9, 0},   {85, 3, 9, 1},   {86, 3, 9, 2},   {35, 3, 10, 0},  {54, 3, 10, 1},
    {34, 3, 10, 2},  {19, 3, 11, 0},  {20, 3, 11, 1},  {21, 3, 11, 2},  {11, 3, 12, 0},  {12, 3, 12, 1},
    {13, 3, 12, 2},  {42, 3, 13, 0},  {44, 3, 13, 2},  {100, 3, 14, 0}, {37, 3, 14, 1},  {29, 3, 15, 0},
    {28, 3, 15, 1},  {56, 3, 15, 4},  {106, 3, 16, 0}, {7, 3, 16, 1},   {101, 3, 17, 0}, {81, 3, 17, 1},
    {110, 3, 17, 2}, {103, 3, 18, 0}, {112, 3, 18, 1}, {105, 3, 19, 0}, {82, 3, 19, 1},  {116, 3, 19, 2},
    {98, 3, 20, 0},  {87, 3, 20, 1},  {88, 3, 21, 1},  {89, 3, 22, 1},  {107, 3, 23, 0}, {120, 3, 23, 1},
    {90, 3, 23, 2},  {119, 3, 23, 3}, {108, 3, 24, 0}, {124, 3, 24, 1}, {123, 3, 24, 2}, {122, 3, 24, 3},
    {22, 3, 25, 0},  {23, 3, 25, 1},  {109, 3, 26, 0}, {125, 3, 26, 1}, {26, 0, 5, 0},   {58, 0, 9, 0},
    {51, 0, 6, 0},   {50, 0, 7, 0},   {15, 0, 3, 0},   {61, 0, 11, 0},  {14, 0, 2, 0},   {10, 0, 12, 0},
    {41, 0, 8, 0},   {16, 0, 4, 0},   {47, 0, 10, 0},  {111, 1, 2, 2},  {49, 1, 3, 2},   {60, 1, 5, 2},
    {118, 1, 5, 3},  {117, 1, 5, 0},  {77, 1, 5, 1},   {38, 1, 2, 1},   {94, 1, 2, 0},   {8, 1, 1, 1},
    {9, 1, 1, 0},    {74, 1, 0, 1},   {99, 1, 0, 0},   {114, 1, 7, 1},  {113, 1, 7, 0},  {39, 1, 3, 1},
    {40, 1, 3, 0},   {57, 1, 6, 0},   {52, 1, 6, 1},   {48, 1, 4, 0},   {78, 1, 4, 1},   {128, 4, 0, 0},
    {127, 4, 1, 0},  {126, 4, 2, 0},  {129, 4, 3, 0},  {133, 4, 5, 0},  {134, 4, 5, 1},  {130, 4, 4, 0},
    {131, 4, 4, 1},  {132, 4, 4, 2},  {136, 4, 7, 0},  {138, 4, 8, 0},  {137, 4, 7, 1},  {139, 4, 8, 1},
    {135, 4, 6, 0},  {64, 2, 3, 0},   {62, 2, 1, 0},   {17, 2, 0, 0},   {63, 2, 2, 0},   {67, 2, 7, 0},
    {75, 2, 13, 0},  {65, 2, 12, 0},  {68, 2, 4, 0},   {69, 2, 6, 0},   {66, 2, 10, 0},  {70, 2, 11, 0},
    {76, 2, 9, 0},   {71, 2, 8, 0},   {18, 2, 5, 0},   {140, 2, 15, 0}, {144, 2, 16, 0}, {145, 1, 8, 0},
    {146, 2, 14, 0},
};

// AddEspece wraps at this width and FillTable sizes the grid with it; the columns of both tables
// above run from 0 to 4 and must stay below it.
constexpr int kNbColonnes = 5;

} // namespace

CDataCompose::CDataCompose(const CDataCompose& other, int id) : CDataCompose(other) {
    m_id = id;
}

CDataCompose::CDataCompose(int id, std::string nom, int famille, int ligne, int colonne, int nbEspeces,
                           std::array<int, 4> idEspece, std::array<int, 4> forme,
                           std::array<int, 4> nbMolecules, int nbEau, double masse, int etat, int cache)
    : m_id(id), m_nom(std::move(nom)), m_famille(famille), m_ligne(ligne), m_colonne(colonne),
      m_nbEspeces(nbEspeces), m_idEspece(idEspece), m_forme(forme), m_nbMolecules(nbMolecules),
      m_nbEau(nbEau), m_masse(masse), m_etat(etat), m_cache(cache) {}

void CDataCompose::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // The scalars come first and the three arrays after them, each with its four slots
        // whatever m_nbEspeces is, so a record has the same fields for any compound.
        ar << std::int32_t{1} << std::int32_t{m_id} << m_nom << std::int32_t{m_famille}
           << std::int32_t{m_ligne} << std::int32_t{m_colonne} << std::int32_t{m_nbEspeces}
           << std::int32_t{m_nbEau} << m_masse << std::int32_t{m_etat} << std::int32_t{m_cache};
        for (int v : m_idEspece)
            ar << std::int32_t{v};
        for (int v : m_forme)
            ar << std::int32_t{v};
        for (int v : m_nbMolecules)
            ar << std::int32_t{v};
        return;
    }
    std::int32_t version = 0;
    ar >> version >> m_id >> m_nom >> m_famille >> m_ligne >> m_colonne >> m_nbEspeces >> m_nbEau >>
        m_masse >> m_etat >> m_cache;
    for (int& v : m_idEspece)
        ar >> v;
    for (int& v : m_forme)
        ar >> v;
    for (int& v : m_nbMolecules)
        ar >> v;
    // The species count serves as a bound on the four-slot arrays, so only 0 to 4 is accepted. The
    // row is limited because FillTable creates as many rows as the largest one requires.
    if (m_nbEspeces < 0 || m_nbEspeces > static_cast<int>(m_idEspece.size()) || m_ligne > kLigneLimite)
        ar.Fail(CArchiveException::Cause::badIndex, "CDataCompose");
}

CDataComposeListe::CDataComposeListe(const CDataComposeListe& other)
    : CObject(other), m_composes(CopieObjets(other.m_composes)), m_nextId(other.m_nextId) {}

CDataComposeListe& CDataComposeListe::operator=(const CDataComposeListe& other) {
    if (this != &other) {
        m_composes = CopieObjets(other.m_composes);
        m_nextId = other.m_nextId;
    }
    return *this;
}

void CDataComposeListe::AddEspece(const CDataEspeceListe& especes, int idEspece, int famille, int ligne,
                                  int colonne) {
    const CDataEspece* espece = especes.GetById(idEspece);
    // A placement whose species is not in the list is skipped and uses up no id.
    if (!espece) return;
    const int n = espece->m_nbHMax;
    // Such a species gives n + 1 compounds side by side, from the bare base to the form with n
    // protons. With n = 2 at column 0 they take columns 0, 1 and 2, with masses m, m + 1 and m +
    // 2.
    if (espece->m_nature == kNatureBaseAcide && n != 0) {
        // The n + 1 cells must end within the five columns. With n = 2, column 2 gives 5 and fits;
        // column 3 gives 6, so the whole group goes to a new row below the last of the family.
        if (n + colonne + 1 > kNbColonnes) {
            ligne = GetLigneMax(famille) + 1;
            colonne = 0;
        }
        for (int i = 0; i <= n; ++i) {
            const bool protone = i > 0;
            // The protons are counted as i molecules of species 1 next to one base, so the forms
            // stay at 0, unlike the NH4Cl row of the table, which uses form 1. The bare base has
            // one species, the others two.
            ajouter(std::make_unique<CDataCompose>(
                m_nextId++, espece->GetFormuleAt(i), famille, ligne, colonne + i, protone ? 2 : 1,
                std::array<int, 4>{idEspece, protone ? 1 : 0, 0, 0}, std::array<int, 4>{},
                std::array<int, 4>{1, i, 0, 0}, 0, espece->m_masse + i, espece->m_etat, espece->m_cache));
        }
        return;
    }
    // Any other species gives one compound made of a single molecule of it, in the cell asked for.
    ajouter(std::make_unique<CDataCompose>(m_nextId++, espece->GetFormuleBase(), famille, ligne, colonne, 1,
                                           std::array<int, 4>{idEspece, 0, 0, 0}, std::array<int, 4>{},
                                           std::array<int, 4>{1, 0, 0, 0}, 0, espece->m_masse, espece->m_etat,
                                           espece->m_cache));
}

void CDataComposeListe::FillDefault(const CDataEspeceListe& especes) {
    m_composes.clear();
    // Restarting at 1 is what gives the named compounds ids 1 to 19 in table order; a row inserted
    // in the table would shift all the following ids.
    m_nextId = 1;
    for (const ComposeNomme& c : kComposesNommes)
        ajouter(std::make_unique<CDataCompose>(m_nextId++, c.nom, c.famille, c.ligne, c.colonne, c.nbEspeces,
                                               c.idEspece, c.forme, c.nbMolecules, c.nbEau, c.masse, 0, 0));
    // The order of the placements matters: it fixes the ids from 20 on, and a group that wraps
    // goes below the rows filled so far.
    for (const Placement& p : kPlacements)
        AddEspece(especes, p.idEspece, p.famille, p.ligne, p.colonne);
}

int CDataComposeListe::FillTable(CGrilleCellules& grille, int famille) const {
    const CDataComposeListe liste = GetFamille(famille);
    // An empty family has a largest row of -1 and so gets no rows; a largest row of 8 gives nine.
    const int lignes = liste.GetLigneMaxTotale() + 1;
    grille.SetNumberCols(kNbColonnes);
    grille.SetNumberRows(lignes);
    // Whole division: a width of 523 with a heading of 20 gives columns of 100 and leaves 3
    // unused.
    const int largeur = (grille.GetWidth() - grille.GetSideHeadingWidth()) / kNbColonnes;
    for (int col = 0; col < kNbColonnes; ++col) {
        grille.SetColWidth(col, largeur);
        grille.SetColumnKind(col, kColonneLectureSeule);
        // Only occupied cells are written below, so text from a family shown earlier would remain
        // without this clearing.
        for (int row = 0; row < lignes; ++row)
            grille.SetCellText(col, row, std::string());
    }
    for (const auto& compose : liste.m_composes)
        grille.SetCellText(compose->m_colonne, compose->m_ligne, compose->m_nom);
    // The number of compounds, not of rows: gaps between cells are not counted.
    return liste.GetSize();
}

void CDataComposeListe::InsertCompose(CDataCompose& compose, int ligne, int colonne, int famille) {
    compose.m_famille = famille;
    // A row of -1 means a new row below all the others, whatever their family. The caller's object
    // receives its place here but not its new id, which goes to the stored copy.
    compose.m_ligne = ligne == -1 ? GetLigneMaxTotale() + 1 : ligne;
    compose.m_colonne = colonne;
    // Rows move down in all families, not just the one given, as GetLigneMaxTotale also looks at
    // all of them. This comes before AddCompose, otherwise the new compound would be moved off its
    // own row.
    if (ligne != -1)
        for (auto& c : m_composes)
            if (c->m_ligne >= ligne) ++c->m_ligne;
    int id = 0;
    AddCompose(compose, id, true);
}

void CDataComposeListe::AddCompose(const CDataCompose& compose, int& id, bool nouvelId) {
    // id is an output when a new one is asked for, and otherwise the id to use.
    if (nouvelId) id = m_nextId++;
    ajouter(std::make_unique<CDataCompose>(compose, id));
}

int CDataComposeListe::ReplaceById(std::unique_ptr<CDataCompose> compose, int id) {
    const int index = GetIndexById(id);
    // The method owns the object passed, so when it returns -1 that object is destroyed.
    if (index < 0 || !compose) return -1;
    compose->m_id = id;
    // The former object is destroyed here: a pointer to it obtained earlier from GetById is no
    // longer valid.
    m_composes[static_cast<std::size_t>(index)] = std::move(compose);
    return index;
}

int CDataComposeListe::ReplaceById(const CDataCompose& compose, int id) {
    const int index = GetIndexById(id);
    if (index < 0) return -1;
    CDataCompose& cible = *m_composes[static_cast<std::size_t>(index)];
    // This form assigns into the existing object, so pointers to it stay valid. The caller may
    // pass that very object, in which case there is nothing to copy.
    if (&cible != &compose) cible = compose;
    // Set after the assignment, which may have brought in the id of the source.
    cible.m_id = id;
    return index;
}

CDataCompose* CDataComposeListe::GetById(int id) {
    const int index = GetIndexById(id);
    return index < 0 ? nullptr : m_composes[static_cast<std::size_t>(index)].get();
}

const CDataCompose* CDataComposeListe::GetById(int id) const {
    // An unknown id gives index -1, which GetAt turns into null.
    return GetAt(GetIndexById(id));
}

const CDataCompose* CDataComposeListe::GetAt(int index) const {
    return index >= 0 && index < GetSize() ? m_composes[static_cast<std::size_t>(index)].get() : nullptr;
}

int CDataComposeListe::GetLigneMax(int famille) const {
    // Starting at -1 makes "largest row + 1" equal 0 when the family has no compound.
    int ligne = -1;
    for (const auto& c : m_composes)
        if (c->m_famille == famille) ligne = std::max(ligne, c->m_ligne);
    return ligne;
}

int CDataComposeListe::GetLigneMaxTotale() const {
    // Takes in every family of this list; FillTable calls it on the result of GetFamille to get
    // the rows of one family.
    int ligne = -1;
    for (const auto& c : m_composes)
        ligne = std::max(ligne, c->m_ligne);
    return ligne;
}

CDataCompose* CDataComposeListe::GetByCellule(int ligne, int colonne, int famille) {
    // If two compounds share a cell, the first in list order is returned, whereas FillTable shows
    // the last.
    for (auto& c : m_composes)
        if (c->m_ligne == ligne && c->m_colonne == colonne && c->m_famille == famille) return c.get();
    return nullptr;
}

const CDataCompose* CDataComposeListe::GetByCellule(int ligne, int colonne, int famille) const {
    for (const auto& c : m_composes)
        if (c->m_ligne == ligne && c->m_colonne == colonne && c->m_famille == famille) return c.get();
    return nullptr;
}

bool CDataComposeListe::ExisteCellule(int ligne, int colonne, int famille) const {
    return GetByCellule(ligne, colonne, famille) != nullptr;
}

void CDataComposeListe::RemoveByCellule(int ligne, int colonne, int famille) {
    const auto it = std::find_if(m_composes.begin(), m_composes.end(), [&](const auto& c) {
        return c->m_ligne == ligne && c->m_colonne == colonne && c->m_famille == famille;
    });
    // Only the first compound found is erased, the one GetByCellule would return. Rows do not
    // close up and m_nextId does not go back.
    if (it != m_composes.end()) m_composes.erase(it);
}

CDataComposeListe CDataComposeListe::GetFamille(int famille) const {
    // The result holds copies: changing them does not reach this list.
    CDataComposeListe liste;
    for (const auto& c : m_composes)
        if (c->m_famille == famille) liste.ajouter(std::make_unique<CDataCompose>(*c));
    return liste;
}

int CDataComposeListe::InsertLigne(int famille, int ligne) {
    // Opens an empty row in one family: inserting at 2 moves row 3 to 4 and leaves row 1. The size
    // returned is unchanged by this.
    for (auto& c : m_composes)
        if (c->m_famille == famille && c->m_ligne >= ligne) ++c->m_ligne;
    return GetSize();
}

int CDataComposeListe::GetIndexById(int id) const {
    for (std::size_t i = 0; i < m_composes.size(); ++i)
        if (m_composes[i]->m_id == id) return static_cast<int>(i);
    return -1;
}

int CDataComposeListe::GetIdByNom(const std::string& nom) const {
    // The name must match exactly, case included, and the first match gives the id.
    for (const auto& c : m_composes)
        if (c->m_nom == nom) return c->m_id;
    return -1;
}

void CDataComposeListe::Serialize(CArchive& ar) {
    SerializeListeCompteur(ar, m_composes, m_nextId, kMaxElementsListe);
    // The stored counter is checked against the ids just read, so that the next compound added
    // does not take one already in use.
    if (ar.IsLoading())
        m_nextId = CompteurApres(m_composes, m_nextId, [](const CDataCompose& c) { return c.m_id; });
}

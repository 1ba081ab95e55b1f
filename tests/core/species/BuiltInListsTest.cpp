#include "core/platform/ArchiveBytes.h"
#include "core/species/DataElectrode.h"
#include "core/species/DataIndicateur.h"
#include "core/species/SpeciesTestSupport.h"
#include "core/species/SystemeRedox.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<int> Positions(const CDataElectrodeListe& liste) {
    std::vector<int> positions;
    for (const auto& e : liste)
        positions.push_back(e->m_info.position);
    return positions;
}

std::vector<int> Ids(const CDataElectrodeListe& liste) {
    std::vector<int> ids;
    for (const auto& e : liste)
        ids.push_back(e->m_info.id);
    return ids;
}

InfoElectrode Electrode(const char* nom, int position = 0, int id = 0) {
    InfoElectrode info;
    info.nom = nom;
    info.position = position;
    info.id = id;
    return info;
}

TEST(Electrodes, BuiltInList) {
    CDataElectrodeListe liste;
    liste.FillDefault();
    EXPECT_EQ(Ids(liste), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Positions(liste), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    InfoElectrode info;
    ASSERT_TRUE(liste.GetInfoByPosition(6, info));
    EXPECT_EQ(info.nom, "Electrode au chlorure d'argent");
    EXPECT_EQ(info.symbole, "Ag/AgCl");
    EXPECT_EQ(info.type, kElectrodeMetalSel);
    EXPECT_EQ(info.E0, 0.22);
    EXPECT_EQ(info.idEspece, 8);
    EXPECT_EQ(info.exposant, -1);
    EXPECT_EQ(info.formuleEspece, "Cl-");
    ASSERT_TRUE(liste.GetInfoById(info, 1));
    EXPECT_EQ(info.symbole, "ECS");
    EXPECT_EQ(info.E0, 0.248);
    EXPECT_EQ(info.nbElectrons, 0);
    EXPECT_FALSE(liste.GetInfoByPosition(7, info));

    std::vector<std::string> metaux;
    for (const auto& e : liste.GetByType(kElectrodeMetalCation))
        metaux.push_back(e->m_info.symbole);
    EXPECT_EQ(metaux, (std::vector<std::string>{"Ag", "Cu", "Zn"}));
    EXPECT_EQ(liste.GetByType(9).GetSize(), 0);

    liste.FillDefault(); // the counter goes on
    EXPECT_EQ(Ids(liste), (std::vector<int>{7, 8, 9, 10, 11, 12, 13}));
}

TEST(Electrodes, InsertionsMovePositions) {
    struct Case {
        const char* name;
        int position;
        std::vector<int> positions;
    };
    const Case cases[] = {
        {"after the last", -1, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"at position 2", 2, {0, 1, 3, 4, 5, 6, 7, 2}},
        {"past the end", 20, {0, 1, 2, 3, 4, 5, 6, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDataElectrodeListe liste;
        liste.FillDefault();
        liste.InsertAtPosition(Electrode("Nouvelle", 99, 99), c.position);
        EXPECT_EQ(Positions(liste), c.positions);
        EXPECT_EQ(liste.GetAt(7)->m_info.id, 7);
    }
    CDataElectrodeListe liste;
    liste.FillDefault();
    liste.InsertAtPosition(Electrode("Nouvelle"), -1);
    CGrilleTest grille;
    EXPECT_EQ(liste.FillTable(grille), 8);
    EXPECT_EQ(grille.m_cols, 1);
    EXPECT_EQ(grille.m_rows, 8);
    EXPECT_EQ(grille.GetCellText(0, 7), "Nouvelle");
    EXPECT_EQ(grille.GetCellText(0, 0), "Electrode standard à hydrogène");
}

TEST(Electrodes, InsertAtIndexReplaceRemove) {
    CDataElectrodeListe liste;
    liste.FillDefault();
    liste.InsertAtIndex(Electrode("Loin", 3), 8); // beyond the count: after the last position
    EXPECT_EQ(liste.GetAt(7)->m_info.position, 7);
    liste.InsertAtIndex(Electrode("Fin", 11), 8); // equal to the count: appended as given
    EXPECT_EQ(liste.GetAt(8)->m_info.nom, "Fin");
    EXPECT_EQ(liste.GetAt(8)->m_info.position, 11);
    liste.InsertAtIndex(Electrode("Tête", 4, 2), 0); // new id, positions untouched
    EXPECT_EQ(liste.GetAt(0)->m_info.id, 9);
    EXPECT_EQ(liste.GetAt(1)->m_info.position, 0);

    // The electrode keeps its id: another record's id must not give two electrodes one id.
    liste.ReplaceById(Electrode("Remplacée", 0, 3), 0);
    EXPECT_EQ(liste.GetAt(1)->m_info.nom, "Remplacée");
    EXPECT_EQ(liste.GetAt(1)->m_info.id, 0);
    liste.ReplaceById(Electrode("Aucune"), 77);
    EXPECT_EQ(liste.GetIndexById(77), -1);

    liste.RemoveAt(1);
    liste.RemoveAt(40);
    EXPECT_EQ(liste.GetSize(), 9);
    EXPECT_EQ(liste.GetAt(1)->m_info.position, 1); // others keep their positions
    CGrilleTest grille;
    liste.FillTable(grille);
    EXPECT_EQ(grille.GetCellText(0, 0), "");
    // Written in list order: the copper electrode at position 4 comes after the new one.
    EXPECT_EQ(grille.GetCellText(0, 4), "Lame de cuivre");
    EXPECT_EQ(grille.GetCellText(0, 7), "Loin");
}

TEST(Electrodes, ArchiveForm) {
    InfoElectrode info = Electrode("Lame", 4, 0);
    info.type = 3;
    info.symbole = "Cu";
    info.E0 = 0.34;
    info.idEspece = 21;
    info.exposant = 1;
    info.nbElectrons = 2;
    info.formuleEspece = "Cu2+";
    CDataElectrode electrode(info, 5);
    std::vector<std::uint8_t> attendu;
    Int(attendu, 1);
    Int(attendu, 5);
    Int(attendu, 3);
    Texte(attendu, "Lame");
    Texte(attendu, "Cu");
    Int(attendu, 4);
    Double(attendu, 0.34);
    for (int v : {21, 1, 2})
        Int(attendu, v);
    Texte(attendu, "Cu2+");
    EXPECT_EQ(ArchiveBytes(electrode), attendu);

    CDataElectrodeListe liste;
    liste.FillDefault();
    const std::vector<std::uint8_t> octets = ArchiveBytes(liste);
    CArchive ar(octets);
    CDataElectrodeListe lue;
    lue.Serialize(ar);
    EXPECT_EQ(lue.GetNextId(), 7);
    EXPECT_EQ(ArchiveBytes(lue), octets);
}

std::vector<int> IdsIndicateurs(const CDataIndicateurListe& liste) {
    std::vector<int> ids;
    for (const auto& e : liste)
        ids.push_back(e->m_info.id);
    return ids;
}

InfoIndicateur Indicateur(const char* nom, int id = 0, int position = 0, int type = kIndicateurAcidoBasique) {
    InfoIndicateur info;
    info.nom = nom;
    info.id = id;
    info.position = position;
    info.type = type;
    return info;
}

TEST(Indicateurs, BuiltInList) {
    CDataIndicateurListe liste;
    liste.FillDefault();
    EXPECT_EQ(IdsIndicateurs(liste), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    std::vector<std::string> noms;
    EXPECT_EQ(liste.GetNomsByType(1, noms), 6);
    EXPECT_EQ(noms,
              (std::vector<std::string>{"Phénol-phtaléine", "Hélianthine", "Bleu de bromothymol",
                                        "Bleu de bromophénol", "Vert de bromocrésol", "Rouge de méthyle"}));
    EXPECT_EQ(liste.GetNomsByType(4, noms), 3);
    EXPECT_EQ(noms, (std::vector<std::string>{"Phénantroline fer(II)", "Empois d'amidon",
                                              "Diphénylaminosulfonate de sodium"}));
    EXPECT_EQ(liste.GetNomsByType(2, noms), 0);
    EXPECT_TRUE(noms.empty());

    InfoIndicateur info;
    ASSERT_TRUE(liste.GetInfoByTypeAndRank(4, 0, info));
    EXPECT_EQ(info.nom, "Phénantroline fer(II)");
    EXPECT_EQ(info.zoneMin, 1.06);
    EXPECT_EQ(info.pKa, 1.06);
    EXPECT_FALSE(liste.GetInfoByTypeAndRank(4, 3, info));
    ASSERT_TRUE(liste.GetInfoByPosition(1, info));
    // Windows colour values: red + 256 x green + 65536 x blue.
    EXPECT_EQ(info.couleur[0], 255u + 256u * 240u + 65536u * 252u);
    EXPECT_EQ(info.nomCouleur[1], "Rouge");
    EXPECT_EQ(info.zoneMin, 8.0);
    EXPECT_EQ(info.zoneMax, 9.9);
    EXPECT_EQ(info.pKa, 9.6);
    EXPECT_EQ(info.param1, 0);
    EXPECT_EQ(info.param2, -1);
    EXPECT_EQ(info.param3, -1);
    EXPECT_EQ(liste.GetByType(2).GetSize(), 0);
    EXPECT_EQ(liste.GetByType(4).GetSize(), 3);

    liste.FillDefault();
    EXPECT_EQ(IdsIndicateurs(liste).front(), 10);
}

TEST(Indicateurs, InsertionsAndIds) {
    CDataIndicateurListe liste;
    liste.FillDefault();
    liste.InsertAtPosition(Indicateur("Nouveau", 0, 3), -1);
    EXPECT_EQ(liste.GetAt(9)->m_info.position, 10);
    EXPECT_EQ(liste.GetAt(9)->m_info.id, 10);

    liste.InsertAtIndex(Indicateur("Loin", 40, 2), 10); // not below the count: after the last
    EXPECT_EQ(liste.GetAt(10)->m_info.id, 11);
    EXPECT_EQ(liste.GetAt(10)->m_info.position, 11);

    liste.InsertAtIndex(Indicateur("Premier", 50, 4), 0); // its own id and position
    EXPECT_EQ(liste.GetAt(0)->m_info.id, 50);
    EXPECT_EQ(liste.GetAt(0)->m_info.position, 4);
    EXPECT_EQ(liste.GetAt(4)->m_info.position, 4); // nothing moved

    // An id that another indicator has already takes the next one instead; the counter passed 50.
    liste.InsertAtIndex(Indicateur("Double", 3, 1), 1);
    EXPECT_EQ(liste.GetAt(1)->m_info.id, 51);
    InfoIndicateur info;
    ASSERT_TRUE(liste.GetInfoById(info, 3));
    EXPECT_EQ(info.nom, "Bleu de bromothymol");

    liste.ReplaceById(Indicateur("Remplacé", 8), 3);
    ASSERT_TRUE(liste.GetInfoById(info, 3));
    EXPECT_EQ(info.nom, "Remplacé");
    EXPECT_EQ(liste.GetIndexById(8), 9);
    liste.RemoveAt(0);
    EXPECT_EQ(liste.GetIndexById(50), -1);

    CGrilleTest grille;
    liste.FillTable(grille, kIndicateurRedox);
    EXPECT_EQ(grille.Colonne(0), (std::vector<std::string>{"Phénantroline fer(II)", "Empois d'amidon",
                                                           "Diphénylaminosulfonate de sodium"}));
    CGrilleTest aucun;
    liste.FillTable(aucun, 2);
    EXPECT_EQ(aucun.m_rows, 0);
}

TEST(Indicateurs, ArchiveForm) {
    InfoIndicateur info = Indicateur("Hélianthine", 0, 2);
    info.pKa = 3.7;
    info.couleur = {RGB(255, 149, 149), RGB(254, 208, 146)};
    info.nomCouleur = {"Rouge", "Jaune orangé"};
    info.zoneMin = 3.1;
    info.zoneMax = 4.4;
    info.param1 = 5;
    CDataIndicateur indicateur(info, 2);
    // Version, id, type, name, position, pKa, param1, both colours, both colour names, the zone, param2
    // and param3. Texts in Windows-1252: "é" is one byte 0xE9.
    std::vector<std::uint8_t> attendu;
    for (int v : {1, 2, 1})
        Int(attendu, v);
    attendu.push_back(11);
    for (char c : std::string("H\xE9lianthine"))
        attendu.push_back(static_cast<std::uint8_t>(c));
    Int(attendu, 2);
    Double(attendu, 3.7);
    Int(attendu, 5);
    Int(attendu, 255 + 256 * 149 + 65536 * 149);
    Int(attendu, 254 + 256 * 208 + 65536 * 146);
    Texte(attendu, "Rouge");
    attendu.push_back(12);
    for (char c : std::string("Jaune orang\xE9"))
        attendu.push_back(static_cast<std::uint8_t>(c));
    Double(attendu, 3.1);
    Double(attendu, 4.4);
    Int(attendu, -1);
    Int(attendu, -1);
    EXPECT_EQ(ArchiveBytes(indicateur), attendu);

    CArchive ar(attendu);
    CDataIndicateur lu;
    lu.Serialize(ar);
    EXPECT_EQ(lu.m_info, indicateur.m_info);
}

TEST(SystemesRedox, BuiltInListAndLookUps) {
    CSystemeRedoxListe liste;
    liste.FillDefault();
    ASSERT_EQ(liste.GetSize(), 36);
    struct Case {
        const char* symbole;
        int id;
    };
    const Case symboles[] = {{"C", 20},   {"fe", -1},   {"Fe", 3}, {"H20", 1},
                             {"H2O", -1}, {"Red2", 36}, {"", -1}};
    for (const Case& c : symboles) {
        SCOPED_TRACE(c.symbole);
        EXPECT_EQ(liste.GetIdBySymbole(c.symbole), c.id);
    }
    EXPECT_EQ(liste.GetSymboleById(1), "H20");
    EXPECT_EQ(liste.GetSymboleById(99), "");
    EXPECT_EQ(liste.GetNomAt(36), "");
    EXPECT_EQ(liste.GetNomAt(35), "Ox2/Red2");
    EXPECT_EQ(liste.GetNomAt(34), "Ox1/Red1,");
    EXPECT_EQ(liste.GetNomAt(-1), "");
    EXPECT_EQ(liste.GetSymboleAt(33), "C");
    EXPECT_EQ(liste.GetIdAt(33), 34);
    EXPECT_EQ(liste.GetIdAt(36), 0);
    EXPECT_EQ(liste.GetAt(36), nullptr);
    EXPECT_TRUE(liste.ExisteSysteme(3, 11));
    EXPECT_FALSE(liste.ExisteSysteme(3, 12));
    EXPECT_EQ(liste.GetById(8)->m_nom, "Manganèse");
    EXPECT_EQ(liste.GetById(2)->m_idEspeceReference, 5); // "Argent": silver metal
    EXPECT_EQ(liste.GetIndexById(37), -1);

    int id = 0;
    liste.AddSysteme(std::make_unique<CSystemeRedox>(-1, "Nouveau", "Nv", 150), id, true);
    EXPECT_EQ(id, 37);
    EXPECT_EQ(liste.GetById(37)->m_symbole, "Nv");
    liste.AddSysteme(std::make_unique<CSystemeRedox>(60, "Gardé", "Gd", 151), id, false);
    EXPECT_EQ(id, 60);
    EXPECT_EQ(liste.GetNextId(), 38);

    const std::vector<std::uint8_t> octets = ArchiveBytes(liste);
    CArchive ar(octets);
    CSystemeRedoxListe lue;
    lue.Serialize(ar);
    EXPECT_EQ(lue.GetSize(), 38);
    EXPECT_EQ(lue.GetNextId(), 61); // loading passes every id
    EXPECT_EQ(lue.GetSymboleById(60), "Gd");
}

TEST(SystemesRedox, RecordBytes) {
    CSystemeRedox systeme(3, "Fer", "Fe", 11);
    std::vector<std::uint8_t> attendu;
    Int(attendu, 1);
    Int(attendu, 3);
    Texte(attendu, "Fer");
    Texte(attendu, "Fe");
    Int(attendu, 11);
    EXPECT_EQ(ArchiveBytes(systeme), attendu);
}

} // namespace

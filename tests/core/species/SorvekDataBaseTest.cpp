#include "core/species/SorvekDataBase.h"

#include "core/platform/ArchiveBytes.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/DaoTestSupport.h"
#include "core/platform/FileIO.h"
#include "core/platform/Message.h"
#include "core/species/SpeciesTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Ecrire(const fs::path& chemin, const std::vector<std::uint8_t>& octets) {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(octets.data()), static_cast<std::streamsize>(octets.size()));
}

bool ContientTexte(const MessageRecorder& messages, const std::string& morceau) {
    const auto textes = messages.Texts();
    return std::any_of(textes.begin(), textes.end(),
                       [&](const std::string& t) { return t.find(morceau) != std::string::npos; });
}

bool ListesVides(const CSorvekDataBase& base) {
    return base.GetEspeceListe()->GetSize() == 0 && base.GetComposeListe()->GetSize() == 0 &&
           base.GetCplxListe()->GetSize() == 0 && base.GetElectrodeListe()->GetSize() == 0 &&
           base.GetIndicateurListe()->GetSize() == 0 && base.GetEquationRedoxListe()->GetSize() == 0 &&
           base.GetSystemeRedoxListe()->GetSize() == 0;
}

TEST(FichierEspeces, EmptyDatabaseIs66Bytes) {
    CSorvekDataBase base;
    base.GetIndicateurListe()->SetNextId(0);
    base.GetSystemeRedoxListe()->SetNextId(0);
    // The layout of the empty file: the database number, then each list's framing.
    std::vector<std::uint8_t> attendu;
    Int(attendu, 1);
    Int(attendu, 1); // species: version, count, counter
    Word(attendu, 0);
    Int(attendu, 0);
    for (int liste = 0; liste < 6; ++liste) {
        Word(attendu, 0);
        Int(attendu, 1); // the other lists: count, version and, except complexes and equations, counter
        if (liste != 1 && liste != 4) Int(attendu, 0);
    }
    ASSERT_EQ(attendu.size(), 66u);
    EXPECT_EQ(base.GetOctetsFichier(), attendu);
}

TEST(FichierEspeces, ObjectTagsNumberClassesAndObjectsTogether) {
    CSorvekDataBase base;
    for (int id : {1, 2}) {
        CDataEspece e = Espece(id, {"X"});
        int nouveau = 0;
        base.GetEspeceListe()->Add(e, nouveau, false);
    }
    CDataCompose compose;
    base.InsertCompose(compose, 0, -1, 0);
    base.InsertCompose(compose, 0, -1, 1);
    const std::vector<std::uint8_t> octets = base.GetOctetsFichier();
    CDataEspece espece = Espece(1, {"X"});
    const std::size_t tailleEspece = ArchiveBytes(espece).size();
    const std::size_t tailleCompose = ArchiveBytes(compose).size();

    std::vector<std::uint8_t> classeEspece;
    Word(classeEspece, 0xFFFF);
    Word(classeEspece, 1);
    Word(classeEspece, 11);
    for (char c : std::string("CDataEspece"))
        classeEspece.push_back(static_cast<std::uint8_t>(c));
    std::size_t pos = 4 + 4 + 2;
    ASSERT_GT(octets.size(), pos + classeEspece.size());
    EXPECT_TRUE(
        std::equal(classeEspece.begin(), classeEspece.end(), octets.begin() + static_cast<long>(pos)));
    pos += classeEspece.size() + tailleEspece;
    EXPECT_EQ(octets[pos], 0x01);
    EXPECT_EQ(octets[pos + 1], 0x80);
    pos += 2 + tailleEspece + 4 + 2; // second species, species counter, compound count

    // Class 1, species 2 and 3: the compound class takes 4 and the first compound 5.
    std::vector<std::uint8_t> classeCompose;
    Word(classeCompose, 0xFFFF);
    Word(classeCompose, 1);
    Word(classeCompose, 12);
    for (char c : std::string("CDataCompose"))
        classeCompose.push_back(static_cast<std::uint8_t>(c));
    EXPECT_TRUE(
        std::equal(classeCompose.begin(), classeCompose.end(), octets.begin() + static_cast<long>(pos)));
    pos += classeCompose.size() + tailleCompose;
    EXPECT_EQ(octets[pos], 0x04);
    EXPECT_EQ(octets[pos + 1], 0x80);
}

TEST(FichierEspeces, LongTextsAndRoundTrip) {
    CSorvekDataBase base;
    const std::string longue(255, 'C');
    CDataEspece e = Espece(3, {longue, "é"});
    int id = 0;
    base.GetEspeceListe()->Add(e, id, false);
    base.GetEspeceListe()->SetNextId(4);
    const std::vector<std::uint8_t> octets = base.GetOctetsFichier();
    const std::vector<std::uint8_t> prefixe{0xFF, 0xFF, 0x00, 'C'};
    EXPECT_NE(std::search(octets.begin(), octets.end(), prefixe.begin(), prefixe.end()), octets.end());

    CArchive ar(octets);
    CSorvekDataBase lue;
    lue.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    EXPECT_EQ(lue.GetEspeceById(3)->GetFormuleAt(0), longue);
    EXPECT_EQ(lue.GetEspeceById(3)->GetFormuleAt(1), "é");
    EXPECT_EQ(lue.GetOctetsFichier(), octets);
}

// A base directory of its own, with the species file built once from the shipped main database.
class BaseEspeces : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = new CDaoDatabase;
        s_db->Open(CheminBaseMolvaria(), true);
        DaoTempDir dir;
        MessageRecorder messages;
        CSorvekDataBase premiere(dir.Path(kNomFichierEspeces).string(), s_db);
        s_messages = messages.Texts();
        s_octets = new std::vector<std::uint8_t>(LireFichier(dir.Path(kNomFichierEspeces)));
        s_construite = new std::vector<std::uint8_t>(premiere.GetOctetsFichier());
    }
    static void TearDownTestSuite() {
        delete s_db;
        delete s_octets;
        delete s_construite;
        s_db = nullptr;
        s_octets = s_construite = nullptr;
    }
    fs::path Fichier() const { return m_dir.Path(kNomFichierEspeces); }
    // The database of a second start, from the file built at the first.
    std::unique_ptr<CSorvekDataBase> Ouvrir() {
        Ecrire(Fichier(), *s_octets);
        return std::make_unique<CSorvekDataBase>(Fichier().string(), s_db);
    }

    static CDaoDatabase* s_db;
    static std::vector<std::uint8_t>* s_octets;
    static std::vector<std::uint8_t>* s_construite;
    static std::vector<std::string> s_messages;
    DaoTempDir m_dir;
};
CDaoDatabase* BaseEspeces::s_db = nullptr;
std::vector<std::uint8_t>* BaseEspeces::s_octets = nullptr;
std::vector<std::uint8_t>* BaseEspeces::s_construite = nullptr;
std::vector<std::string> BaseEspeces::s_messages;

TEST_F(BaseEspeces, FirstStartBuildsTheFileThatTheSecondStartReads) {
    EXPECT_TRUE(s_messages.empty());
    EXPECT_EQ(*s_octets, *s_construite);

    MessageRecorder messages;
    const auto base = Ouvrir();
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(base->GetOctetsFichier(), *s_octets);
    EXPECT_FALSE(base->IsModified());
    EXPECT_TRUE(base->IsEnregistrable());

    EXPECT_EQ(base->GetEspeceListe()->GetSize(), 156);
    // Species ids run from 1 to 156: a counter that only counted the rows would give 156 twice.
    EXPECT_EQ(base->GetEspeceListe()->GetNextId(), 157);
    EXPECT_GT(base->GetCplxListe()->GetSize(), 100);
    EXPECT_GT(base->GetEquationRedoxListe()->GetSize(), 50);
    EXPECT_GT(base->GetComposeListe()->GetSize(), 19);
    EXPECT_EQ(base->GetElectrodeListe()->GetSize(), 7);
    EXPECT_EQ(base->GetElectrodeListe()->GetNextId(), 7);
    EXPECT_EQ(base->GetIndicateurListe()->GetSize(), 9);
    EXPECT_EQ(base->GetIndicateurListe()->GetNextId(), 10);
    EXPECT_EQ(base->GetSystemeRedoxListe()->GetSize(), 36);
    EXPECT_EQ(base->GetSystemeRedoxListe()->GetNextId(), 37);
    EXPECT_EQ(base->GetFormuleEspece(2), "HO-");
    EXPECT_EQ(base->GetEspeceById(7)->m_masse, 22.99); // the float 22.99 back through its three decimals

    // Write, read, write: the same bytes.
    ASSERT_TRUE(base->Save());
    EXPECT_EQ(LireFichier(Fichier()), *s_octets);
}

TEST_F(BaseEspeces, FileWithBytesAfterTheListsIsRead) {
    std::vector<std::uint8_t> octets = *s_octets;
    octets.insert(octets.end(), {1, 2, 3});
    Ecrire(Fichier(), octets);
    MessageRecorder messages;
    CSorvekDataBase base(Fichier().string(), s_db);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(base.GetOctetsFichier(), *s_octets);
}

TEST_F(BaseEspeces, DamagedFileIsReportedAndKept) {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> cas;
    const std::size_t taille = s_octets->size();
    for (std::size_t n = 0; n < taille; n += std::max<std::size_t>(1, taille / 97))
        cas.emplace_back(
            "truncated at " + std::to_string(n),
            std::vector<std::uint8_t>(s_octets->begin(), s_octets->begin() + static_cast<long>(n)));
    cas.emplace_back("last byte missing", std::vector<std::uint8_t>(s_octets->begin(), s_octets->end() - 1));
    {
        std::vector<std::uint8_t> o = *s_octets;
        o[8] = 0xFE; // species count 0x..FE: far more records than the file holds
        o[9] = 0x7F;
        cas.emplace_back("lying species count", o);
    }
    {
        std::vector<std::uint8_t> o = *s_octets;
        o[8] = 0xFF; // the escape of a 32-bit count, then a huge count
        o[9] = 0xFF;
        cas.emplace_back("escaped count", o);
    }
    {
        std::vector<std::uint8_t> o = *s_octets;
        o[16 + 10] = 'X'; // "CDataEspece" becomes "CDataEspecX"
        cas.emplace_back("unknown class", o);
    }
    {
        std::vector<std::uint8_t> o = *s_octets;
        o[12] = 2; // class schema 2
        cas.emplace_back("other schema", o);
    }
    {
        std::vector<std::uint8_t> o = *s_octets;
        o[27] = 9; // species record version 9
        cas.emplace_back("unknown record version", o);
    }
    for (const auto& [nom, octets] : cas) {
        SCOPED_TRACE(nom);
        Ecrire(Fichier(), octets);
        MessageRecorder messages;
        CSorvekDataBase base(Fichier().string(), s_db);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].second, MessageKind::error);
        EXPECT_TRUE(ContientTexte(messages, "n'a pu être lu"));
        EXPECT_TRUE(ContientTexte(messages, Fichier().string()));
        EXPECT_TRUE(ListesVides(base));
        EXPECT_FALSE(base.IsEnregistrable());

        CDataEspece e = Espece(0, {"X"});
        EXPECT_GE(base.NewEspece(e), 0);
        EXPECT_FALSE(base.Save());
        EXPECT_TRUE(base.IsModified());
        EXPECT_EQ(messages.Messages().size(), 2u);
        EXPECT_FALSE(base.SaveIfModified()); // asked, Yes, refused again
        EXPECT_EQ(LireFichier(Fichier()), octets);
    }
}

// Counts that size loops and grids: a species' protons index its five formulas, four pKa and five
// conductivities, a compound's species its four entries, and a compound's row sets its grid's row count.
TEST_F(BaseEspeces, ValuesThatSizeLoopsAndGridsAreChecked) {
    struct Case {
        const char* name;
        std::function<void(CSorvekDataBase&)> changer;
        bool lu;
    };
    const Case cases[] = {
        {"four protons", [](CSorvekDataBase& b) { b.GetEspeceById(16)->m_nbHMax = 4; }, true},
        {"a million protons", [](CSorvekDataBase& b) { b.GetEspeceById(16)->m_nbHMax = 1000000; }, false},
        {"negative protons", [](CSorvekDataBase& b) { b.GetEspeceById(16)->m_nbHMax = -1; }, false},
        {"four species", [](CSorvekDataBase& b) { b.GetComposeById(1)->m_nbEspeces = 4; }, true},
        {"nine species", [](CSorvekDataBase& b) { b.GetComposeById(1)->m_nbEspeces = 9; }, false},
        {"row 500", [](CSorvekDataBase& b) { b.GetComposeById(1)->m_ligne = 500; }, true},
        {"row two billion", [](CSorvekDataBase& b) { b.GetComposeById(1)->m_ligne = 2000000000; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> octets;
        {
            const auto base = Ouvrir();
            c.changer(*base);
            octets = base->GetOctetsFichier();
        }
        Ecrire(Fichier(), octets);
        MessageRecorder messages;
        CSorvekDataBase base(Fichier().string(), s_db);
        EXPECT_EQ(base.IsEnregistrable(), c.lu);
        EXPECT_EQ(ListesVides(base), !c.lu);
        EXPECT_EQ(ContientTexte(messages, "n'a pu être lu"), !c.lu);
        if (c.lu) {
            EXPECT_EQ(base.GetOctetsFichier(), octets);
        }
    }
}

TEST_F(BaseEspeces, FailedBuildingWritesNoFile) {
    CreateDatabaseFile(m_dir.Path("vide"), "CREATE TABLE Autre (x INTEGER);");
    CDaoDatabase vide;
    vide.Open(m_dir.Path("vide").string(), true);
    for (CDaoDatabase* db : {&vide, static_cast<CDaoDatabase*>(nullptr)}) {
        MessageRecorder messages;
        CSorvekDataBase base(Fichier().string(), db);
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_TRUE(ContientTexte(messages, "n'a pu être construite"));
        EXPECT_TRUE(ContientTexte(messages, "[DataEspeceListe]"));
        EXPECT_TRUE(ContientTexte(messages, "[EquationRedoxListe]"));
        EXPECT_FALSE(fs::exists(Fichier()));
        // The built-in lists are there for this run; nothing is saved from them.
        EXPECT_EQ(base.GetSystemeRedoxListe()->GetSize(), 36);
        EXPECT_EQ(base.GetEspeceListe()->GetSize(), 0);
        EXPECT_FALSE(base.Save());
        EXPECT_FALSE(fs::exists(Fichier()));
    }
}

TEST_F(BaseEspeces, FailedWritesAreReportedAndKeepTheFlag) {
    // A regular file where the folder should be: nothing can be written under it.
    Ecrire(m_dir.Path("Bases"), {1});
    const fs::path fichier = m_dir.Path("Bases") / kNomFichierEspeces;
    MessageRecorder messages;
    CSorvekDataBase base(fichier.string(), s_db);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_TRUE(ContientTexte(messages, "n'a pu être créé"));
    EXPECT_EQ(base.GetEspeceListe()->GetSize(), 156);

    CDataEspece e = Espece(0, {"X"});
    base.NewEspece(e);
    EXPECT_FALSE(base.Save());
    EXPECT_TRUE(base.IsModified());
    EXPECT_TRUE(ContientTexte(messages, "n'a pu être enregistrée"));

    // Once the folder can hold it, the file is written.
    fs::remove(m_dir.Path("Bases"));
    fs::create_directory(m_dir.Path("Bases"));
    EXPECT_TRUE(base.Save());
    EXPECT_FALSE(base.IsModified());
    CSorvekDataBase relue(fichier.string(), s_db);
    EXPECT_EQ(relue.GetEspeceListe()->GetSize(), 157);
}

TEST_F(BaseEspeces, UnsavedChangesAreAskedAbout) {
    const auto base = Ouvrir();
    MessageRecorder messages;
    EXPECT_TRUE(base->SaveIfModified());
    EXPECT_TRUE(messages.Messages().empty());

    CDataEspece e = Espece(0, {"Nouvelle"});
    base->NewEspece(e);
    messages.QueueAnswer(MessageAnswer::no);
    EXPECT_TRUE(base->SaveIfModified());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{kQuestionSauverEspeces});
    EXPECT_EQ(LireFichier(Fichier()), *s_octets);
    EXPECT_TRUE(base->IsModified());

    EXPECT_TRUE(base->SaveIfModified()); // Yes
    EXPECT_FALSE(base->IsModified());
    EXPECT_EQ(LireFichier(Fichier()), base->GetOctetsFichier());
    CSorvekDataBase relue(Fichier().string(), s_db);
    EXPECT_EQ(relue.GetFormuleEspece(157), "Nouvelle");
}

TEST_F(BaseEspeces, OperationsAndTheModifiedFlag) {
    struct Case {
        const char* name;
        std::function<void(CSorvekDataBase&)> operation;
        std::vector<MessageAnswer> reponses;
        bool modifie;
        int questions;
        bool change; // the lists differ afterwards
    };
    CDataCompose compose;
    compose.m_nom = "nouveau";
    InfoIndicateur indicateur;
    indicateur.nom = "Nouvel indicateur";
    InfoElectrode electrode;
    electrode.nom = "Nouvelle électrode";
    const Case cases[] = {
        {"InsertCompose", [&](CSorvekDataBase& b) { b.InsertCompose(compose, 3, 2, 1); }, {}, true, 0, true},
        {"AppendCompose", [&](CSorvekDataBase& b) { b.AppendCompose(compose, 3, 7, 1); }, {}, true, 0, true},
        {"ReplaceCompose",
         [&](CSorvekDataBase& b) { b.ReplaceCompose(compose, 0, 0, 0); },
         {},
         true,
         0,
         true},
        {"DeleteCompose answered Yes",
         [](CSorvekDataBase& b) { b.DeleteCompose(0, 0, 0, true); },
         {},
         true,
         1,
         true},
        {"DeleteCompose answered No",
         [](CSorvekDataBase& b) { b.DeleteCompose(0, 0, 0, true); },
         {MessageAnswer::no},
         false,
         1,
         false},
        {"DeleteCompose without question",
         [](CSorvekDataBase& b) { b.DeleteCompose(0, 0, 0, false); },
         {},
         true,
         0,
         true},
        {"MoveCompose",
         [](CSorvekDataBase& b) { b.MoveCompose(*b.GetComposeById(1), 0, 30, 4); },
         {},
         false,
         0,
         true},
        {"InsertEspece", [](CSorvekDataBase& b) { b.InsertEspece(Espece(0, {"Q"}), 3); }, {}, true, 0, true},
        {"SetEspeceAt", [](CSorvekDataBase& b) { b.SetEspeceAt(Espece(1, {"H+"}), 0); }, {}, true, 0, true},
        {"SetEspeceAt with its own species",
         [](CSorvekDataBase& b) { b.SetEspeceAt(*b.GetEspeceAt(0), 0); },
         {},
         true,
         0,
         false},
        {"ModifyEspece",
         [](CSorvekDataBase& b) { b.ModifyEspece(Espece(0, {"H+"}), 1); },
         {},
         true,
         0,
         true},
        {"DeleteEspece answered Yes", [](CSorvekDataBase& b) { b.DeleteEspece(0); }, {}, true, 1, true},
        {"DeleteEspece answered No",
         [](CSorvekDataBase& b) { b.DeleteEspece(0); },
         {MessageAnswer::no},
         false,
         1,
         false},
        {"indicator changes",
         [&](CSorvekDataBase& b) {
             b.InsertIndicateurInfo(indicateur, 2);
             b.AppendIndicateurInfo(indicateur);
             b.ModifyIndicateurInfo(indicateur, 3);
             b.MoveIndicateur(*b.GetIndicateur(1), 20);
             b.NewIndicateur(indicateur);
             b.UpdateIndicateur(indicateur);
         },
         {},
         true,
         0,
         true},
        {"DeleteIndicateur answered Yes",
         [](CSorvekDataBase& b) { b.DeleteIndicateur(0); },
         {},
         true,
         1,
         true},
        {"DeleteIndicateur answered No",
         [](CSorvekDataBase& b) { b.DeleteIndicateur(0); },
         {MessageAnswer::no},
         false,
         1,
         false},
        {"DeleteIndicateurDeType",
         [](CSorvekDataBase& b) { b.DeleteIndicateurDeType(4, 1); },
         {},
         true,
         1,
         true},
        {"DeleteIndicateurDeType answered No",
         [](CSorvekDataBase& b) { b.DeleteIndicateurDeType(4, 1); },
         {MessageAnswer::no},
         false,
         1,
         false},
        {"DeleteIndicateurDeType of a rank beyond the kind's indicators",
         [](CSorvekDataBase& b) { b.DeleteIndicateurDeType(4, 1000); },
         {},
         false,
         0,
         false},
        {"DeleteIndicateurDeType of a kind no indicator has",
         [](CSorvekDataBase& b) { b.DeleteIndicateurDeType(99, 0); },
         {},
         false,
         0,
         false},
        {"electrode changes",
         [&](CSorvekDataBase& b) {
             b.InsertElectrodeInfo(electrode, 2);
             b.AppendElectrodeInfo(electrode);
             b.ModifyElectrodeInfo(electrode, 3);
             b.MoveElectrode(*b.GetElectrode(1), 20);
         },
         {},
         false,
         0,
         true},
        {"DeleteElectrode answered Yes", [](CSorvekDataBase& b) { b.DeleteElectrode(0); }, {}, true, 1, true},
        {"DeleteElectrode answered No",
         [](CSorvekDataBase& b) { b.DeleteElectrode(0); },
         {MessageAnswer::no},
         false,
         1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto base = Ouvrir();
        const std::vector<std::uint8_t> avant = base->GetOctetsFichier();
        MessageRecorder messages;
        for (MessageAnswer r : c.reponses)
            messages.QueueAnswer(r);
        c.operation(*base);
        EXPECT_EQ(base->IsModified(), c.modifie);
        EXPECT_EQ(static_cast<int>(messages.Messages().size()), c.questions);
        for (const auto& [texte, kind] : messages.Messages())
            EXPECT_EQ(kind, texte.find("supprimer") != std::string::npos ? MessageKind::questionWarning
                                                                          : MessageKind::question)
                << texte;
        EXPECT_EQ(base->GetOctetsFichier() != avant, c.change);
    }
}

TEST_F(BaseEspeces, DeletionsAndMoves) {
    const auto base = Ouvrir();
    MessageRecorder messages;
    ASSERT_NE(base->GetComposeCellule(0, 0, 0), nullptr);
    base->DeleteCompose(0, 0, 0, false);
    EXPECT_EQ(base->GetComposeCellule(0, 0, 0), nullptr);
    EXPECT_EQ(base->GetComposeById(1), nullptr);

    CDataCompose* hcl = base->GetComposeById(3);
    base->MoveCompose(*hcl, 1, 30, 4);
    EXPECT_EQ(base->GetComposeById(3), hcl);
    EXPECT_EQ(base->GetComposeCellule(1, 30, 4), hcl);
    EXPECT_EQ(base->GetIdCellule(1, 30, 4), 3);
    EXPECT_EQ(base->GetIdCellule(1, 31, 4), -1);

    CDataCompose remplacant = *hcl;
    remplacant.m_nom = "HCl gaz";
    base->ReplaceCompose(remplacant, 1, 30, 4);
    EXPECT_EQ(base->GetNomCompose(3), "HCl gaz");
    EXPECT_EQ(base->GetMasseCompose(3), 36.5);
    EXPECT_EQ(base->GetNomCompose(9999), "");
    EXPECT_EQ(base->GetMasseCompose(9999), 0.0);

    const int avant = base->GetEspeceListe()->GetSize();
    base->DeleteEspece(avant); // no species there: nothing asked
    EXPECT_TRUE(messages.Messages().empty());
    base->DeleteEspece(0);
    EXPECT_EQ(base->GetEspeceListe()->GetSize(), avant - 1);
    EXPECT_EQ(base->GetEspeceById(1), nullptr);

    base->DeleteIndicateurDeType(4, 1);
    EXPECT_EQ(base->GetNomIndicateurById(8), "");
    EXPECT_EQ(base->GetNomIndicateurById(9), "Diphénylaminosulfonate de sodium");
}

TEST(BaseEspecesEnMemoire, NewSpeciesTakeTheCounter) {
    CSorvekDataBase base;
    CDataEspece premiere = Espece(3, {"P"});
    int id = 0;
    base.GetEspeceListe()->Add(premiere, id, false);
    base.GetEspeceListe()->SetNextId(57);
    CDataEspece e = Espece(0, {"Q"});
    EXPECT_EQ(base.NewEspece(e), 57);
    EXPECT_EQ(e.m_id, 57);
    EXPECT_EQ(base.GetEspeceById(57)->GetFormuleBase(), "Q");
    EXPECT_EQ(base.GetEspeceListe()->GetNextId(), 58);
    EXPECT_TRUE(base.IsModified());

    base.GetEspeceListe()->SetNextId(1000);
    base.SetModified(false);
    MessageRecorder messages;
    EXPECT_EQ(base.NewEspece(e), -1);
    base.InsertEspece(e, 0);
    EXPECT_FALSE(base.IsModified());
    EXPECT_EQ(base.GetEspeceListe()->GetSize(), 2);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>(2, kMessageEspecesPlein));

    MessageRecorder inconnue;
    base.ModifyEspece(e, 999);
    EXPECT_EQ(inconnue.Texts(), std::vector<std::string>{kMessageEspeceNonModifiee});
}

TEST(BaseEspecesEnMemoire, FormulaAndMassLookUps) {
    CSorvekDataBase base;
    CDataEspece zero = Espece(0, {"Z0"});
    CDataEspece acide = Espece(12, {"(SO4)2-", "(HSO4)-", "H2SO4"}, 2);
    acide.m_masse = 98.079;
    for (CDataEspece* e : {&zero, &acide}) {
        int id = 0;
        base.GetEspeceListe()->Add(*e, id, false);
    }
    struct Case {
        const char* name;
        std::string texte;
        const char* attendu;
    };
    const Case cases[] = {
        {"by index 0", base.GetFormuleAt(0, 0), "Z0"},
        {"by index, formula 2", base.GetFormuleAt(1, 2), "H2SO4"},
        {"by index, formula outside", base.GetFormuleAt(1, 4), ""},
        {"no species at that index", base.GetFormuleAt(2, 0), "???"},
        {"negative index", base.GetFormuleAt(-1, 0), "???"},
        {"id 0 even when a species has it", base.GetFormuleById(0, 0), "???"},
        {"negative id", base.GetFormuleById(-12, 0), "???"},
        {"by id", base.GetFormuleById(12, 1), "(HSO4)-"},
        {"unknown id", base.GetFormuleById(13, 0), "???"},
        {"own formula", base.GetFormuleEspece(12), "H2SO4"},
        {"own formula of id 0", base.GetFormuleEspece(0), "???"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.texte, c.attendu);
    }
    // Reference: 98.079 g/mol and two protons of 1 g/mol each.
    EXPECT_DOUBLE_EQ(base.GetMasseEspece(12, 2), 100.079);
    EXPECT_EQ(base.GetMasseEspece(13, 2), 0.0);

    EXPECT_EQ(base.GetEspeceByFormuleBase("OH-", "(SO4)2-"), base.GetEspeceById(12));
    EXPECT_EQ(base.GetEspeceByFormuleBase("Z0", ""), base.GetEspeceById(0));
    EXPECT_EQ(base.GetEspeceByFormuleBase("(HSO4)-", ""), nullptr);
    EXPECT_EQ(base.GetEspeceByFormuleBase("zz", ""), nullptr);
}

TEST(BaseEspecesEnMemoire, PickerGrids) {
    CSorvekDataBase base;
    base.GetElectrodeListe()->FillDefault();
    base.GetIndicateurListe()->FillDefault();
    CDataCompose compose;
    base.InsertCompose(compose, 2, 0, 3);
    compose.m_nom = "X";
    base.InsertCompose(compose, 2, 1, 0);

    for (int type : {9, -1}) {
        SCOPED_TRACE(type);
        CGrilleTest grille;
        base.FillTable(grille, type);
        EXPECT_EQ(grille.m_appels + grille.m_redessins, 0);
    }
    CGrilleTest composes;
    base.FillTable(composes, 2);
    EXPECT_EQ(composes.m_rows, 2);
    EXPECT_EQ(composes.GetCellText(0, 1), "X");
    EXPECT_TRUE(base.IsCelluleRemplie(composes, 0, 1));
    EXPECT_FALSE(base.IsCelluleRemplie(composes, 3, 0)); // a compound with an empty name
    EXPECT_FALSE(base.IsCelluleRemplie(composes, -1, 1));
    EXPECT_EQ(base.GetIdCellule(2, 1, 0), base.GetComposeListe()->GetIdByNom("X"));
    EXPECT_EQ(base.GetIdCellule(2, 1, 1), -1);

    CGrilleTest electrodes;
    base.FillTable(electrodes, 7);
    EXPECT_EQ(electrodes.m_rows, 7);
    EXPECT_EQ(electrodes.GetCellText(0, 3), "Electrode d'argent");
    CGrilleTest indicateurs;
    base.FillTable(indicateurs, 6); // every indicator, in list order
    ASSERT_EQ(indicateurs.m_rows, base.GetIndicateurListe()->GetSize());
    EXPECT_EQ(indicateurs.GetCellText(0, 1), base.GetIndicateurListe()->GetAt(1)->m_info.nom);
    base.FillTableIndicateurs(indicateurs, 1);
    EXPECT_EQ(indicateurs.m_rows, 6);
    EXPECT_EQ(indicateurs.GetCellText(0, 1), "Hélianthine");

    CGrilleTest melanges(400, 30);
    base.FillTable(melanges, 8);
    EXPECT_EQ(melanges.m_cols, 1);
    EXPECT_EQ(melanges.m_rows, 0);
    EXPECT_EQ(melanges.m_largeurs[0], 370);
    EXPECT_EQ(melanges.m_redessins, 1);
    EXPECT_EQ(base.GetIdCellule(8, 0, 0), -1);
}

TEST(BaseEspecesEnMemoire, DefaultMixturesWithoutCollection) {
    DaoTempDir dir;
    MessageRecorder messages;
    CSorvekDataBase base(dir.Path(kNomFichierEspeces).string(), nullptr,
                         dir.Path(kNomCollectionMelanges).string());
    messages.Clear();
    EXPECT_EQ(base.LoadMelangesDefaut(), 0);
    EXPECT_TRUE(messages.Messages().empty());
    std::string nom = "n", info = "i", contenu = "c";
    EXPECT_FALSE(base.GetMelangeDefaut(3, nom, info, contenu));
    EXPECT_EQ(nom + info + contenu, "nic");
}

TEST(BaseEspecesEnMemoire, IndicatorAndElectrodeLookUps) {
    CSorvekDataBase base;
    base.GetElectrodeListe()->FillDefault();
    base.GetIndicateurListe()->FillDefault();
    EXPECT_EQ(base.GetIdIndicateur(2), 2);
    EXPECT_EQ(base.GetIdIndicateur(0), -1);
    EXPECT_EQ(base.GetNomIndicateur(3), "Bleu de bromothymol");
    EXPECT_EQ(base.GetNomIndicateur(30), "");
    EXPECT_EQ(base.GetIndicateur(30), nullptr);
    const std::unique_ptr<CDataIndicateur> helianthine = base.GetIndicateurById(2);
    ASSERT_NE(helianthine, nullptr);
    EXPECT_EQ(helianthine->m_info.pKa, 3.7);
    InfoIndicateur info;
    EXPECT_TRUE(base.GetIndicateurDeType(1, 5, info));
    EXPECT_EQ(info.nom, "Rouge de méthyle");
    EXPECT_FALSE(base.GetIndicateurDeType(1, 6, info));

    info.nom = "Changé";
    base.ModifyIndicateur(CDataIndicateur(info, 77), 6);
    EXPECT_EQ(base.GetNomIndicateurById(6), "Changé");
    EXPECT_EQ(base.GetNomIndicateurById(77), "");
    base.ModifyIndicateurInfo(info, 40); // nobody there
    EXPECT_EQ(base.GetIndicateurListe()->GetSize(), 9);

    EXPECT_EQ(base.GetIdElectrode(6), 6);
    EXPECT_EQ(base.GetIdElectrode(7), -1);
    EXPECT_EQ(base.GetNomElectrode(4), "Lame de cuivre");
    EXPECT_EQ(base.GetNomElectrodeById(12), "");
    const std::unique_ptr<CDataElectrode> zinc = base.GetElectrodeById(5);
    ASSERT_NE(zinc, nullptr);
    EXPECT_EQ(zinc->m_info.E0, -0.76);
    InfoElectrode electrode = zinc->m_info;
    electrode.nom = "Zinc";
    base.ModifyElectrodeInfo(electrode, 9); // nobody there
    EXPECT_EQ(base.GetNomElectrode(5), "Lame de zinc");
    base.ModifyElectrode(CDataElectrode(electrode, 5), 5);
    EXPECT_EQ(base.GetNomElectrode(5), "Zinc");
    base.AppendElectrode(CDataElectrode(electrode, 0));
    EXPECT_EQ(base.GetIdElectrode(7), 7);
    base.InsertElectrode(CDataElectrode(electrode, 0), 0);
    EXPECT_EQ(base.GetElectrodeListe()->GetAt(0)->m_info.id, 8);
}

TEST(BaseEspecesEnMemoire, ApplicationWideAccessor) {
    CSorvekDataBase* avant = GetSorvekDataBase();
    {
        CSorvekDataBase base;
        EXPECT_EQ(SetSorvekDataBase(&base), avant);
        EXPECT_EQ(GetSorvekDataBase(), &base);
    }
    EXPECT_EQ(GetSorvekDataBase(), nullptr); // the destroyed database is no longer reachable
    SetSorvekDataBase(avant);
}

} // namespace

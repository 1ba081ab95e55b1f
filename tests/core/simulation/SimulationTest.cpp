#include "core/simulation/Simulation.h"

#include "EtudeTest.h"

#include "core/app/UserMode.h"
#include "core/graph2d/DataGraphe.h"
#include "core/platform/ArchiveBytes.h"
#include "core/app/Progress.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void append(Bytes& b, const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
}
void appendInt(Bytes& b, std::int32_t v) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
    b.insert(b.end(), p, p + sizeof v);
}
void appendText(Bytes& b, const std::string& ascii) {
    b.push_back(static_cast<std::uint8_t>(ascii.size()));
    b.insert(b.end(), ascii.begin(), ascii.end());
}

class UserModeScope {
public:
    explicit UserModeScope(int mode) : m_previous(GetUserMode()) { SetUserMode(mode); }
    ~UserModeScope() { SetUserMode(m_previous); }

private:
    int m_previous;
};

class CProgressRecorder : public CProgressSink {
public:
    CProgressRecorder() : m_previous(SetProgressSink(this)) {}
    ~CProgressRecorder() override { SetProgressSink(m_previous); }
    void SetProgress(int position, int range) override {
        EXPECT_EQ(range, 100);
        m_positions.push_back(position);
    }
    std::vector<int> m_positions;

private:
    CProgressSink* m_previous;
};

TEST(Simulation, ConstructionAndReset) {
    const UserModeScope mode(kModeProf);
    CSimulation s;
    EXPECT_EQ(s.GetPrecision(), 3);
    EXPECT_EQ(s.GetNom(), "");
    EXPECT_EQ(s.GetChemin(), "Exemple");
    EXPECT_EQ(s.GetIDCollection(), -1);
    EXPECT_EQ(s.GetID(), -1);
    EXPECT_EQ(s.GetType(), -1);
    EXPECT_EQ(s.GetIndexMemoire(), -1);
    EXPECT_EQ(s.GetAlerteAffichee(), 1);
    EXPECT_TRUE(s.IsInformationsVerrouillees());

    s.SetIDCollection(7);
    s.SetChemin("Acides/Forts");
    s.SetNom("Essai");
    s.SetPrecision(8);
    s.SetID(4);
    s.Reset();
    EXPECT_EQ(s.GetPrecision(), 5);
    EXPECT_EQ(s.GetIDCollection(), 7);
    EXPECT_EQ(s.GetChemin(), "Acides/Forts");
    EXPECT_EQ(s.GetNom(), "");
    EXPECT_EQ(s.GetID(), -1);

    // A study's own reset runs after construction: precision 5 and its type code.
    const CEtudeTest etude;
    EXPECT_EQ(etude.GetPrecision(), 5);
    EXPECT_EQ(etude.GetType(), kTypeDosage);
}

TEST(Simulation, AuthorFollowsTheUserModeAtReset) {
    struct Case {
        int mode;
        const char* auteur;
    };
    for (const auto& c : {Case{kModeProf, "Prof"}, Case{kModeEleve, "Elève"}}) {
        SCOPED_TRACE(c.auteur);
        const UserModeScope mode(c.mode);
        CSimulation s;
        s.SetAuteur("autre");
        s.Reset();
        EXPECT_EQ(s.GetAuteur(), c.auteur);
    }
}

TEST(Simulation, AlertMessageRules) {
    struct Step {
        const char* texte;
        const char* message;
        int affichee;
    };
    // One sequence: a stopped alert stays stopped until a different message arrives.
    const Step steps[] = {
        {"", "", 0},           {"Attention", "Attention", 1},
        {"", "Attention", 0},  {"Attention", "Attention", 0},
        {"Autre", "Autre", 1}, {"Autre", "Autre", 1},
    };
    CSimulation s;
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string("\"") + step.texte + "\"");
        s.SetMessageAlerte(step.texte);
        EXPECT_EQ(s.GetMessageAlerte(), step.message);
        EXPECT_EQ(s.GetAlerteAffichee(), step.affichee);
        EXPECT_EQ(s.IsAlerteAAfficher(), step.affichee > 0);
    }
}

TEST(Simulation, NumberOfPointsByPrecision) {
    const std::pair<int, int> cases[] = {{1, 25},  {2, 50},   {3, 100}, {4, 200}, {5, 400},
                                         {6, 100}, {10, 100}, {0, 100}, {-1, 100}};
    CSimulation s;
    for (auto [precision, points] : cases) {
        SCOPED_TRACE(precision);
        s.SetPrecision(precision);
        EXPECT_EQ(s.GetNbPoints(), points);
    }
}

TEST(Simulation, ProgressPercentages) {
    CProgressRecorder recorder;
    CSimulation s;
    s.InitProgression(4);
    for (int i = 0; i < 3; ++i)
        s.NextPasse();
    EXPECT_EQ(recorder.m_positions, (std::vector<int>{0, 25, 50, 75}));

    recorder.m_positions.clear();
    s.InitProgression(2);
    s.SetNbEtapes(3);
    s.NextEtape();
    s.NextEtape();
    s.NextPasse();
    s.NextEtape();
    s.EndProgression();
    // Reference: (3 x pass + step) x 100 / 6, truncated: 0, 0, 16, 33, 50, 66; then the end of the display.
    EXPECT_EQ(recorder.m_positions, (std::vector<int>{0, 0, 16, 33, 50, 66, -1}));

    s.SetNbEtapes(0);
    EXPECT_EQ(recorder.m_positions.back(), 100);
    s.InitProgression(-3);
    EXPECT_EQ(recorder.m_positions.back(), 100);
}

TEST(Simulation, ProgressWithoutASinkIsHarmless) {
    const auto previous = SetProgressSink(nullptr);
    CSimulation s;
    s.InitProgression(2);
    s.NextPasse();
    EXPECT_EQ(s.UpdateProgression(), 50);
    s.EndProgression();
    SetProgressSink(previous);
}

TEST(Simulation, CopyTakesTheValueOnly) {
    CEtudeTest source;
    source.SetNom("Dosage 1");
    source.SetID(12);
    source.SetIndexMemoire(2);
    source.SetMessageAlerte("Attention");
    source.SetInformations("info");
    source.GetReseau().AddCourbe("#1#2#3:");
    source.GetReseau3D().SetEtat(1);
    source.GetDataSim3D().m_texte = "sim";
    source.m_valeur = 5;
    source.InitProgression(4);
    source.NextPasse();

    CEtudeTest target;
    target.InitProgression(10);
    target.SetNbEtapes(3);
    target.Assign(source);
    EXPECT_EQ(target.GetNom(), "Dosage 1");
    EXPECT_EQ(target.GetID(), 12);
    EXPECT_EQ(target.GetIndexMemoire(), 2);
    EXPECT_EQ(target.GetMessageAlerte(), "Attention");
    EXPECT_EQ(target.GetReseau().GetNbCourbesCalculees(), 1);
    EXPECT_EQ(target.GetReseau3D().GetEtat(), 1);
    EXPECT_EQ(target.GetDataSim3D().m_texte, "sim");
    EXPECT_EQ(target.GetPasses(), 10);
    EXPECT_EQ(target.GetEtapesParPasse(), 3);

    const std::unique_ptr<CSimulation> clone = source.Clone();
    ASSERT_TRUE(clone->IsKindOf(RUNTIME_CLASS(CEtudeTest)));
    EXPECT_EQ(static_cast<const CEtudeTest&>(*clone).m_valeur, 5);
    EXPECT_EQ(clone->GetPasse(), 0);
    EXPECT_EQ(clone->GetPasses(), 1);
    EXPECT_EQ(ArchiveBytes(*clone), ArchiveBytes(source));
}

TEST(Simulation, InformationTextsForCollectionsAreCutAt255Characters) {
    struct Case {
        const char* name;
        std::string texte;
        std::string attendu;
    };
    std::string accents;
    for (int i = 0; i < 300; ++i)
        accents += "é";
    const Case cases[] = {
        {"short text kept", "Bonjour", "Bonjour"},
        {"ASCII cut", std::string(300, 'a'), std::string(255, 'a')},
        {"accented characters are never split", accents, accents.substr(0, 510)},
        {"exactly 255", std::string(255, 'b'), std::string(255, 'b')},
    };
    CSimulation s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.SetInformations(c.texte);
        s.SetInformationsCachees(c.texte);
        EXPECT_EQ(s.GetInformations(), c.attendu);
        EXPECT_EQ(s.GetInformationsCachees(), c.attendu);
        EXPECT_EQ(s.GetInformationsCompletes(), c.texte);
    }
}

TEST(Simulation, HiddenDataTakesEffectInStudentModeOnly) {
    CSimulation s;
    {
        const UserModeScope mode(kModeProf);
        EXPECT_TRUE(s.SetCache(0b101));
        EXPECT_FALSE(s.IsCache(0b001));
    }
    const UserModeScope mode(kModeEleve);
    EXPECT_TRUE(s.IsCache(0b001));
    EXPECT_TRUE(s.IsCache(0b110));
    EXPECT_FALSE(s.IsCache(0b010));
    EXPECT_FALSE(s.SetCache(0));
    EXPECT_EQ(s.GetCache(), 0b101);
}

TEST(Simulation, TwoAndThreeFlagHiddenDataCodes) {
    struct Cas {
        int code;
        bool flag1, flag2, bit0, bit1, bit2;
    };
    // Codes outside their range set no flag at all, negative ones included.
    const Cas cas[] = {
        {0, false, false, false, false, false}, {1, true, false, true, false, false},
        {2, false, true, false, true, false},   {3, true, true, true, true, false},
        {4, false, false, false, false, true},  {5, false, false, true, false, true},
        {7, false, false, true, true, true},    {8, false, false, false, false, false},
        {-1, false, false, false, false, false},
    };
    for (const Cas& c : cas) {
        CSimulation s;
        s.LoadCache(c.code);
        EXPECT_EQ(s.TestCache1(), c.flag1) << c.code;
        EXPECT_EQ(s.TestCache2(), c.flag2) << c.code;
        EXPECT_EQ(s.IsCache3Bit0(), c.bit0) << c.code;
        EXPECT_EQ(s.IsCache3Bit1(), c.bit1) << c.code;
        EXPECT_EQ(s.IsCache3Bit2(), c.bit2) << c.code;
    }
}

TEST(Simulation, SettingOneFlagKeepsTheOtherAndFollowsTheUserMode) {
    CSimulation s;
    {
        const UserModeScope mode(kModeProf);
        EXPECT_TRUE(s.SetCache2(true));
        EXPECT_TRUE(s.SetCache1(true));
        EXPECT_EQ(s.GetCache(), 3);
        EXPECT_TRUE(s.SetCache2(false));
        EXPECT_EQ(s.GetCache(), 1);
        EXPECT_FALSE(s.IsCache1EnModeEleve());
        s.LoadCache(5);  // a three-flag code loses its bit 2 when a two-flag setter rebuilds it
        EXPECT_TRUE(s.SetCache2(true));
        EXPECT_EQ(s.GetCache(), 2);
    }
    const UserModeScope mode(kModeEleve);
    EXPECT_FALSE(s.IsCache1EnModeEleve());
    EXPECT_TRUE(s.IsCache2EnModeEleve());
    EXPECT_FALSE(s.SetCache1(true));
    EXPECT_EQ(s.GetCache(), 2);
}

TEST(Simulation, BasePlotsNothing) {
    CSimulation s;
    CDataGraphe graphe;
    EXPECT_EQ(s.PlotGraphe(graphe), 0);
    EXPECT_EQ(graphe.m_courbes.GetSize(), 0);
}

CEtudeTest filledStudy() {
    const UserModeScope mode(kModeProf);
    CEtudeTest s;
    s.SetID(3);
    s.SetModeEtude(1);
    s.SetEtatPage(2);
    s.SetCache(6);
    s.SetIndexMemoire(1);
    s.SetNom("Acide éthanoïque");
    s.SetPrecision(4);
    s.SetIDCollection(17);
    s.SetChemin("Acides");
    s.SetDefini(1);
    s.GetDataSim3D().m_texte = "3D";
    s.GetReseau().SetParametreNombre("C", 0, 0.1, 0.5, 5);
    s.GetReseau().AddCourbe("#0.1#1:2#3:4:");
    s.GetReseau3D().SetParametreYNombre("pH", 1, 2.0, 12.0, 11);
    s.SetInformations("Toujours");
    s.SetInformationsCachees("Prof seulement");
    s.SetInformationsVerrouillees(false);
    s.SetTrace(1);
    s.SetMessageAlerte("Attention !");
    s.SetAlerteAffichee(0);
    s.SetOptionEtude(9);
    s.m_valeur = 42;
    return s;
}

TEST(Simulation, ArchiveRoundTripThroughTheClassRegistry) {
    const CEtudeTest s = filledStudy();
    CArchive out;
    out.WriteObject(&s);
    CArchive in(out.Buffer());
    const auto back = in.ReadObjectAs<CSimulation>();
    ASSERT_TRUE(back);
    ASSERT_TRUE(back->IsKindOf(RUNTIME_CLASS(CEtudeTest)));
    EXPECT_EQ(in.BytesLeft(), 0u);
    EXPECT_EQ(back->GetNom(), "Acide éthanoïque");
    EXPECT_EQ(back->GetCache(), 6);
    EXPECT_EQ(back->GetPrecision(), 4);
    EXPECT_EQ(back->GetChemin(), "Acides");
    EXPECT_EQ(back->GetInformationsCachees(), "Prof seulement");
    EXPECT_FALSE(back->IsInformationsVerrouillees());
    EXPECT_EQ(back->GetTrace(), 1);
    EXPECT_EQ(back->GetOptionEtude(), 9);
    EXPECT_EQ(back->GetReseau().GetNbCourbes(), 5);
    EXPECT_EQ(back->GetReseau3D().GetNbValeursY(), 11);
    EXPECT_EQ(static_cast<const CEtudeTest&>(*back).m_valeur, 42);
    // The alert is shown again after every load.
    EXPECT_EQ(back->GetAlerteAffichee(), 1);

    CArchive again;
    again.WriteObject(back.get());
    CArchive reference;
    CEtudeTest s1 = s;
    s1.SetAlerteAffichee(1);
    reference.WriteObject(&s1);
    EXPECT_EQ(again.Buffer(), reference.Buffer());
}

// The base part up to the defined flag, then the three nested settings of a default study.
Bytes basePart(std::int32_t version) {
    Bytes b;
    appendInt(b, version);
    for (std::int32_t v : {8, 14, 0, 3, 2, -1})
        appendInt(b, v); // id, type, mode, page state, hidden, memory
    appendText(b, "Ancienne");
    appendInt(b, 2);  // precision
    appendInt(b, 31); // collection id
    appendText(b, "Dossier");
    appendText(b, "Prof");
    appendInt(b, 1); // defined
    const CSimulation defaults;
    append(b, ArchiveBytes(defaults.GetDataSim3D()));
    append(b, ArchiveBytes(defaults.GetReseau()));
    append(b, ArchiveBytes(defaults.GetReseau3D()));
    return b;
}

TEST(Simulation, OlderVersionsRead) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* informations;
        bool verrou;
        int trace;
        const char* alerte;
    };
    Bytes v2 = basePart(2);
    appendText(v2, "Infos");
    appendText(v2, "Cachees");
    appendInt(v2, 0);
    appendInt(v2, 1);
    appendText(v2, "Alerte");
    const Case cases[] = {
        {"version 1", basePart(1), "", true, -1, ""},
        {"version 2", v2, "Infos", false, 1, "Alerte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSimulation s;
        s.SetOptionEtude(5);
        s.SetAlerteAffichee(0);
        s.SetInformations("avant");
        CArchive in(c.bytes);
        s.Serialize(in);
        EXPECT_EQ(in.BytesLeft(), 0u);
        EXPECT_EQ(s.GetID(), 8);
        EXPECT_EQ(s.GetType(), 14);
        EXPECT_EQ(s.GetEtatPage(), 3);
        EXPECT_EQ(s.GetCache(), 2);
        EXPECT_EQ(s.GetNom(), "Ancienne");
        EXPECT_EQ(s.GetPrecision(), 2);
        EXPECT_EQ(s.GetIDCollection(), 31);
        EXPECT_EQ(s.GetChemin(), "Dossier");
        EXPECT_EQ(s.GetDefini(), 1);
        EXPECT_EQ(s.GetInformations(), c.informations);
        EXPECT_EQ(s.IsInformationsVerrouillees(), c.verrou);
        EXPECT_EQ(s.GetTrace(), c.trace);
        EXPECT_EQ(s.GetMessageAlerte(), c.alerte);
        EXPECT_EQ(s.GetAlerteAffichee(), 1);
        EXPECT_EQ(s.GetOptionEtude(), 0);
    }
}

TEST(Simulation, DamagedArchivesRaiseTheArchiveError) {
    const Bytes good = ArchiveBytes(filledStudy());
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, good.size() / 2, good.size() - 1}) {
        SCOPED_TRACE(cut);
        CArchive in(Bytes(good.begin(), good.begin() + static_cast<long>(cut)));
        CEtudeTest s;
        EXPECT_THROW(s.Serialize(in), CArchiveException);
    }
}

} // namespace

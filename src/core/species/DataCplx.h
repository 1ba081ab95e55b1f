#pragma once

#include "core/app/Databases.h"
#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct LigneDataCplx;

// Composite ids of cation-ligand pairs: cation id x 1000 + ligand id.
constexpr int MakeIdCplx(int a, int b) {
    return a * 1000 + b;
}
constexpr int GetIdCation(int id) {
    return id / 1000;
}
constexpr int GetIdLigand(int id) {
    return id % 1000;
}
constexpr bool IsCationOf(int id, int a) {
    return a == id / 1000;
}
constexpr bool IsLigandOf(int id, int a) {
    return a == id % 1000;
}

// What the species database knows of one cation-ligand pair: the cumulative formation constants of the
// complexes with 1 to 6 ligands (0: no such complex) and the pKs of their precipitate (0: none).
class CDataCplx : public CObject {
    DECLARE_SERIAL(CDataCplx)
public:
    CDataCplx() = default;
    CDataCplx(const CDataCplx&) = default;
    CDataCplx& operator=(const CDataCplx&) = default;
    CDataCplx(const CDataCplx& other, int id);
    CDataCplx(const CDataCplx& other, int idCation, int idLigand);
    // A row of [DataCplxListe]; its real columns go through the 3-decimal text of the first filling.
    explicit CDataCplx(const LigneDataCplx& ligne);

    // The complex with n + 1 ligands, as "(Cu(NH3)4)2+"; n = -1 gives the generic "(Cu2+)(NH3)n". A
    // ligand written as a group keeps its one pair of brackets: "(Fe(C2O4)3)3-".
    virtual std::string GetTexteCplx(int n) const;
    // The precipitate, as "Fe(OH)3(s)" or "(Ca)3(PO4)2(s)".
    virtual std::string GetTextePcpt() const;
    virtual bool HasCplx() const;
    virtual bool HasPcpt() const { return m_pKs != 0.0; }

    void Serialize(CArchive& ar) override;

    int m_id = 0;
    std::string m_formuleCation;
    std::string m_formuleLigand;
    int m_coeffCationPcpt = 0;
    int m_coeffLigandPcpt = 0;
    double m_pKs = 0.0;
    std::array<double, 6> m_logBeta{};
    int m_autoPcpt = 0; // above 0: the precipitate enters the problems built from the database
    std::array<int, 6> m_autoCplx{};
};

// The complex entries of the species database; their ids are made from species ids.
class CDataCplxListe : public CObject {
    DECLARE_SERIAL(CDataCplxListe)
public:
    CDataCplxListe() = default;
    CDataCplxListe(const CDataCplxListe& other);
    CDataCplxListe& operator=(const CDataCplxListe& other);
    CDataCplxListe(CDataCplxListe&&) noexcept = default;
    CDataCplxListe& operator=(CDataCplxListe&&) noexcept = default;
    ~CDataCplxListe() override = default;

    // Refills the list from [DataCplxListe]. False, with the list empty and the reason in erreur, when the
    // table cannot be read or names a species id outside 0 to 999.
    bool FillFromBase(CDaoDatabase* database = GetMainDatabase(), std::string* erreur = nullptr);

    void AddByIds(const CDataCplx& cplx, int idCation, int idLigand);
    void AddById(const CDataCplx& cplx, int id);
    void Append(std::unique_ptr<CDataCplx> cplx);
    int ReplaceByIds(std::unique_ptr<CDataCplx> cplx, int idCation, int idLigand);
    // Puts the entry in place of the one with that id, keeping that id; returns its index, -1 (nothing
    // changes) when no entry has it. The entry already in place changes nothing.
    int ReplaceById(std::unique_ptr<CDataCplx> cplx, int id);
    int ReplaceById(const CDataCplx& cplx, int id);
    // Without exact, the reversed pair b x 1000 + a when a x 1000 + b does not exist.
    CDataCplx* GetByIds(int a, int b, bool exact);
    const CDataCplx* GetByIds(int a, int b, bool exact) const;
    CDataCplx* GetById(int id);
    const CDataCplx* GetById(int id) const;
    bool HasReaction(int a, int b, bool exact) const;
    // The pair a x 1000 + b when it exists; without exact and only then, the reversed pair.
    bool HasCplxPair(int a, int b, bool exact) const;
    bool HasPcptPair(int a, int b, bool exact) const;
    // The very entries of this list, in list order: views that never own them.
    std::vector<CDataCplx*> GetByCation(int idEspece);
    std::vector<CDataCplx*> GetByLigand(int idEspece);
    int CountPcpt() const;
    int CountCplx() const;
    // The entry at index must exist.
    void GetPcpt(int index, std::string& texte, double& pKs, int& autoPcpt) const;
    void SetPcpt(int index, const std::string& texte, double pKs, int autoPcpt);
    void GetCplx(int index, std::string& texte, std::array<double, 6>& logBeta,
                 std::array<int, 6>& autoCplx) const;
    void SetCplx(int index, const std::string& texte, const std::array<double, 6>& logBeta,
                 const std::array<int, 6>& autoCplx);
    // Index of the n-th (from 0) entry with a precipitate, or a complex; -1 when there are not that many.
    int GetIndexPcpt(int n) const;
    int GetIndexCplx(int n) const;
    int GetIndexById(int id) const;

    int GetSize() const { return static_cast<int>(m_cplx.size()); }
    CDataCplx* GetAt(int index);
    const CDataCplx* GetAt(int index) const;
    void RemoveAll() { m_cplx.clear(); }
    auto begin() const { return m_cplx.begin(); }
    auto end() const { return m_cplx.end(); }

    // The object array, then int 1.
    void Serialize(CArchive& ar) override;

private:
    ListeObjets<CDataCplx> m_cplx;
};

#pragma once

#include "core/platform/Object.h"
#include "core/species/ListeObjets.h"

#include <memory>
#include <string>

// The species of one element (or of a family such as water) that take part in oxidation-reduction, found by
// its symbol; the reference species is the one at oxidation state zero where there is one.
class CSystemeRedox : public CObject {
    DECLARE_SERIAL(CSystemeRedox)
public:
    CSystemeRedox() = default;
    CSystemeRedox(int id, std::string nom, std::string symbole, int idEspeceReference);

    void Serialize(CArchive& ar) override;

    int m_id = 0;
    std::string m_nom;
    std::string m_symbole;
    int m_idEspeceReference = 0;
};

// The redox systems of the species database; ids come from a counter that only grows (1 in a new list).
class CSystemeRedoxListe : public CObject {
    DECLARE_SERIAL(CSystemeRedoxListe)
public:
    CSystemeRedoxListe() = default;
    CSystemeRedoxListe(const CSystemeRedoxListe& other);
    CSystemeRedoxListe& operator=(const CSystemeRedoxListe& other);
    CSystemeRedoxListe(CSystemeRedoxListe&&) noexcept = default;
    CSystemeRedoxListe& operator=(CSystemeRedoxListe&&) noexcept = default;
    ~CSystemeRedoxListe() override = default;

    // The 36 built-in systems, with new ids (the counter keeps its value). The water system's symbol is
    // "H20" with a digit zero, and "Carbone" and "Ethanol" share "C": callers look them up as written.
    void FillDefault();
    // Appends the system itself; with nouvelId its id becomes the counter's value. id receives its id.
    void AddSysteme(std::unique_ptr<CSystemeRedox> systeme, int& id, bool nouvelId);
    CSystemeRedox* GetById(int id);
    const CSystemeRedox* GetById(int id) const;
    // Null, an empty text or 0 outside the list.
    const CSystemeRedox* GetAt(int index) const;
    std::string GetNomAt(int index) const;
    std::string GetSymboleAt(int index) const;
    int GetIdAt(int index) const;
    int GetIndexById(int id) const;
    bool ExisteSysteme(int id, int idEspeceReference) const;
    // The first system in list order with that symbol (exact comparison); -1 when none.
    int GetIdBySymbole(const std::string& symbole) const;
    std::string GetSymboleById(int id) const;

    int GetSize() const { return static_cast<int>(m_systemes.size()); }
    int GetNextId() const { return m_nextId; }
    void SetNextId(int id) { m_nextId = id; }
    auto begin() const { return m_systemes.begin(); }
    auto end() const { return m_systemes.end(); }

    void Serialize(CArchive& ar) override;

private:
    ListeObjets<CSystemeRedox> m_systemes;
    int m_nextId = 1;
};

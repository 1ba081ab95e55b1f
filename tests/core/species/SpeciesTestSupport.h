#pragma once

#include "core/platform/ArchiveBytes.h"
#include "core/platform/DaoDatabase.h"
#include "core/platform/FileIO.h"
#include "core/species/DataEspece.h"
#include "core/species/GrilleCellules.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A picker grid in memory that refuses cells outside its size, as the grid control does.
class CGrilleTest : public CGrilleCellules {
public:
    explicit CGrilleTest(int largeur = 530, int entete = 30) : m_largeur(largeur), m_entete(entete) {}

    void SetNumberCols(int count) override {
        ++m_appels;
        m_cols = count;
    }
    void SetNumberRows(int count) override {
        ++m_appels;
        m_rows = count;
    }
    int GetNumberCols() const override { return m_cols; }
    int GetNumberRows() const override { return m_rows; }
    int GetWidth() const override { return m_largeur; }
    int GetSideHeadingWidth() const override { return m_entete; }
    void SetColWidth(int col, int width) override {
        ++m_appels;
        m_largeurs[col] = width;
    }
    void SetColumnKind(int col, int kind) override {
        ++m_appels;
        m_types[col] = kind;
    }
    void SetCellText(int col, int row, const std::string& text) override {
        ++m_appels;
        if (col >= 0 && col < m_cols && row >= 0 && row < m_rows) m_cells[{col, row}] = text;
    }
    std::string GetCellText(int col, int row) const override {
        const auto it = m_cells.find({col, row});
        return it == m_cells.end() ? std::string() : it->second;
    }
    void SetRowHeading(int row, const std::string& text) override {
        ++m_appels;
        if (row >= 0 && row < m_rows) m_entetes[row] = text;
    }
    std::string GetRowHeading(int row) const override {
        const auto it = m_entetes.find(row);
        return it == m_entetes.end() ? std::string() : it->second;
    }
    void ClearRowKinds() override { m_typesLignes.clear(); }
    void SetRowKind(int row, int kind) override {
        if (row < 0) return;
        if (static_cast<std::size_t>(row) >= m_typesLignes.size())
            m_typesLignes.resize(static_cast<std::size_t>(row) + 1, -1);
        m_typesLignes[static_cast<std::size_t>(row)] = kind;
    }
    int GetRowKind(int row) const override {
        return row >= 0 && static_cast<std::size_t>(row) < m_typesLignes.size()
                   ? m_typesLignes[static_cast<std::size_t>(row)]
                   : -1;
    }
    void RedrawAll() override { ++m_redessins; }

    // Column col, top to bottom.
    std::vector<std::string> Colonne(int col) const {
        std::vector<std::string> textes;
        for (int row = 0; row < m_rows; ++row)
            textes.push_back(GetCellText(col, row));
        return textes;
    }

    int m_largeur;
    int m_entete;
    int m_cols = 0;
    int m_rows = 0;
    int m_appels = 0;
    int m_redessins = 0;
    std::map<int, int> m_largeurs;
    std::map<int, int> m_types;
    std::map<std::pair<int, int>, std::string> m_cells;
    std::map<int, std::string> m_entetes;
    std::vector<int> m_typesLignes;
};

// A species with the fields that the tests look at.
inline CDataEspece Espece(int id, std::vector<std::string> formules, int nbHMax = 0,
                          int nature = kNatureNeutre, double degre = 0.0, int refRedox = -1,
                          int etat = kEtatSolution) {
    CDataEspece e;
    e.m_id = id;
    e.m_formules = std::move(formules);
    e.m_nbHMax = nbHMax;
    e.m_nature = nature;
    e.m_degre = degre;
    e.m_refRedox = refRedox;
    e.m_etat = etat;
    return e;
}

// Little-endian fields of expected archive bytes, written out by hand.
inline void Int(std::vector<std::uint8_t>& b, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
}
inline void Word(std::vector<std::uint8_t>& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Double(std::vector<std::uint8_t>& b, double v) {
    std::uint8_t octets[8];
    std::memcpy(octets, &v, 8);
    b.insert(b.end(), octets, octets + 8);
}
inline void Texte(std::vector<std::uint8_t>& b, const std::string& ascii) {
    b.push_back(static_cast<std::uint8_t>(ascii.size()));
    b.insert(b.end(), ascii.begin(), ascii.end());
}

inline std::string CheminBaseMolvaria() {
    return std::string(MOLVARIA_SHARE_DIR) + "/Bases/Base Molvaria";
}

inline std::vector<std::uint8_t> LireFichier(const std::filesystem::path& chemin) {
    return ReadFileBytes(chemin.string());
}

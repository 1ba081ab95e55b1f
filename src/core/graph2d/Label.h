#pragma once

#include "core/platform/Object.h"

#include <string>

// A text placed at a point of a graph, in the units of its axes.
class CLabel : public CObject {
    DECLARE_SERIAL(CLabel)
public:
    CLabel() = default;
    CLabel(double x, double y, std::string texte) : m_x(x), m_y(y), m_texte(std::move(texte)) {}
    CLabel(const CLabel&) = default;
    CLabel& operator=(const CLabel&) = default;

    void Serialize(CArchive& ar) override;

    double m_x = 0.0;
    double m_y = 0.0;
    std::string m_texte;
};

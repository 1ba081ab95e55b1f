#pragma once

#include <string>
#include <vector>

class CArchive;

// The class library's arrays of plain values: a count, then the raw little-endian elements.
void WriteDoubleArray(CArchive& ar, const std::vector<double>& values);
std::vector<double> ReadDoubleArray(CArchive& ar);
void WriteIntArray(CArchive& ar, const std::vector<int>& values);
std::vector<int> ReadIntArray(CArchive& ar);

#pragma once

#include <vector>

class CArchive;

// A growable array of doubles in the archive form of a vecteur: int32 length, then the doubles. Reading
// checks the length against the bytes left.
void WriteVecteur(CArchive& ar, const std::vector<double>& values);
std::vector<double> ReadVecteur(CArchive& ar);

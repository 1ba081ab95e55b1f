#pragma once

// Numbers of the main database's species tables enter the species database through text, as the first
// filling always did: written in automatic notation with 3 decimals, then read back. Columns kept in
// single precision are narrowed to float first, so 58.44 stored as 58.439998... comes back as 58.44 and
// 1234.4 as 1234.
double ValeurColonneSimple(double stored);
// The same for a double-precision column.
double ValeurColonneDouble(double stored);
// A standard potential of a single-precision column, with 4 decimals: the potentials that close a cycle of
// couples are shipped to 0.1 mV, which 3 decimals would round away.
double ValeurColonnePotentiel(double stored);

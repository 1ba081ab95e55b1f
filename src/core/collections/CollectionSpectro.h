#pragma once

#include <memory>
#include <string>
#include <vector>

class CSpectro;
class CDaoRecordset;

// Stored spectrophotometry studies (kind 40): the common columns, the kind of the data, the pKa, the grid and
// quantity of the first spectrum and [Origine], the name the spectra are named after; the absorbances go into
// the spectrum file named by [Spectre] in the spectra folder.

bool CheckSpectroCollection(const std::string& path, int& version);
int ListSpectro(const std::string& path, std::vector<std::string>& chemins, std::vector<std::string>& noms,
                std::vector<int>& ids);
int NewIDSpectro(const std::string& path);
// The spectra data take the file name of the new row, "Spectre_" + the collection file's name + "_" + ID, then
// "~" and the marks of the collection and of this write, so that two collections never share a file; a failed
// add gives the model its former ID and data name back.
int AddSpectro(const std::string& path, CSpectro& spectro);
// Rewrites the row, which then names a new spectrum file written before it; the file it named before is
// removed once the row is written, so that the row and its file change together or not at all.
bool ModifySpectro(const std::string& path, int id, const CSpectro& spectro);
bool DeleteSpectro(const std::string& path, int id);
std::unique_ptr<CSpectro> LoadSpectro(const std::string& path, int id);

// "Spectre_" + the letters, digits, "-" and "_" of the file's stem + "_" + ID, at most 100 characters.
std::string NomFichierSpectre(const std::string& path, int id);

// The row alone, naming the file of the data's name, which it writes; AddSpectro and ModifySpectro give each
// write a file of its own instead.
void WriteSpectroRow(const CSpectro& spectro, CDaoRecordset& record);
// A one-species row whose file holds several sections, and an indicator's row, get one spectrum per section,
// named by its header (an indicator's mixtures come back after its two forms).
bool ReadSpectroRow(CSpectro& spectro, const CDaoRecordset& record);

// Registers kind 40 with the collection dialog.
void RegisterCollectionSpectro();

#pragma once

#include <string>
#include <string_view>
#include <vector>

// The fields joined with the separator between them and none after the last, as the collection texts
// write them: {"a", "b"} and "#" give "a#b"; no field gives an empty text. (JoinStrings ends with the
// separator.)
std::string JoinFields(const std::vector<std::string>& fields, std::string_view separator);

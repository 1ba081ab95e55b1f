#include "core/text/JoinFields.h"

std::string JoinFields(const std::vector<std::string>& fields, std::string_view separator) {
    std::string texte;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) texte += separator;
        texte += fields[i];
    }
    return texte;
}

#pragma once
// The result document: its name, the moment of the export, and how it is
// told from an ITACA export.
#include <ctime>
#include <filesystem>
#include <string>

#include "itaca/centro.h"

namespace velmora {

// The source's folder, then "ResultadoTabulix", then the source's file name:
// /datos/ies.xml gives /datos/ResultadoTabulixies.xml.
std::filesystem::path ResultPath(const std::filesystem::path& fuente);

// Whether a document is a result of Velmora rather than an export of ITACA:
// named as results are, or without teachers and templates and with one
// collection of group sessions and one of duty sessions, as results are.
bool IsVelmoraResult(const Centro& centro);

// fecha_exportacion: the local date and time as dd/mm/yyyy HH:MM:SS, the
// short date and long time of Spanish regional settings.
std::string ExportDate(std::time_t momento);

}  // namespace velmora

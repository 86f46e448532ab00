/*
 * Names the result file, tells a Velmora result from an ITACA export, and formats the moment of
 * the export.
 */
#include "itaca/result_document.h"

#include <cstdio>

#include "formats/files/file_bytes.h"
#include "formats/files/platform.h"

namespace velmora {

std::filesystem::path ResultPath(const std::filesystem::path& fuente) {
  std::filesystem::path nombre = "ResultadoTabulix";
  // On a path, += appends with no separator, so the prefix joins the file name directly.
  nombre += fuente.filename();  // as a path: any characters the name has
  return fuente.parent_path() / nombre;
}

bool IsVelmoraResult(const Centro& centro) {
  return PathText(centro.file.filename()).starts_with("ResultadoTabulix") ||
         (centro.docentes.empty() && centro.plantillas_horario.empty() &&
          centro.horariosGrupoContainers == 1 && centro.horariosOcupacionesContainers == 1);
}

std::string ExportDate(std::time_t momento) {
  const std::tm local = platform::LocalTime(momento);
  // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900 below.
  char text[80];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mday, local.tm_mon + 1,
                local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
  return text;
}

}  // namespace velmora

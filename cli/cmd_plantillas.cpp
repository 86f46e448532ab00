// velmora-cli plantillas: the timetable templates of a document, as the
// template chooser would show each of them.
#include <cstdio>

#include "cli/command.h"
#include "cli/commands.h"
#include "formats/text/text.h"
#include "itaca/centro_reader.h"
#include "run/run_request.h"
#include "run/templates.h"

namespace velmora::cli {
namespace {

// The document's texts are CP1252, and the terminal is given UTF-8.
std::string Utf8(const std::string& cp1252) {
  return Cp1252ToUtf8(cp1252);
}

}  // namespace

// Takes only the document's path and no options besides --help.
PlantillasCommand::PlantillasCommand()
    : Command({"plantillas",
               N_("DOC.xml"),
               N_("Lista las plantillas horarias del documento"),
               N_("Lista las plantillas horarias del documento de ITACA: código, descripción en\n"
                  "valenciano y en castellano, turno y horas del lunes.\n"),
               {}}) {}

int PlantillasCommand::Run(const ParsedOptions& o) const {
  const Centro centro = ReadCentro(o.OnlyPath(N_("Indique un documento de ITACA.")));
  const PlantillasModel modelo(centro);
  // With no template codes the listing stops here, still with status 0.
  if (modelo.Codes().empty()) {
    std::puts("El documento no tiene plantillas horarias.");
    return 0;
  }
  // The loop indexes modelo.Codes() with the same i as the document's templates, so it relies on
  // one code per template, in the same order.
  const std::vector<PlantillaHorario>& plantillas = centro.plantillas_horario;
  for (std::size_t i = 0; i < plantillas.size(); ++i) {
    // Reads one attribute of the i-th template through Need, which is also given the index. Blanks
    // and control characters are trimmed before the conversion to UTF-8.
    auto texto = [&](ItacaValue PlantillaHorario::*atributo) {
      return Utf8(TrimBlanksAndControls(centro.Need(plantillas[i], i, atributo).Raw()));
    };
    const std::string& codigo = modelo.Codes()[i];
    std::printf("Plantilla %s\n", Utf8(codigo).c_str());
    std::printf("  Descripción (valenciano): %s\n",
                texto(&PlantillaHorario::descripcion_val).c_str());
    std::printf("  Descripción (castellano): %s\n",
                texto(&PlantillaHorario::descripcion_cas).c_str());
    std::printf("  Turno: %s\n", texto(&PlantillaHorario::turno).c_str());
    // The chooser's view of this template, with Valencian names, supplies the Monday hours.
    const PlantillasModel::View vista = modelo.Refresh(codigo, kValencia);
    // A view without a list of hours is reported as a document with fewer than two sessions. An
    // empty list means no hours.
    if (!vista.horas) {
      std::puts("  Horas del lunes: ninguna (el documento tiene menos de dos sesiones)");
    } else if (vista.horas->empty()) {
      std::puts("  Horas del lunes: ninguna");
    } else {
      std::puts("  Horas del lunes:");
      for (const auto& h : *vista.horas) std::printf("    %s\n", Utf8(HourSlotText(h)).c_str());
    }
  }
  return 0;
}

}  // namespace velmora::cli

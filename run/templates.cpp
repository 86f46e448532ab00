// The template chooser without its window. Every text here is trimmed of
// blanks and control characters, as the chooser has always trimmed.
#include "run/templates.h"

#include <algorithm>

#include "formats/text/text.h"
#include "run/run_request.h"

namespace velmora {
namespace {

// The attribute, which must be there, trimmed of blanks and control characters.
template <typename E>
std::string TrimmedValue(const Centro& centro, const std::vector<E>& lista, std::size_t i,
                         ItacaValue E::*atributo) {
  return TrimBlanksAndControls(centro.Need(lista[i], i, atributo).Raw());
}

}  // namespace

PlantillasModel::PlantillasModel(const Centro& centro) : centro_(centro) {
  const auto& plantillas = centro_.plantillas_horario;
  codigos_.reserve(plantillas.size());
  for (std::size_t i = 0; i < plantillas.size(); ++i) {
    codigos_.push_back(TrimmedValue(centro_, plantillas, i, &PlantillaHorario::codigo));
  }
}

PlantillasModel::View PlantillasModel::Refresh(std::string_view textoPlantilla,
                                               std::string_view idioma) const {
  View vista;
  // A code is the code whatever blanks are typed around it ("MAT " is MAT):
  // otherwise the hours list of a code handed over trimmed would be empty.
  const std::string codigo = TrimBlanksAndControls(textoPlantilla);
  const auto& plantillas = centro_.plantillas_horario;
  const auto descripcion =
      idioma == kValencia ? &PlantillaHorario::descripcion_val : &PlantillaHorario::descripcion_cas;
  for (std::size_t i = 0; i < plantillas.size() && i < codigos_.size(); ++i) {
    if (codigos_[i] != codigo) continue;
    vista.nombre = TrimmedValue(centro_, plantillas, i, descripcion);
    vista.turno = TrimmedValue(centro_, plantillas, i, &PlantillaHorario::turno);  // the last wins
  }

  const auto& sesiones = centro_.sesiones_horario;
  if (Counts(sesiones)) {
    std::vector<HourSlot> horas;
    for (std::size_t i = 0; i < sesiones.size(); ++i) {
      if (TrimmedValue(centro_, sesiones, i, &SesionHorario::plantilla) != codigo) continue;
      if (TrimmedValue(centro_, sesiones, i, &SesionHorario::dia_semana) != "L") continue;
      horas.push_back(SessionHours(centro_, i));
    }
    // The list box sorts its entries by text.
    std::stable_sort(horas.begin(), horas.end(), [](const HourSlot& a, const HourSlot& b) {
      return HourSlotText(a) < HourSlotText(b);
    });
    vista.horas = std::move(horas);
  }
  return vista;
}

HourSlot SessionHours(const Centro& centro, std::size_t i) {
  const SesionHorario& s = centro.sesiones_horario[i];
  return MakeHourSlot(centro.Need(s, i, &SesionHorario::sesion_orden).Raw(),
                      centro.Need(s, i, &SesionHorario::hora_desde).Raw(),
                      centro.Need(s, i, &SesionHorario::hora_hasta).Raw());
}

TemplateChoice RunTemplateChooser(const Centro& centro, const std::optional<std::string>& codigo,
                                  const std::string& idioma, int tag) {
  const PlantillasModel modelo(centro);
  std::vector<HourSlot> horas;
  auto refrescar = [&](const std::string& texto) {
    PlantillasModel::View vista = modelo.Refresh(texto, idioma);
    if (vista.horas) horas = std::move(*vista.horas);
    return vista;
  };

  // Opening: on the first template from ITACA to Tabulix, on nothing the other way.
  std::string texto;
  if (tag != kTagTabulixToItaca && !modelo.Codes().empty()) texto = modelo.Codes().front();
  PlantillasModel::View vista = refrescar(texto);
  if (codigo) {
    texto = *codigo;
    vista = refrescar(texto);
  }

  // Continuar.
  TemplateChoice eleccion;
  eleccion.codigo = TrimBlanksAndControls(texto);
  eleccion.turno = vista.turno;
  eleccion.idioma = idioma;
  eleccion.horas = std::move(horas);
  return eleccion;
}

}  // namespace velmora

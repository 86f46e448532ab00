/*
 * Checks, before any table is written, that the document holds every attribute the conversion
 * steps will read. It walks each step's declared reads in the order the run calls the steps, and
 * collects each missing attribute once, in the order it was first met, then throws a single error.
 * Collection reads pass the trimmed values of lookup attributes, grouped by lookup index, to the
 * lookups declared after them in the same tuple. Each lookup requires the key of every element of
 * its collection, and the value only of the first element matching a key it received.
 */
#include "to_tabulix/document_check.h"

#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "formats/error.h"
#include "to_tabulix/anadir_ocupaciones_reads.h"
#include "to_tabulix/cargar_horarios_grupo_reads.h"
#include "to_tabulix/cargar_horarios_ocupaciones_reads.h"
#include "to_tabulix/crear_asignaciones_reads.h"
#include "to_tabulix/crear_aulas_reads.h"
#include "to_tabulix/crear_cursos_grupos_reads.h"
#include "to_tabulix/crear_nombres_asignaturas_reads.h"
#include "to_tabulix/crear_profesores_reads.h"

namespace velmora {
namespace {

// With 25 missing attributes, the error lists the first 20 and adds "y 5 más.".
constexpr std::size_t kListedMissing = 20;

class MissingAttributes {
 public:
  // True when the element at `i` of its collection has the attribute; notes
  // it as missing otherwise.
  template <typename E>
  bool Requires(const E& e, std::size_t i, ItacaValue E::*atributo) {
    if ((e.*atributo).Has()) return true;
    std::string linea =
        "falta el atributo «" + std::string(AttributeName(atributo)) + "» en " + Where<E>(i);
    // The set drops repeated lines, and the vector keeps the order in which they were first met.
    if (vistas_.insert(linea).second) lineas_.push_back(std::move(linea));
    return false;
  }

  void ThrowIfAny(const Centro& centro) const {
    if (lineas_.empty()) return;
    std::string m = "El documento «" + centro.file.filename().string() +
                    "» está incompleto: faltan atributos que la conversión necesita. No se ha "
                    "modificado ninguna tabla.";
    std::vector<std::string> lista;
    for (std::size_t i = 0; i < lineas_.size() && i < kListedMissing; ++i) {
      lista.push_back(lineas_[i]);
    }
    if (lineas_.size() > kListedMissing) {
      lista.push_back("y " + std::to_string(lineas_.size() - kListedMissing) + " más.");
    }
    throw Error(m, lista);
  }

 private:
  std::vector<std::string> lineas_;
  std::set<std::string> vistas_;
};

// The keys that a step's attributes hand to its lookups, by lookup.
using Claves = std::vector<std::vector<std::string_view>>;

template <typename E, std::size_t N>
void Comprobar(const CollectionRead<E, N>& lectura, const Centro& centro,
               const ReadChoices& choices, Claves& claves, std::size_t&,
               MissingAttributes& faltas) {
  const std::vector<E>& lista = centro.*lectura.collection;
  if (!lectura.Reads(lista, choices)) return;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    for (const AttributeRead<E>& a : lectura.attributes) {
      // An attribute whose condition says the step skips it for this element is not required.
      if (a.when && !a.when(lista[i], choices)) continue;
      // A missing attribute gives its lookup no key, so nothing further is demanded on its
      // account.
      if (!faltas.Requires(lista[i], i, a.attribute) || a.lookup < 0) continue;
      const auto k = static_cast<std::size_t>(a.lookup);
      // Indexes may arrive out of order, for example lookup 1 before any key for lookup 0, so the
      // vector grows to fit.
      if (claves.size() <= k) claves.resize(k + 1);
      claves[k].push_back((lista[i].*a.attribute).Trimmed());
    }
  }
}

// A lookup: the step's attributes before it gave its keys.
template <typename E>
void Comprobar(const LookupRead<E>& lectura, const Centro& centro, const ReadChoices&,
               Claves& claves, std::size_t& busqueda, MissingAttributes& faltas) {
  // The counter advances even when the lookup returns early, so the k-th lookup in the tuple
  // always takes keys[k]; this is why the lookup enums follow declaration order.
  const std::size_t k = busqueda++;
  const std::vector<E>& lista = centro.*lectura.collection;
  if (!Counts(lista) || k >= claves.size() || claves[k].empty()) return;
  std::unordered_map<std::string_view, std::size_t> primera;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    if (faltas.Requires(lista[i], i, lectura.key)) {
      // try_emplace keeps the first element with a given key, as FirstMatch does, so only that
      // element's value is required.
      primera.try_emplace((lista[i].*lectura.key).Trimmed(), i);
    }
  }
  for (const auto& b : claves[k]) {
    const auto it = primera.find(b);
    // A key that matches nothing requires nothing, because the step then writes an empty value.
    if (it != primera.end()) faltas.Requires(lista[it->second], it->second, lectura.value);
  }
}

// Everything a step reads, in the order of its declaration.
template <typename... Lecturas>
void ComprobarPaso(const std::tuple<Lecturas...>& lecturas, const Centro& centro,
                   const ReadChoices& choices, MissingAttributes& faltas) {
  // Keys and the lookup counter start afresh for each step, so one step's keys never reach another
  // step's lookups.
  Claves claves;
  std::size_t busqueda = 0;
  std::apply(
      [&](const auto&... lectura) {
        (Comprobar(lectura, centro, choices, claves, busqueda, faltas), ...);
      },
      lecturas);
}

}  // namespace

void CheckDocument(const Centro& centro, const ReadChoices& choices) {
  MissingAttributes faltas;
  // The steps in the order the run calls them (QuitarSinClases reads no
  // document).
  ComprobarPaso(kLecturasCrearProfesores, centro, choices, faltas);
  ComprobarPaso(kLecturasCrearCursosGrupos, centro, choices, faltas);
  ComprobarPaso(kLecturasCrearNombresAsignaturas, centro, choices, faltas);
  ComprobarPaso(kLecturasAnadirOcupaciones, centro, choices, faltas);
  ComprobarPaso(kLecturasCrearAulas, centro, choices, faltas);
  ComprobarPaso(kLecturasCrearAsignaciones, centro, choices, faltas);
  ComprobarPaso(kLecturasCargarHorariosGrupo, centro, choices, faltas);
  ComprobarPaso(kLecturasCargarHorariosOcupaciones, centro, choices, faltas);
  // Throwing only after every step has been checked means a single error names all the missing
  // attributes at once.
  faltas.ThrowIfAny(centro);
}

}  // namespace velmora

#include "to_tabulix/document_check.h"

#include <set>
#include <unordered_map>

#include "formats/error.h"
#include "formats/text/text.h"
#include "to_tabulix/names.h"

namespace velmora {
namespace {

constexpr std::size_t kFaltasListadas = 20;

class Faltas {
 public:
  // True when the element at `i` of its collection has the attribute; notes
  // it as missing otherwise.
  template <typename E>
  bool Exige(const E& e, std::size_t i, ItacaValue E::*atributo) {
    if ((e.*atributo).Has()) return true;
    std::string linea =
        "falta el atributo «" + std::string(AttributeName(atributo)) + "» en " + Where<E>(i);
    if (vistas_.insert(linea).second) lineas_.push_back(std::move(linea));
    return false;
  }
  // The trimmed value, as the steps read it; empty when it is missing.
  template <typename E>
  std::string_view Lee(const E& e, std::size_t i, ItacaValue E::*atributo) {
    return Exige(e, i, atributo) ? (e.*atributo).Trimmed() : std::string_view();
  }

  void Lanzar(const Centro& centro) const {
    if (lineas_.empty()) return;
    std::string m = "El documento «" + centro.file.filename().string() +
                    "» está incompleto: faltan atributos que la conversión necesita. No se ha "
                    "modificado ninguna tabla.";
    for (std::size_t i = 0; i < lineas_.size() && i < kFaltasListadas; ++i) {
      m += "\n  " + lineas_[i];
    }
    if (lineas_.size() > kFaltasListadas) {
      m += "\n  y " + std::to_string(lineas_.size() - kFaltasListadas) + " más.";
    }
    throw Error(m);
  }

 private:
  std::vector<std::string> lineas_;
  std::set<std::string> vistas_;
};

// The lookups by which the courses and groups step finds a programme's level
// and a group's course: every element gives its key, and the first element
// of each key that is looked up gives its value.
template <typename E>
void ComprobarBusqueda(const std::vector<E>& lista, ItacaValue E::*clave, ItacaValue E::*valor,
                       const std::vector<std::string_view>& buscadas, Faltas& faltas) {
  if (!Counts(lista) || buscadas.empty()) return;
  std::unordered_map<std::string_view, std::size_t> primera;
  for (std::size_t i = 0; i < lista.size(); ++i) {
    if (faltas.Exige(lista[i], i, clave)) primera.try_emplace((lista[i].*clave).Trimmed(), i);
  }
  for (const auto& b : buscadas) {
    const auto it = primera.find(b);
    if (it != primera.end()) faltas.Exige(lista[it->second], it->second, valor);
  }
}

// CrearProfesores.
void ComprobarDocentes(const Centro& centro, Faltas& f) {
  const auto& docentes = centro.docentes;
  if (!Counts(docentes)) return;
  for (std::size_t i = 0; i < docentes.size(); ++i) {
    const Docente& d = docentes[i];
    for (auto a : {&Docente::apellido1, &Docente::apellido2, &Docente::nombre}) f.Exige(d, i, a);
    if (f.Lee(d, i, &Docente::tipo_docente) == "D") f.Exige(d, i, &Docente::fecha_ingreso);
    f.Exige(d, i, &Docente::documento);
    f.Exige(d, i, &Docente::ensenanza);
  }
}

// CrearCursosGrupos.
void ComprobarCursosGrupos(const Centro& centro, Faltas& f) {
  std::vector<std::string_view> programas;  // keys of the programme lookups
  std::vector<std::string_view> grupos;     // keys of the course links

  const auto& cursos = centro.cursos;
  if (Counts(cursos)) {
    for (std::size_t i = 0; i < cursos.size(); ++i) {
      const Curso& c = cursos[i];
      if (f.Lee(c, i, &Curso::padre).empty()) {
        const std::string_view abreviatura = f.Lee(c, i, &Curso::abreviatura);
        if (abreviatura.empty() || abreviatura[0] < '0' || abreviatura[0] > '9') continue;
      } else {
        f.Exige(c, i, &Curso::abreviatura);
      }
      f.Exige(c, i, &Curso::codigo);
      if (f.Exige(c, i, &Curso::ensenanza)) programas.push_back(c.ensenanza.Trimmed());
    }
  }

  const auto& lista = centro.grupos;
  if (Counts(lista)) {
    for (std::size_t i = 0; i < lista.size(); ++i) {
      const Grupo& g = lista[i];
      if (f.Exige(g, i, &Grupo::codigo)) grupos.push_back(g.codigo.Trimmed());
      f.Exige(g, i, &Grupo::nombre);
      f.Exige(g, i, &Grupo::turno);
      if (f.Exige(g, i, &Grupo::ensenanza)) programas.push_back(g.ensenanza.Trimmed());
      if (f.Exige(g, i, &Grupo::tutor_ppal) && g.tutor_ppal.Trimmed().empty())
        f.Exige(g, i, &Grupo::tutor_sec);
    }
  }

  ComprobarBusqueda(centro.ensenanzas, &Ensenanza::ensenanza, &Ensenanza::abreviatura, programas,
                    f);
  ComprobarBusqueda(centro.cursos_grupo, &CursoGrupo::grupo, &CursoGrupo::curso, grupos, f);
}

// CrearNombresAsignaturas and AnadirOcupaciones; CrearAsignaciones reads the
// same attributes of the subjects (its lookup by name reads the name in the
// same language as the names table was written in).
void ComprobarNombres(const Centro& centro, const RunContext& state, Faltas& f) {
  const auto& contenidos = centro.contenidos;
  if (Counts(contenidos)) {
    const auto nombre = AtributoNombre<Contenido>(state.idioma);
    for (std::size_t i = 0; i < contenidos.size(); ++i) {
      for (auto a : {&Contenido::codigo, &Contenido::curso, nombre}) f.Exige(contenidos[i], i, a);
    }
  }
  const auto& ocupaciones = centro.ocupaciones;
  if (Counts(ocupaciones)) {
    const auto nombre = AtributoNombre<Ocupacion>(state.idioma);
    for (std::size_t i = 0; i < ocupaciones.size(); ++i) {
      for (auto a : {&Ocupacion::codigo, nombre}) f.Exige(ocupaciones[i], i, a);
    }
  }
}

// CrearAulas.
void ComprobarAulas(const Centro& centro, Faltas& f) {
  const auto& aulas = centro.aulas;
  if (!Counts(aulas)) return;
  for (std::size_t i = 0; i < aulas.size(); ++i) {
    for (auto a : {&Aula::nombre, &Aula::codigo}) f.Exige(aulas[i], i, a);
  }
}

// CargarHorariosGrupo: every session gives its template; those of the chosen
// template give the rest. With every template's sessions taken (Yes to its
// question) the step reads none; when the question was not asked yet, the
// sessions are checked as if only the chosen template's were taken.
void ComprobarHorariosGrupo(const Centro& centro, const RunContext& state, Faltas& f) {
  const auto& sesiones = centro.horarios_grupo;
  if (!Counts(sesiones) || state.todasLasPlantillas.value_or(false)) return;
  for (std::size_t i = 0; i < sesiones.size(); ++i) {
    const HorarioGrupo& s = sesiones[i];
    if (!f.Exige(s, i, &HorarioGrupo::plantilla) || s.plantilla.Trimmed() != state.plantilla)
      continue;
    for (auto a : {&HorarioGrupo::grupo, &HorarioGrupo::curso, &HorarioGrupo::contenido,
                   &HorarioGrupo::docente, &HorarioGrupo::aula})
      f.Exige(s, i, a);
  }
}

// CargarHorariosOcupaciones: every duty session, also a single one, gives
// all three before its template is looked at.
void ComprobarHorariosOcupaciones(const Centro& centro, Faltas& f) {
  const auto& sesiones = centro.horarios_ocupaciones;
  for (std::size_t i = 0; i < sesiones.size(); ++i) {
    for (auto a :
         {&HorarioOcupacion::ocupacion, &HorarioOcupacion::docente, &HorarioOcupacion::plantilla})
      f.Exige(sesiones[i], i, a);
  }
}

}  // namespace

void ComprobarDocumento(const Centro& centro, const RunContext& state) {
  Faltas faltas;
  ComprobarDocentes(centro, faltas);
  ComprobarCursosGrupos(centro, faltas);
  ComprobarNombres(centro, state, faltas);
  ComprobarAulas(centro, faltas);
  ComprobarHorariosGrupo(centro, state, faltas);
  ComprobarHorariosOcupaciones(centro, faltas);
  faltas.Lanzar(centro);
}

}  // namespace velmora

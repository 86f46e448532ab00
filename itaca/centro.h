#pragma once
// The ITACA document as plain types: the school (`centro`) with the
// collections the runs read, each element with the attributes the runs read,
// under the names the document gives them. The document is read once (see
// itaca/centro_reader.h); nothing else keeps its text.
//
// Values are CP1252 text (a character that CP1252 lacks becomes "?"; a code
// with one is kept as its stand-in, see itaca/stand_in_codes.h); an
// attribute the element lacks is absent, which is told apart from an empty value. Elements are kept
// in document order, each collection gathering the elements of its path from every container
// (/centro/docentes/docente from every `docentes`), so that an element's
// index in its vector is its position in the path: Where() names it as
// /centro/docentes/docente[12].
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/xml/xml_prolog.h"
#include "itaca/stand_in_codes.h"

namespace velmora {

// One attribute's value: absent, or CP1252 text held by the Centro.
class ItacaValue {
 public:
  ItacaValue() = default;
  ItacaValue(const char* data, std::size_t size)
      : data_(data), size_(static_cast<std::uint32_t>(size)) {}

  bool Has() const { return data_ != nullptr; }
  // The value as written (Attr), empty when absent.
  std::string_view Raw() const { return {data_ ? data_ : "", size_}; }
  // The value without its leading and trailing blanks (AllTrim), as the
  // conversion steps read it; empty when absent.
  std::string_view Trimmed() const;

 private:
  const char* data_ = nullptr;
  std::uint32_t size_ = 0;
};

// An attribute of an element type: its name in the document and its member.
template <typename E>
struct ItacaAttribute {
  std::string_view name;
  ItacaValue E::*member;
};

// Each element type gives its path and its attributes (name and member),
// declared once here: the reader fills them from these lists, and messages
// take the names from them.

// What every element keeps besides its attributes: its index in its
// collection (0-based), by which messages name it.
struct ItacaElement {
  std::uint32_t position = 0;
};

struct Docente : ItacaElement {
  ItacaValue documento, apellido1, apellido2, nombre, tipo_docente, fecha_ingreso, ensenanza;
  static constexpr std::string_view kPath = "/centro/docentes/docente";
  static constexpr auto Attributes() {
    using A = ItacaAttribute<Docente>;
    return std::array{
        A{"documento", &Docente::documento},       A{"apellido1", &Docente::apellido1},
        A{"apellido2", &Docente::apellido2},       A{"nombre", &Docente::nombre},
        A{"tipo_docente", &Docente::tipo_docente}, A{"fecha_ingreso", &Docente::fecha_ingreso},
        A{"ensenanza", &Docente::ensenanza}};
  }
};

struct Curso : ItacaElement {
  ItacaValue codigo, abreviatura, padre, ensenanza;
  static constexpr std::string_view kPath = "/centro/cursos/curso";
  static constexpr auto Attributes() {
    using A = ItacaAttribute<Curso>;
    return std::array{A{"codigo", &Curso::codigo}, A{"abreviatura", &Curso::abreviatura},
                      A{"padre", &Curso::padre}, A{"ensenanza", &Curso::ensenanza}};
  }
};

struct Ensenanza : ItacaElement {
  ItacaValue ensenanza, abreviatura;
  static constexpr std::string_view kPath = "/centro/ensenanzas/ensenanza";
  static constexpr auto Attributes() {
    using A = ItacaAttribute<Ensenanza>;
    return std::array{A{"ensenanza", &Ensenanza::ensenanza},
                      A{"abreviatura", &Ensenanza::abreviatura}};
  }
};

struct CursoGrupo : ItacaElement {
  ItacaValue grupo, curso;
  static constexpr std::string_view kPath = "/centro/cursos_grupo/curso_grupo";
  static constexpr auto Attributes() {
    using A = ItacaAttribute<CursoGrupo>;
    return std::array{A{"grupo", &CursoGrupo::grupo}, A{"curso", &CursoGrupo::curso}};
  }
};

struct Grupo : ItacaElement {
  ItacaValue codigo, nombre, turno, ensenanza, tutor_ppal, tutor_sec;
  static constexpr std::string_view kPath = "/centro/grupos/grupo";
  static constexpr auto Attributes() {
    using A = ItacaAttribute<Grupo>;
    return std::array{A{"codigo", &Grupo::codigo},         A{"nombre", &Grupo::nombre},
                      A{"turno", &Grupo::turno},           A{"ensenanza", &Grupo::ensenanza},
                      A{"tutor_ppal", &Grupo::tutor_ppal}, A{"tutor_sec", &Grupo::tutor_sec}};
  }
};

struct Contenido : ItacaElement {
  ItacaValue codigo, curso, nombre_cas, nombre_val;
  static constexpr std::string_view kPath = "/centro/contenidos/contenido";
  static constexpr auto Attributes() {
    using A = ItacaAttribute<Contenido>;
    return std::array{A{"codigo", &Contenido::codigo}, A{"curso", &Contenido::curso},
                      A{"nombre_cas", &Contenido::nombre_cas},
                      A{"nombre_val", &Contenido::nombre_val}};
  }
};

struct Ocupacion : ItacaElement {
  ItacaValue codigo, nombre_cas, nombre_val;
  static constexpr std::string_view kPath = "/centro/ocupaciones/ocupacion";
  static constexpr auto Attributes() {
    using A = ItacaAttribute<Ocupacion>;
    return std::array{A{"codigo", &Ocupacion::codigo}, A{"nombre_cas", &Ocupacion::nombre_cas},
                      A{"nombre_val", &Ocupacion::nombre_val}};
  }
};

struct Aula : ItacaElement {
  ItacaValue codigo, nombre;
  static constexpr std::string_view kPath = "/centro/aulas/aula";
  static constexpr auto Attributes() {
    using A = ItacaAttribute<Aula>;
    return std::array{A{"codigo", &Aula::codigo}, A{"nombre", &Aula::nombre}};
  }
};

struct PlantillaHorario : ItacaElement {
  ItacaValue codigo, descripcion_cas, descripcion_val, turno;
  static constexpr std::string_view kPath = "/centro/plantillas_horario/plantilla_horario";
  static constexpr auto Attributes() {
    using A = ItacaAttribute<PlantillaHorario>;
    return std::array{A{"codigo", &PlantillaHorario::codigo},
                      A{"descripcion_cas", &PlantillaHorario::descripcion_cas},
                      A{"descripcion_val", &PlantillaHorario::descripcion_val},
                      A{"turno", &PlantillaHorario::turno}};
  }
};

struct SesionHorario : ItacaElement {
  ItacaValue plantilla, dia_semana, sesion_orden, hora_desde, hora_hasta;
  static constexpr std::string_view kPath = "/centro/sesiones_horario/sesion_horario";
  static constexpr auto Attributes() {
    using A = ItacaAttribute<SesionHorario>;
    return std::array{
        A{"plantilla", &SesionHorario::plantilla}, A{"dia_semana", &SesionHorario::dia_semana},
        A{"sesion_orden", &SesionHorario::sesion_orden},
        A{"hora_desde", &SesionHorario::hora_desde}, A{"hora_hasta", &SesionHorario::hora_hasta}};
  }
};

// The day and session of a timetable session are not converted; the report
// names the session by them.
struct HorarioGrupo : ItacaElement {
  ItacaValue plantilla, grupo, curso, contenido, docente, aula, dia_semana, sesion_orden;
  static constexpr std::string_view kPath = "/centro/horarios_grupo/horario_grupo";
  static constexpr auto Attributes() {
    using A = ItacaAttribute<HorarioGrupo>;
    return std::array{
        A{"plantilla", &HorarioGrupo::plantilla},   A{"grupo", &HorarioGrupo::grupo},
        A{"curso", &HorarioGrupo::curso},           A{"contenido", &HorarioGrupo::contenido},
        A{"docente", &HorarioGrupo::docente},       A{"aula", &HorarioGrupo::aula},
        A{"dia_semana", &HorarioGrupo::dia_semana}, A{"sesion_orden", &HorarioGrupo::sesion_orden}};
  }
};

struct HorarioOcupacion : ItacaElement {
  ItacaValue ocupacion, docente, plantilla, dia_semana, sesion_orden;
  static constexpr std::string_view kPath = "/centro/horarios_ocupaciones/horario_ocupacion";
  static constexpr auto Attributes() {
    using A = ItacaAttribute<HorarioOcupacion>;
    return std::array{A{"ocupacion", &HorarioOcupacion::ocupacion},
                      A{"docente", &HorarioOcupacion::docente},
                      A{"plantilla", &HorarioOcupacion::plantilla},
                      A{"dia_semana", &HorarioOcupacion::dia_semana},
                      A{"sesion_orden", &HorarioOcupacion::sesion_orden}};
  }
};

// The root element's attributes.
struct CentroRaiz : ItacaElement {
  ItacaValue codigo, denominacion, curso, version;
  static constexpr std::string_view kPath = "/centro";
  static constexpr auto Attributes() {
    using A = ItacaAttribute<CentroRaiz>;
    return std::array{A{"codigo", &CentroRaiz::codigo},
                      A{"denominacion", &CentroRaiz::denominacion}, A{"curso", &CentroRaiz::curso},
                      A{"version", &CentroRaiz::version}};
  }
};

// The document's name of an attribute member (&Docente::documento gives
// "documento").
template <typename E>
constexpr std::string_view AttributeName(ItacaValue E::*member) {
  for (const auto& a : E::Attributes())
    if (a.member == member) return a.name;
  return {};
}

// "/centro/docentes/docente[12]" for the element at `index` (0-based).
template <typename E>
std::string Where(std::size_t index) {
  return std::string(E::kPath) + "[" + std::to_string(index + 1) + "]";
}

// "[horario_grupo 4]": how the report's lines end, so that the element can be
// found in the document.
template <typename E>
std::string Reference(std::size_t index) {
  const std::string_view path = E::kPath;
  return "[" + std::string(path.substr(path.rfind('/') + 1)) + " " + std::to_string(index + 1) +
         "]";
}

// A collection counts from two elements on: a single element is not
// converted. (Where a step reports the single element it leaves, it says so
// itself.)
template <typename E>
bool Counts(const std::vector<E>& elements) {
  return elements.size() >= 2;
}
// The elements of a collection that counts; none otherwise.
template <typename E>
std::span<const E> Converted(const std::vector<E>& elements) {
  if (!Counts(elements)) return {};
  return elements;
}

class Centro {
 public:
  Centro();
  Centro(Centro&&) noexcept;
  Centro& operator=(Centro&&) noexcept;
  ~Centro();

  // The document's file, and its name as messages write it.
  std::filesystem::path file;
  std::string fileText;
  // The fingerprint of the file's bytes, taken as they were read (XXH3).
  std::uint64_t fingerprint = 0;

  CentroRaiz centro;
  std::vector<Docente> docentes;
  std::vector<Curso> cursos;
  std::vector<Ensenanza> ensenanzas;
  std::vector<CursoGrupo> cursos_grupo;
  std::vector<Grupo> grupos;
  std::vector<Contenido> contenidos;
  std::vector<Ocupacion> ocupaciones;
  std::vector<Aula> aulas;
  std::vector<PlantillaHorario> plantillas_horario;
  std::vector<SesionHorario> sesiones_horario;
  std::vector<HorarioGrupo> horarios_grupo;
  std::vector<HorarioOcupacion> horarios_ocupaciones;
  // How many /centro/horarios_grupo and /centro/horarios_ocupaciones
  // containers the document has (Velmora's own result has one of each).
  std::size_t horariosGrupoContainers = 0;
  std::size_t horariosOcupacionesContainers = 0;

  // The codes that CP1252 cannot hold, by the stand-ins their values have.
  StandIns originales;

  // What the result document keeps of the source: its top-level nodes other
  // than the root, its encoding and its UTF-8 byte-order mark.
  XmlProlog prolog;

  // The attribute of the element at `index` of its collection, which must be
  // there: a missing one is an Error naming the attribute, the element and
  // the file (Falta el atributo «documento» en /centro/docentes/docente[12]
  // (archivo «ies.xml»)).
  template <typename E>
  const ItacaValue& Need(const E& element, std::size_t index, ItacaValue E::*member) const {
    const ItacaValue& value = element.*member;
    if (!value.Has()) Missing(AttributeName(member), Where<E>(index));
    return value;
  }

  template <typename E>
  const ItacaValue& Need(const E& element, ItacaValue E::*member) const {
    return Need(element, element.position, member);
  }
  // The value of an attribute that must be there, trimmed of blanks, as the
  // conversion steps read it.
  template <typename E>
  std::string_view Trimmed(const E& element, ItacaValue E::*member) const {
    return Need(element, member).Trimmed();
  }

  // Keeps a value's CP1252 text for the life of the Centro.
  ItacaValue Keep(std::string_view cp1252);

 private:
  [[noreturn]] void Missing(std::string_view attribute, const std::string& where) const;

  struct Storage;
  std::unique_ptr<Storage> storage_;
};

}  // namespace velmora

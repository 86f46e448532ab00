#pragma once
// What CrearCursosGrupos reads of the document: the courses and the groups,
// each when there are two or more, and the two lookups through which it
// finds a programme's level and a group's course.
#include <string_view>
#include <tuple>

#include "to_tabulix/document_reads.h"

namespace velmora {

// Whether the step takes a course: a numbered one, or one that hangs from
// another course. It reads the code and programme of those only.
inline bool CursoConvertido(std::string_view padre, std::string_view abreviatura) {
  return !padre.empty() || (!abreviatura.empty() && abreviatura[0] >= '0' && abreviatura[0] <= '9');
}

inline bool CursoConvertidoDe(const Curso& c, const ReadChoices&) {
  return CursoConvertido(c.padre.Trimmed(), c.abreviatura.Trimmed());
}

// Whether the step reads a group's second tutor: when the first is empty.
inline bool LeeTutorSecundario(std::string_view tutorPpal) {
  return tutorPpal.empty();
}

// The level of a programme (ensenanza), and the course of a group.
inline constexpr LookupRead<Ensenanza> kNivelDelPrograma{&Centro::ensenanzas, &Ensenanza::ensenanza,
                                                         &Ensenanza::abreviatura};
inline constexpr LookupRead<CursoGrupo> kCursoDelGrupo{&Centro::cursos_grupo, &CursoGrupo::grupo,
                                                       &CursoGrupo::curso};
// Their indexes, in the order kLecturasCrearCursosGrupos lists them.
enum : int { kBuscaNivel = 0, kBuscaCurso = 1 };

// Every group gives all of its attributes, also one without a code, which
// the step leaves out after reading its name. A missing first tutor stops
// the step before it looks at the second one.
inline constexpr std::tuple kLecturasCrearCursosGrupos{
    Collection(&Centro::cursos, Read(&Curso::padre), Read(&Curso::abreviatura),
               Read(&Curso::codigo, CursoConvertidoDe),
               Read(&Curso::ensenanza, CursoConvertidoDe, kBuscaNivel)),
    Collection(&Centro::grupos, Read(&Grupo::codigo, nullptr, kBuscaCurso), Read(&Grupo::nombre),
               Read(&Grupo::turno), Read(&Grupo::ensenanza, nullptr, kBuscaNivel),
               Read(&Grupo::tutor_ppal),
               Read(&Grupo::tutor_sec,
                    [](const Grupo& g, const ReadChoices&) {
                      return g.tutor_ppal.Has() && LeeTutorSecundario(g.tutor_ppal.Trimmed());
                    })),
    kNivelDelPrograma, kCursoDelGrupo};

}  // namespace velmora

// The synthetic schools that tests, demos and benchmarks rely on: the same
// bytes for the same seed, readable in every encoding they are written in,
// with every collection the conversions read and references that hold.
#include "tools/lib/synthetic_school.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "formats/error.h"
#include "itaca/centro_reader.h"
#include "tests/formats/xml/xml_test_util.h"

namespace velmora::tools {
namespace {

using velmora::testing::XmlTempFolder;

Centro LoadSchool(const XmlTempFolder& dir, const SchoolOptions& options) {
  const auto file = dir / ("centro-" + options.encoding + ".xml");
  WriteSyntheticSchool(file, options);
  return ReadCentro(file);
}

// Calls `f(elements)` for the root (as a collection of one) and for every
// collection the conversions read.
template <typename F>
void ForEachCollection(const Centro& c, F f) {
  f(std::vector<CentroRaiz>{c.centro});
  f(c.plantillas_horario);
  f(c.sesiones_horario);
  f(c.docentes);
  f(c.cursos);
  f(c.ensenanzas);
  f(c.cursos_grupo);
  f(c.grupos);
  f(c.contenidos);
  f(c.ocupaciones);
  f(c.aulas);
  f(c.horarios_grupo);
  f(c.horarios_ocupaciones);
}

// Every value the conversions read, in document order, one text.
std::string AllValues(const Centro& doc) {
  std::string all;
  ForEachCollection(doc, [&](const auto& list) {
    for (const auto& e : list) {
      for (const auto& a : e.Attributes()) (all += (e.*a.member).Raw()) += '\x1F';
    }
  });
  return all;
}

template <typename E>
std::set<std::string> Keys(const std::vector<E>& list, ItacaValue E::*attribute) {
  std::set<std::string> keys;
  for (const E& e : list) keys.emplace((e.*attribute).Trimmed());
  return keys;
}

TEST(SyntheticSchool, SameSeedSameBytesOtherSeedOtherSchool) {
  const SchoolOptions options{.seed = 7, .scale = 2};
  const std::string first = SyntheticSchoolXml(options);
  EXPECT_EQ(first, SyntheticSchoolXml(options));
  EXPECT_NE(first, SyntheticSchoolXml({.seed = 8, .scale = 2}));
}

TEST(SyntheticSchool, ScaleMultipliesTheSchoolWithUniqueCodes) {
  SchoolStats one, three;
  SyntheticSchoolXml({.seed = 1, .scale = 1}, &one);
  SyntheticSchoolXml({.seed = 1, .scale = 3}, &three);
  EXPECT_EQ(one.docentes, 150u);
  EXPECT_EQ(three.docentes, 3 * one.docentes);
  EXPECT_EQ(three.grupos, 3 * one.grupos);
  EXPECT_EQ(three.contenidos, 3 * one.contenidos);
  EXPECT_EQ(three.aulas, 3 * one.aulas);
  EXPECT_EQ(three.sesionesHorario, one.sesionesHorario);  // the school's templates do not grow

  XmlTempFolder dir;
  const Centro doc = LoadSchool(dir, {.seed = 1, .scale = 3});
  EXPECT_EQ(Keys(doc.docentes, &Docente::documento).size(), three.docentes);
  EXPECT_EQ(Keys(doc.grupos, &Grupo::codigo).size(), three.grupos);
  EXPECT_EQ(Keys(doc.cursos, &Curso::codigo).size(), three.cursos);
}

TEST(SyntheticSchool, HoldsEveryCollectionWithConsistentReferences) {
  XmlTempFolder dir;
  SchoolStats stats;
  const Centro doc = LoadSchool(dir, {.seed = 3, .scale = 1});
  SyntheticSchoolXml({.seed = 3, .scale = 1}, &stats);

  ForEachCollection(doc, [&](const auto& list) {
    using E = typename std::decay_t<decltype(list)>::value_type;
    SCOPED_TRACE(std::string(E::kPath));
    // Most collections are used only from two elements on.
    EXPECT_GE(list.size(), E::kPath == "/centro" ? 1u : 2u);
    for (std::size_t i = 0; i < list.size(); ++i) {
      for (const auto& a : E::Attributes())
        ASSERT_TRUE((list[i].*a.member).Has()) << Where<E>(i) << " @" << a.name;
    }
  });
  EXPECT_EQ(doc.horarios_grupo.size(), stats.horariosGrupo);
  EXPECT_EQ(doc.horarios_ocupaciones.size(), stats.horariosOcupacion);

  const std::map<std::string, std::set<std::string>> keys = {
      {"docente", Keys(doc.docentes, &Docente::documento)},
      {"curso", Keys(doc.cursos, &Curso::codigo)},
      {"ensenanza", Keys(doc.ensenanzas, &Ensenanza::ensenanza)},
      {"grupo", Keys(doc.grupos, &Grupo::codigo)},
      {"contenido", Keys(doc.contenidos, &Contenido::codigo)},
      {"ocupacion", Keys(doc.ocupaciones, &Ocupacion::codigo)},
      {"aula", Keys(doc.aulas, &Aula::codigo)},
      {"plantilla", Keys(doc.plantillas_horario, &PlantillaHorario::codigo)},
  };
  // Every value of the attribute names an element of `key`; where a
  // reference may be empty, the school shows both kinds.
  auto refers = [&](const auto& list, auto attribute, const char* key, bool mayBeEmpty) {
    using E = typename std::decay_t<decltype(list)>::value_type;
    SCOPED_TRACE(std::string(E::kPath) + " @" + std::string(AttributeName(attribute)));
    const std::set<std::string>& known = keys.at(key);
    bool someEmpty = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string value((list[i].*attribute).Trimmed());
      if (value.empty() && mayBeEmpty) {
        someEmpty = true;
        continue;
      }
      ASSERT_TRUE(known.count(value)) << Where<E>(i) << " «" << value << "»";
    }
    if (mayBeEmpty) {
      EXPECT_TRUE(someEmpty);
    }
  };
  refers(doc.sesiones_horario, &SesionHorario::plantilla, "plantilla", false);
  refers(doc.docentes, &Docente::ensenanza, "ensenanza", false);
  refers(doc.cursos, &Curso::ensenanza, "ensenanza", false);
  refers(doc.cursos, &Curso::padre, "curso", true);
  refers(doc.grupos, &Grupo::ensenanza, "ensenanza", false);
  refers(doc.grupos, &Grupo::tutor_ppal, "docente", true);
  refers(doc.grupos, &Grupo::tutor_sec, "docente", true);
  refers(doc.cursos_grupo, &CursoGrupo::grupo, "grupo", false);
  refers(doc.cursos_grupo, &CursoGrupo::curso, "curso", false);
  refers(doc.contenidos, &Contenido::curso, "curso", false);
  refers(doc.horarios_grupo, &HorarioGrupo::plantilla, "plantilla", false);
  refers(doc.horarios_grupo, &HorarioGrupo::grupo, "grupo", false);
  refers(doc.horarios_grupo, &HorarioGrupo::curso, "curso", false);
  refers(doc.horarios_grupo, &HorarioGrupo::contenido, "contenido", false);
  refers(doc.horarios_grupo, &HorarioGrupo::docente, "docente", false);
  refers(doc.horarios_grupo, &HorarioGrupo::aula, "aula", false);
  refers(doc.horarios_ocupaciones, &HorarioOcupacion::ocupacion, "ocupacion", false);
  refers(doc.horarios_ocupaciones, &HorarioOcupacion::docente, "docente", false);
  refers(doc.horarios_ocupaciones, &HorarioOcupacion::plantilla, "plantilla", false);

  // A group's code starts with its course number and ends with its letter;
  // session times are HH:MM.
  for (const Grupo& g : doc.grupos) {
    const std::string codigo(g.codigo.Raw());
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(codigo.front()))) << codigo;
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(codigo.back()))) << codigo;
  }
  for (const SesionHorario& sesion : doc.sesiones_horario) {
    for (const ItacaValue* v : {&sesion.hora_desde, &sesion.hora_hasta}) {
      const std::string hora(v->Raw());
      EXPECT_TRUE(hora.size() == 5 && hora[2] == ':') << hora;
    }
  }
}

// The same school in every encoding reads as the same values (the accented
// names and the typographic apostrophe, which ISO-8859-1 lacks, included).
TEST(SyntheticSchool, EveryEncodingReadsTheSameValues) {
  XmlTempFolder dir;
  const std::string expected = AllValues(LoadSchool(dir, {.seed = 5, .scale = 1}));
  ASSERT_NE(expected.find("Sal\xF3 d\x92"
                          "actes"),
            std::string::npos);  // CP1252 bytes
  for (const char* encoding :
       {"UTF-8-BOM", "UTF-16LE", "UTF-16BE", "ISO-8859-1", "ISO-8859-15", "windows-1252"}) {
    SCOPED_TRACE(encoding);
    const Centro doc = LoadSchool(dir, {.seed = 5, .scale = 1, .encoding = encoding});
    EXPECT_EQ(AllValues(doc), expected);
  }
}

TEST(SyntheticSchool, RejectsUnknownEncodingAndScale) {
  EXPECT_THROW(SyntheticSchoolXml({.encoding = "latin2"}), Error);
  EXPECT_THROW(SyntheticSchoolXml({.scale = 0}), Error);
  EXPECT_THROW(SyntheticSchoolXml({.scale = 1001}), Error);
}

}  // namespace
}  // namespace velmora::tools

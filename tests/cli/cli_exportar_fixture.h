/*
 * Before each test, the fixture writes a fixed ITACA document into a new temporary folder and
 * creates an empty XTEMP working folder beside it. Tests pass doc and xtemp to velmora-cli through
 * CliFolder::Execute, and they read the written tables back with ShowTable.
 */
#pragma once
// A small school's ITACA document in a folder of its own, with an empty
// working folder beside it, for the command line's export tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_exportar_util.h"

namespace velmora::testing::cli_exportar {

// The A1 sessions are listed out of order, and two horario_grupo rows are identical. Both
// ocupaciones have the same names, and aula A1 has the same code as template A1. Several names
// have accented letters, and the second docente has no fecha_ingreso.
inline const char* const kDocumento = R"(<?xml version="1.0" encoding="UTF-8"?>
<centro codigo="46000001" denominacion="IES" curso="2010" version="1">
<plantillas_horario>
  <plantilla_horario codigo="A1" descripcion_val="Matí" descripcion_cas="Mañana" turno="M"/>
  <plantilla_horario codigo="B2" descripcion_val="Vesprada" descripcion_cas="Tarde" turno="T"/>
</plantillas_horario>
<sesiones_horario>
  <sesion_horario plantilla="A1" dia_semana="L" sesion_orden="2" hora_desde="08:55" hora_hasta="09:50"/>
  <sesion_horario plantilla="A1" dia_semana="L" sesion_orden="1" hora_desde="08:00" hora_hasta="08:55"/>
  <sesion_horario plantilla="B2" dia_semana="L" sesion_orden="1" hora_desde="15:00" hora_hasta="15:55"/>
</sesiones_horario>
<docentes>
  <docente apellido1="García" apellido2="Pérez" nombre="Ana" tipo_docente="D" fecha_ingreso="01/09/2005" documento="11A" ensenanza="ESO"/>
  <docente apellido1="Mas" apellido2="Roig" nombre="Pau" tipo_docente="P" documento="22B" ensenanza="ESO"/>
</docentes>
<cursos>
  <curso codigo="C1" abreviatura="1ESO" padre="" ensenanza="ESO"/>
  <curso codigo="C2" abreviatura="2ESO" padre="" ensenanza="ESO"/>
</cursos>
<cursos_grupo><curso_grupo grupo="1A" curso="C1"/><curso_grupo grupo="1B" curso="C1"/></cursos_grupo>
<grupos>
  <grupo codigo="1A" nombre="1r A" turno="M" ensenanza="ESO" tutor_ppal="11A" tutor_sec=""/>
  <grupo codigo="1B" nombre="1r B" turno="M" ensenanza="ESO" tutor_ppal="22B" tutor_sec=""/>
</grupos>
<contenidos>
  <contenido codigo="MAT" curso="C1" nombre_val="Matemàtiques" nombre_cas="Matemáticas"/>
  <contenido codigo="HIS" curso="C1" nombre_val="Història" nombre_cas="Historia"/>
</contenidos>
<ocupaciones>
  <ocupacion codigo="OC1" nombre_val="Guàrdia" nombre_cas="Guardia"/>
  <ocupacion codigo="OC2" nombre_val="Guàrdia" nombre_cas="Guardia"/>
</ocupaciones>
<aulas><aula codigo="A1" nombre="Aula 1"/><aula codigo="A2" nombre="Aula 2"/></aulas>
<horarios_grupo>
  <horario_grupo plantilla="A1" grupo="1A" curso="C1" contenido="MAT" docente="11A" aula="A1"/>
  <horario_grupo plantilla="A1" grupo="1A" curso="C1" contenido="MAT" docente="11A" aula="A1"/>
  <horario_grupo plantilla="B2" grupo="1A" curso="C1" contenido="MAT" docente="11A" aula="A1"/>
</horarios_grupo>
</centro>
)";

// doc and xtemp are built from carpeta, so carpeta must stay declared before them, because members
// are initialised in declaration order.
struct CliExportar : ::testing::Test {
  CliFolder carpeta;
  std::string doc = (carpeta.Path() / "ies.xml").string();
  std::string xtemp = (carpeta.Path() / "XTEMP").string();
  // create_directory throws if the folder cannot be made, which fails the test before any run.
  void SetUp() override {
    WriteWholeFile(doc, kDocumento);
    std::filesystem::create_directory(xtemp);
  }
  // Runs velmora-cli's tabla command on XTEMP/<tabla>.DBF, with CSV output unless csv is false.
  // The file name always gets the upper-case .DBF extension.
  CliOutput ShowTable(const std::string& tabla, bool csv = true) const {
    std::vector<std::string> args{"tabla", xtemp + "/" + tabla + ".DBF"};
    if (csv) args.push_back("--csv");
    return carpeta.Execute(args);
  }
};

}  // namespace velmora::testing::cli_exportar

// velmora-cli deshacer: puts back what the last conversion that went through
// replaced.
#include <cstdio>

#include "cli/commands.h"
#include "cli/options.h"
#include "formats/files/file_bytes.h"
#include "itaca/result_document.h"
#include "tabulix/undo.h"
#include "tabulix/working_folder.h"

namespace velmora::cli {
namespace {

const char* const kUso =
    "Uso: velmora-cli deshacer [opciones]\n"
    "\n"
    "Deshace la última conversión que terminó bien: devuelve las tablas de Tabulix y,\n"
    "de Tabulix a ITACA, el resultado ResultadoTabulix<DOC>.xml a como estaban antes.\n"
    "\n"
    "Opciones:\n"
    "  --xtemp CARPETA   Carpeta de trabajo de Tabulix (si no: VELMORA_XTEMP,\n"
    "                    C:\\XTEMP en Windows; en Linux,\n"
    "                    $WINEPREFIX/drive_c/XTEMP o ~/.wine/drive_c/XTEMP)\n"
    "  --help            Muestra esta ayuda\n";

}  // namespace

int Deshacer(const Args& args) {
  std::filesystem::path xtemp;
  try {
    const Opciones o = LeerOpciones(args, {"--xtemp"}, {});
    if (o.ayuda) {
      std::fputs(kUso, stdout);
      return 0;
    }
    if (!o.posicionales.empty()) throw ErrorDeUso("deshacer no lleva más argumentos.");
    xtemp = WorkingFolder(o.Valor("--xtemp"));
  } catch (const ErrorDeUso& e) {
    return UsoIncorrecto(e.what(), kUso);
  }

  const auto hecho = DeshacerUltima(xtemp);
  if (!hecho) {
    std::printf("No hay nada que deshacer en %s.\n", PathText(xtemp).c_str());
    return 0;
  }
  std::printf("Deshecha la última conversión: %s, del %s.\n", hecho->descripcion.c_str(),
              FechaExportacion(hecho->fecha).c_str());
  std::string tablas;
  for (const auto& t : hecho->tablas) tablas += (tablas.empty() ? "" : ", ") + t;
  std::printf("Tablas devueltas a como estaban antes: %s\n", tablas.c_str());
  if (hecho->resultado) {
    std::printf(hecho->resultadoAnterior ? "Resultado devuelto a como estaba antes: %s\n"
                                         : "Resultado borrado (no había otro antes): %s\n",
                PathText(*hecho->resultado).c_str());
  }
  return 0;
}

}  // namespace velmora::cli

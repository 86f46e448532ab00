#include "faults/muerte_support.h"

#include "tabulix/run_lock.h"
#include "tests/support/file_contents.h"

namespace velmora::testing::faults {

namespace fs = std::filesystem;

Arbol Foto(const fs::path& raiz) {
  Arbol arbol;
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    if (!e.is_regular_file()) continue;
    std::string bytes = ReadWholeFile(e.path());
    if (e.path().filename() == "lista" || e.path().filename() == "confirmada") {
      for (std::size_t at; (at = bytes.find(raiz.string())) != std::string::npos;)
        bytes.replace(at, raiz.string().size(), "<raiz>");
    }
    arbol[fs::relative(e.path(), raiz).generic_string()] = bytes;
  }
  return arbol;
}

void Copiar(const fs::path& de, const fs::path& a) {
  fs::copy(de, a, fs::copy_options::recursive);
  for (const auto& e : fs::recursive_directory_iterator(a)) {
    if (e.path().filename() != "lista" && e.path().filename() != "confirmada") continue;
    std::string bytes = ReadWholeFile(e.path());
    for (std::size_t at; (at = bytes.find(de.string())) != std::string::npos;)
      bytes.replace(at, de.string().size(), a.string());
    WriteWholeFile(e.path(), bytes);
  }
}

std::string Diferencias(const Arbol& a, const Arbol& b) {
  std::string lista;
  for (const auto& [nombre, bytes] : a)
    if (!b.contains(nombre) || b.at(nombre) != bytes) lista += " " + nombre;
  for (const auto& [nombre, bytes] : b)
    if (!a.contains(nombre)) lista += " +" + nombre;
  return lista;
}

Reparado Reparar(const fs::path& raiz) {
  Reparacion::Tipo tipo;
  {
    const RunLock cerrojo(raiz / "XTEMP");
    tipo = cerrojo.Reparado().tipo;
  }
  return {tipo, Foto(raiz)};
}

}  // namespace velmora::testing::faults

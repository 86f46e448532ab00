#pragma once
// What the crash tests share: a school's whole tree as bytes, a copy of it
// whose undo record points at the copy, and the mend of the next run.
#include <filesystem>
#include <map>
#include <string>

#include "tabulix/run_journal.h"

namespace velmora::testing::faults {

using Arbol = std::map<std::string, std::string>;  // path under the root -> bytes

// Every file under `raiz`, hidden ones and the undo record's included. The
// journal names the result by its whole path, which is the root's own.
Arbol Foto(const std::filesystem::path& raiz);

// A copy of a school's root, its undo record pointing at the copy's files.
void Copiar(const std::filesystem::path& de, const std::filesystem::path& a);

// The file names that differ between two trees, for a failure's message.
std::string Diferencias(const Arbol& a, const Arbol& b);

// The folder as the next run leaves it, and what that run said.
struct Reparado {
  Reparacion::Tipo tipo;
  Arbol arbol;
};
// Takes the run lock of raiz/XTEMP (which mends it) and lets go.
Reparado Reparar(const std::filesystem::path& raiz);

}  // namespace velmora::testing::faults

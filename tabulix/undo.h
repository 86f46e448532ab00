#pragma once
// Undoing the last conversion that went through: the tables it replaced come
// back byte for byte from the backup it kept, and so does the result document
// it replaced (the one it wrote goes when there was none before). The backup
// goes with it, so a second undo finds nothing to undo.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct Deshecho {
  std::string descripcion;                         // what the run was (UTF-8)
  std::time_t fecha = 0;                           // when it ended
  std::vector<std::string> tablas;                 // the tables put back as they were
  std::optional<std::filesystem::path> resultado;  // the result document undone
  bool resultadoAnterior = false;                  // it was put back (false: it was removed)
};

// Nothing when there is nothing to undo. Errors (a table in use by another
// program) leave everything as it was.
std::optional<Deshecho> DeshacerUltima(const std::filesystem::path& xtemp);

}  // namespace velmora

#pragma once
// The school-year chooser's logic, without its window. The dialog shows the
// year in a label that starts as CursoDestino, follows every change of the
// combo's text (any text, not only a year of the list; an emptied box gives
// CursoDestino back), and is stored back into CursoDestino when the dialog is
// closed with Continuar.
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class SchoolYearChoice {
 public:
  // On activation the label shows CursoDestino, the document's `curso`. The
  // list offers the years around it and `anyoActual`.
  SchoolYearChoice(std::string cursoDestino, int anyoActual);

  // The years the combo offers, in ascending order: from three before to
  // three after the document's year (when it starts with one), and the
  // current year.
  const std::vector<std::string>& Years() const { return anyos_; }

  // The combo's text changed (picked from the list or typed). An empty box
  // (blanks only) means the document's year, as at the start.
  void SetText(const std::string& texto);

  // The label's caption: the year on show.
  const std::string& Label() const { return etiqueta_; }

  // The year of the list an arrow key gives from `texto`, the combo's text
  // (the year on show when it is empty): the next year of the list after it
  // (paso +1) or before it (paso -1). Nothing past the ends of the list.
  std::optional<std::string> Neighbour(const std::string& texto, int paso) const;

  // Closing with Continuar: the new CursoDestino.
  const std::string& Close() const { return etiqueta_; }

  // The current year of the system's clock.
  static int CurrentYear();

 private:
  std::string documento_;  // CursoDestino on activation
  std::string etiqueta_;
  std::vector<std::string> anyos_;
};

}  // namespace velmora

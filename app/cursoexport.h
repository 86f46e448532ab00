#pragma once
// The school-year chooser `CurExp`: the user confirms or changes the school
// year written into the result document. The logic lives in SchoolYearChoice;
// this dialog binds its widgets to it.
#include <QDialog>

#include "run/school_year.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace velmora {

class GradientPanel;

// TCurExp: Tabulix's name for this window, the one its users and the manual know.
class TCurExp : public QDialog {
  Q_OBJECT

 public:
  // `cursoDestino`: the year to show at first (the source document's); the
  // list offers the years around it and `anyoActual`.
  explicit TCurExp(const QString& cursoDestino, QWidget* owner = nullptr,
                   int anyoActual = SchoolYearChoice::CurrentYear());

  // The year chosen, once the dialog has closed with Continuar (Enter). Closed
  // otherwise (Escape, the close box), it stays the year it was given, and
  // result() is Rejected: the run ends.
  QString CursoDestino() const { return cursoDestino_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  // The arrow keys in the year's box move from the typed year.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Tabulix's handler names, the ones its users and the manual know.
  void FormActivate();
  void ComboBoxCursoChange(const QString& text);
  void BitBtnContinuarClick();
  void FormClose();

  GradientPanel* panel_;
  QLabel* labelCurso_;
  QLabel* labelCurSelected_;
  QLabel* labelCurActual_;
  QLabel* labelSeleccion_;
  QComboBox* comboBoxCurso_;
  QPushButton* bitBtnContinuar_;

  SchoolYearChoice eleccion_;
  QString cursoDestino_;
  bool activated_ = false;
};

}  // namespace velmora

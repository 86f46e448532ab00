#pragma once
// The timetable template chooser `Plantillas`: the user picks the template
// (and, going to Tabulix, the language of the names). The logic lives in
// PlantillasModel; this dialog binds its widgets to it.
#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "itaca/centro_reader.h"
#include "run/dialogs.h"
#include "run/templates.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velmora {

class GradientPanel;

// TPlantillas: Tabulix's name for this window, the one its users and the manual know.
class TPlantillas : public QDialog {
  Q_OBJECT

 public:
  explicit TPlantillas(QWidget* owner = nullptr);
  ~TPlantillas() override;

  // The mode, set before showing: 2 for Tabulix to ITACA, anything else
  // (the caller uses 0) for ITACA to Tabulix.
  void SetTag(int tag) { tag_ = tag; }
  int Tag() const { return tag_; }

  // What activation reads from the main window: the document path and the
  // text of its language combo.
  void SetStart(const QString& documentPath, const QString& idioma);
  // The code the Tabulix to ITACA mode opens on (empty: none).
  void SetInitialTemplate(const QString& codigo) { plantillaInicial_ = codigo; }

  // What the dialog hands back, valid once it has closed: by Continuar
  // (Enter), or `cancelled` by Escape or the close box.
  const TemplateChoice& Choice() const { return eleccion_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Tabulix's handler names, the ones its users and the manual know.
  void FormActivate();
  void ComboBoxPlantillaChange();
  void ShowView(const PlantillasModel::View& vista);
  void BitBtnContinuarClick();
  void FormClose();
  void ShowError(const QString& message);

  // Each carries its component's name as its object name (Draw3D4, Label9...).
  // The component names are Tabulix's, the ones its users and the manual know.
  GradientPanel* panel_;
  QLabel* languageLabel_;
  QComboBox* comboBoxValCast_;
  QLabel* labelPlantillas_;
  QComboBox* comboBoxPlantilla_;
  QLabel* descriptionLabel_;
  QLabel* labelNombre_;
  QLabel* shiftLabel_;
  QLabel* labelTurno_;
  QLabel* hoursLabel_;
  QListWidget* hoursList_;
  QPushButton* bitBtnContinuar_;

  int tag_ = kTagItacaToTabulix;
  QString plantillaInicial_;
  QString documentPath_;
  QString idiomaInicial_;
  bool activated_ = false;

  // The dialog's own document and the model that reads it.
  std::optional<Centro> doc_;
  std::unique_ptr<PlantillasModel> model_;

  std::string turno_ = "-";      // caption of LabelTurno (CP1252)
  std::vector<HourSlot> horas_;  // slots of ListBox1 (CP1252)
  TemplateChoice eleccion_;
};

}  // namespace velmora

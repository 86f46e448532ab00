/*
 * Builds and runs the template chooser: a gradient panel holding a language combo, a template
 * combo, the name and shift labels, the hours list and a Continuar button. ShowModal calls
 * FormActivate, which loads PlantillasModel from the document and picks the starting template,
 * then runs the modal loop. Each edit or selection in either combo calls ComboBoxPlantillaChange,
 * which asks the model for the template's name, shift and hours and keeps the shift and hours for
 * the result. Continuar, Escape and the close box all end in FormClose, which copies the controls'
 * texts and the kept values into eleccion_, the value ShowModal returns.
 */
#include "win32/plantihoras.h"

#include <utility>

#include "formats/text/text.h"
#include "run/language.h"
#include "ui/plantillas_layout.h"
#include "ui/translated.h"
#include "win32/control_ids.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/gradient_panel.h"
#include "win32/help.h"
#include "win32/language_box.h"
#include "win32/look.h"
#include "win32/win_text.h"
#include "win32/window.h"

namespace velmora::win {
namespace {

// Outer size, as the dialog was drawn; it opens centred on the main window.
constexpr int kWidth = ui::plantillas::kOuterSize.width;
constexpr int kHeight = ui::plantillas::kOuterSize.height;

// Converts each CP1252 string for the Unicode controls, keeping their order.
std::vector<std::wstring> WideList(const std::vector<std::string>& cp1252) {
  std::vector<std::wstring> wide;
  wide.reserve(cp1252.size());
  for (const std::string& item : cp1252) wide.push_back(WideFromCp(item));
  return wide;
}

}  // namespace

// Builds every control at once, in design units; the texts that depend on tag_ or on the model are
// set later by FormActivate, so the name and shift labels start at kSinValor.
TPlantillas::TPlantillas(HWND owner, const Centro& document, const std::string& idioma, int tag,
                         std::string inicial)
    : ModalWindow(owner),
      document_(document),
      idiomaInicial_(idioma),
      tag_(tag),
      plantillaInicial_(std::move(inicial)) {
  // Created at 0,0; CentreOnOwner moves it over the owner once all controls exist.
  Create(Wide(ui::Translated(ui::plantillas::kCaption)).c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
         WS_EX_DLGMODALFRAME, 0, 0, kWidth, kHeight, owner);
  HWND dialog = Handle();
  SetHelpContext(dialog, kHelpWindows);
  SetWindowTopic(dialog, kHelpPlantillas);
  // The panel fills the client area, in the units of the drawing.
  RECT client;
  GetClientRect(dialog, &client);
  const UINT dpi = DpiOf(dialog);
  // Pixels back to design units: at a dpi 1.5 times kDesignDpi, a 600-px client edge becomes 400
  // units.
  client.right = MulDiv(client.right, kDesignDpi, dpi);
  client.bottom = MulDiv(client.bottom, kDesignDpi, dpi);
  const HFONT normal = FontMsSansSerif(11);
  const HFONT bold = FontMsSansSerif(11, true);

  panel_ = MakeGradientPanel(dialog, ids::kPlantillasDraw3D4, {0, 0, client.right, client.bottom},
                             colors::kSkyBlue, colors::kWhite, InactiveTitleText());
  SetHelpContext(panel_, kHelpButtons);
  SetWindowTextW(panel_, Wide(ui::Translated(ui::plantillas::kCaption)).c_str());  // named as its window
  languageLabel_ = MakeLabel(panel_, ids::kPlantillasLabel9,
                             Wide(ui::Translated(ui::plantillas::kRecogerTextos)),
                             ui::plantillas::kRecogerTextosBox, bold, colors::kRed, false, true);
  comboBoxValCast_ = MakeCombo(panel_, ids::kPlantillasComboBoxValCast, LanguageItems(),
                               ui::plantillas::kIdiomaBox, normal);
  SetHelpContext(comboBoxValCast_, kHelpWindows);
  labelPlantillas_ =
      MakeLabel(panel_, ids::kLabelPlantillas, Wide(ui::Translated(ui::plantillas::kElijaTabulix)),
                ui::plantillas::kElijaBox, FontArial(13, true), colors::kBlack, true);
  comboBoxPlantilla_ =
      MakeCombo(panel_, ids::kComboBoxPlantilla, {}, ui::plantillas::kPlantillaBox, normal);
  SetBackColorOf(comboBoxPlantilla_, colors::kYellow);
  MakeLabel(panel_, ids::kPlantillasLabel3, Wide(ui::Translated(ui::plantillas::kHorario)),
            ui::plantillas::kHorarioBox, normal, colors::kBlack);
  labelNombre_ = MakeLabel(panel_, ids::kLabelNombre, Wide(ui::plantillas::kSinValor),
                           ui::plantillas::kNombreBox, normal, colors::kMaroon, true);
  MakeLabel(panel_, ids::kPlantillasLabel2, Wide(ui::Translated(ui::plantillas::kTurno)),
            ui::plantillas::kTurnoBox, normal, colors::kBlack);
  labelTurno_ = MakeLabel(panel_, ids::kLabelTurno, Wide(ui::plantillas::kSinValor),
                          ui::plantillas::kTurnoValorBox, normal, colors::kMaroon);
  MakeLabel(panel_, ids::kPlantillasLabel1, Wide(ui::Translated(ui::plantillas::kHoras)),
            {228, 66, 0, 0}, normal, colors::kBlack);
  hoursList_ = MakeControl(panel_, L"LISTBOX", L"",
                           WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT,
                           ids::kListBox1, ui::plantillas::kListaHorasBox, bold);
  SetTextColorOf(hoursList_, colors::kBlue);
  bitBtnContinuar_ = MakeButton(panel_, ids::kPlantillasContinuar,
                                Wide(ui::Translated(ui::plantillas::kContinuar)),
                                ui::plantillas::kContinuarBox, normal, true);
  SetHelpContext(bitBtnContinuar_, kHelpButtons);
  CentreOnOwner(dialog, owner);
  ShowKeyboardCues(dialog);
}

TemplateChoice TPlantillas::ShowModal() {
  FormActivate();
  SetFocus(comboBoxPlantilla_);
  RunModalLoop();
  return eleccion_;
}

// Sets the mode's texts, loads the model, picks the starting template and fills the labels and
// hours for it; ShowModal runs it once, before the modal loop.
void TPlantillas::FormActivate() {
  // In the kTagTabulixToItaca mode no language is asked: its combo is hidden and both headings
  // take the export texts.
  if (tag_ == kTagTabulixToItaca) {
    SetLabelText(languageLabel_, Wide(ui::Translated(ui::plantillas::kExportacionItaca)));
    ShowWindow(comboBoxValCast_, SW_HIDE);
    SetLabelText(labelPlantillas_, Wide(ui::Translated(ui::plantillas::kElijaItaca)));
  }
  const std::wstring idioma = WideFromCp(idiomaInicial_);
  SetWindowTextW(comboBoxValCast_, idioma.c_str());
  try {
    // If this throws, model_ stays empty and ComboBoxPlantillaChange returns at once for the rest
    // of the dialog's life.
    model_ = std::make_unique<PlantillasModel>(document_);
  } catch (const std::exception& e) {
    // The dialog stays open with what it has filled so far.
    MessageBoxW(Handle(), Wide(e.what()).c_str(), kApplicationTitle.c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  // With no codes the combo is left with no items.
  if (!model_->Codes().empty()) SetComboItems(comboBoxPlantilla_, WideList(model_->Codes()));
  std::wstring plantilla;
  // Outside the kTagTabulixToItaca mode, with items, the first template is selected and its text
  // used; otherwise the selection is cleared and plantillaInicial_ is shown as the combo's text.
  if (tag_ != kTagTabulixToItaca && SendMessageW(comboBoxPlantilla_, CB_GETCOUNT, 0, 0) > 0) {
    SendMessageW(comboBoxPlantilla_, CB_SETCURSEL, 0, 0);
    plantilla = ComboText(comboBoxPlantilla_, CBN_SELCHANGE);
  } else {
    // The way back starts on the template the tables were written for.
    SendMessageW(comboBoxPlantilla_, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    plantilla = WideFromCp(plantillaInicial_);
    SetWindowTextW(comboBoxPlantilla_, plantilla.c_str());
  }
  // The first refresh uses the language text set above, not one read back from the combo.
  ComboBoxPlantillaChange(plantilla, idioma);
}

// Asks the model for the given template and language and shows the template's name and shift; does
// nothing while model_ is empty.
void TPlantillas::ComboBoxPlantillaChange(const std::wstring& plantilla,
                                          const std::wstring& idioma) {
  if (!model_) return;
  PlantillasModel::View vista;
  try {
    // Both texts go to the model in CP1252.
    vista = model_->Refresh(CpFromWide(plantilla), CpFromWide(idioma));
  } catch (const std::exception& e) {
    // "-" in both labels until the code is found.
    vista = PlantillasModel::View();
    MessageBoxW(Handle(), Wide(e.what()).c_str(), kApplicationTitle.c_str(), MB_OK | MB_ICONERROR);
  }
  // turno_ follows every refresh, the empty view included, so FormClose hands back the shift on
  // screen.
  turno_ = vista.turno;
  SetLabelText(labelNombre_, WideFromCp(vista.nombre));
  SetLabelText(labelTurno_, WideFromCp(vista.turno));
  // When the view has no hours, the list and horas_ keep the previous template's hours.
  if (vista.horas) {
    // Kept in the model's order: sorted by text, as the slots' order numbers
    // the hours later on.
    horas_ = *vista.horas;
    SetListItems(hoursList_, WideList(HourSlotTexts(horas_)));
  }
}

// The language is written back in the form TakeLanguage accepted, so FormClose reads that form
// from the combo.
void TPlantillas::BitBtnContinuarClick() {
  if (tag_ != kTagTabulixToItaca) {
    // The language is taken whatever its letter case and accents; any other
    // text is refused before the run goes on.
    const std::optional<std::string> idioma = TakeLanguage(Handle(), comboBoxValCast_);
    if (!idioma) return;
    SetWindowTextW(comboBoxValCast_, WideFromCp(*idioma).c_str());
  }
  FormClose(false);
}

// Copies the result into eleccion_ and ends the modal loop; a cancelled choice still carries the
// current texts, marked cancelled.
void TPlantillas::FormClose(bool cancelled) {
  eleccion_.cancelled = cancelled;
  // Read from the combo's text, so a typed code counts as well as a chosen one, without
  // surrounding blanks or control characters.
  eleccion_.codigo = TrimBlanksAndControls(CpFromWide(WindowText(comboBoxPlantilla_)));
  eleccion_.turno = turno_;
  eleccion_.idioma = CpFromWide(WindowText(comboBoxValCast_));
  eleccion_.horas = horas_;
  Close();
}

bool TPlantillas::Command(int id, WORD code) {
  // Enter away from a focused button can arrive as IDOK; both ids run the same handler.
  if (id == ids::kPlantillasContinuar || id == IDOK) {
    BitBtnContinuarClick();
    return true;
  }
  if (id == IDCANCEL) {
    // Escape, as the close box: the run ends.
    FormClose(true);
    return true;
  }
  // A change in either combo refreshes the view: the changed combo is read with its notification
  // code, the other by its window text.
  if ((id == ids::kComboBoxPlantilla || id == ids::kPlantillasComboBoxValCast) &&
      (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
    const bool plantillaChanged = id == ids::kComboBoxPlantilla;
    ComboBoxPlantillaChange(
        plantillaChanged ? ComboText(comboBoxPlantilla_, code) : WindowText(comboBoxPlantilla_),
        plantillaChanged ? WindowText(comboBoxValCast_) : ComboText(comboBoxValCast_, code));
    return true;
  }
  return false;
}

}  // namespace velmora::win

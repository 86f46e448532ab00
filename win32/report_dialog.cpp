/*
 * Shows a conversion's outcome as a modal dialog: an icon, the message, a summary with the notices
 * and, when the report has items, a resizable list grouped under bold headings with a wrapped
 * detail line for the selected item. Layout sizes the window once from the texts and the screen,
 * then PlaceControls and SizeColumns lay out its parts, and they run again on each resize or dpi
 * change. Each list row carries its item's kind and report index packed into its lParam, which
 * sorting, heading drawing, selection refusal and the detail line decode. Buttons copy the full
 * text, save it to a file, undo the conversion once, or close.
 */
#include "win32/report_dialog.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "formats/files/atomic_write.h"
#include "run/report_file.h"
#include "ui/informe_layout.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/file_dialogs.h"
#include "win32/help.h"
#include "win32/look.h"
#include "win32/undo_last.h"
#include "win32/win_text.h"
#include "win32/window.h"

namespace velmora::win {
namespace {

constexpr int kIdMessage = 0xFFFF;  // as in a message box, where Tabulix looks for the text
constexpr int kIdIcon = 401;
constexpr int kIdSummary = 402;
constexpr int kIdReport = 403;
constexpr int kIdCopy = 404;
constexpr int kIdSave = 405;
constexpr int kIdUndo = 406;
constexpr int kIdDetail = 407;
constexpr int kIdTableLabel = 408;
constexpr int kMargin = 12;
constexpr int kButtonHeight = 25;

// Lines end in CR LF in a Windows edit box and text file.
std::wstring WithCrLf(const std::string& utf8) {
  std::wstring text;
  // Each CR is dropped and a CR is put before each LF, so "a\r\nb" and "a\nb" both come out as
  // "a\r\nb".
  for (wchar_t c : Wide(utf8)) {
    if (c == L'\r') continue;
    if (c == L'\n') text += L'\r';
    text += c;
  }
  return text;
}

// The size `text` takes in `font`; with `wrapWidth`, broken into lines no
// wider than it.
SIZE TextExtent(HFONT font, const std::wstring& text, int wrapWidth = 0) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  // With wrapWidth 0 the right edge grows to the single-line width; with a width, DT_CALCRECT
  // keeps it and grows the bottom to the wrapped height. An empty text is measured as one blank,
  // so it still takes a line's height.
  RECT r{0, 0, wrapWidth, 0};
  DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r,
            DT_CALCRECT | DT_NOPREFIX | (wrapWidth > 0 ? DT_WORDBREAK | DT_EDITCONTROL : 0));
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return SIZE{r.right, r.bottom};
}

}  // namespace

// archivo_ is the name Guardar offers: kArchivoSinDocumento with kExtension when the report names
// no document, otherwise a file beside the document.
ReportDialog::ReportDialog(HWND owner, const std::string& text, const Report& report,
                           std::optional<std::filesystem::path> xtemp)
    : ModalWindow(owner),
      ownerWindow_(owner),
      mensaje_(Wide(text)),
      resumen_(WithCrLf(report.Summary())),
      informe_(WithCrLf(report.Text())),
      report_(report),
      archivo_(report.document.empty()
                   ? std::filesystem::path(Wide(std::string(ui::informe::kArchivoSinDocumento) +
                                                "." + ui::informe::kExtension))
                   : ReportFileBeside(report.document, ui::informe::kExtension)) {
  // The notices in full below the summary: they are not in the list.
  for (const std::string& notice : report.notices) resumen_ += L"\r\nAviso: " + Wide(notice);
  // Only a conversion that went through, and whose record is still there,
  // can be undone.
  if (xtemp && WhatUndoWouldPutBack(*xtemp)) xtemp_ = std::move(xtemp);
  // Only a report with items gets a sizable, maximizable frame; the 400 by 300 size is replaced by
  // Layout before the dialog is shown.
  Create(kApplicationTitle.c_str(),
         WS_POPUP | WS_CAPTION | WS_SYSMENU |
             (report.items.empty() ? 0 : WS_THICKFRAME | WS_MAXIMIZEBOX),
         WS_EX_DLGMODALFRAME, 0, 0, 400, 300, owner);
  HWND dialog = Handle();
  SetHelpContext(dialog, kHelpReport);
  const HFONT font = FontMsSansSerif(11);
  // The places are set by Layout.
  MakeControl(dialog, L"STATIC", L"", SS_ICON, kIdIcon, {}, font);
  // The warning icon marks a report that left something out, the information icon one that did
  // not.
  SendDlgItemMessageW(dialog, kIdIcon, STM_SETICON,
                      reinterpret_cast<WPARAM>(
                          LoadIconW(nullptr, report.LeftOut() ? IDI_WARNING : IDI_INFORMATION)),
                      0);
  MakeControl(dialog, L"STATIC", mensaje_, SS_NOPREFIX, kIdMessage, {}, font);
  // A path longer than a line is broken too, as an edit box breaks it.
  MakeControl(dialog, L"STATIC", resumen_, SS_NOPREFIX | SS_LEFT | SS_EDITCONTROL, kIdSummary, {},
              font);
  if (!report.items.empty()) {
    // The list's accessible name comes from the label before it.
    MakeControl(dialog, L"STATIC", Wide(ui::informe::kNombreTabla) + L":", SS_NOPREFIX,
                kIdTableLabel, {}, font);
    table_ = MakeControl(
        dialog, WC_LISTVIEWW, L"",
        WS_BORDER | WS_TABSTOP | WS_VSCROLL | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
        kIdReport, {}, font);
    // Whole rows take the selection, and a cell whose text is cut off shows it in full as a tip.
    SendMessageW(table_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                 LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP | LVS_EX_INFOTIP);
    FillTable();
    // The selected item's whole line, wrapped.
    MakeControl(dialog, L"STATIC", L"", SS_NOPREFIX | SS_LEFT | SS_EDITCONTROL, kIdDetail, {},
                font);
    // The first item is selected, its whole line below the list.
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    // Row 0 is the first heading, so index 1 is the first item under it; headings refuse selection
    // in LVN_ITEMCHANGING.
    SendMessageW(table_, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));
  }
  MakeButton(dialog, kIdCopy, Wide(ui::informe::kCopiar), {}, font);
  MakeButton(dialog, kIdSave, Wide(ui::informe::kGuardarInforme), {}, font);
  // The undo button exists only when xtemp_ was kept above; Layout and PlaceControls skip its id
  // otherwise.
  if (xtemp_) {
    MakeButton(dialog, kIdUndo, Wide(ui::informe::kDeshacerConversion), {}, font);
  }
  // Aceptar has the IDOK id and is the default button, so Enter and Command close through it.
  MakeButton(dialog, IDOK, Wide(ui::informe::kAceptar), {}, font, true);
  Layout(DpiOf(dialog));
  CentreOnOwner(dialog, owner);
  ShowKeyboardCues(dialog);
}

// Sizes the client area from the texts, the buttons and the screen, then places the controls and
// sizes the columns; it runs at construction and on each dpi change.
void ReportDialog::Layout(UINT dpi) {
  HWND dialog = Handle();
  auto px = [dpi](int value) { return Scale(value, dpi); };
  const HFONT font = FontAt(FontMsSansSerif(11), dpi);
  const int margen = px(kMargin);
  // The screen it opens on, its owner's; once shown, the one it was moved to.
  HMONITOR monitor =
      MonitorFromWindow(IsWindowVisible(dialog) || ownerWindow_ == nullptr ? dialog : ownerWindow_,
                        MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(monitor, &info);
  const RECT area = info.rcWork;
  // The frame takes some room too.
  const int maxAncho = (area.right - area.left) * 9 / 10 - px(16);
  const int maxAlto = (area.bottom - area.top) * 9 / 10 - px(40);
  const SIZE tamMensaje = TextExtent(font, mensaje_);
  const SIZE tamResumenSinCortar = TextExtent(font, resumen_);
  const int icono = GetSystemMetrics(SM_CXICON);
  const int texto = margen + icono + margen;
  int anchoFila = 2 * margen;
  // Each button is measured as PlaceControls measures it, so the row with its gaps and margins
  // fits the width chosen.
  for (int id : {kIdCopy, kIdSave, kIdUndo, IDOK}) {
    if (HWND b = GetDlgItem(dialog, id)) {
      anchoFila +=
          std::max(px(75), static_cast<int>(TextExtent(font, WindowText(b)).cx) + px(16)) + px(10);
    }
  }
  // The widest of the message line, the unwrapped summary capped at kSummaryWidth, a 330-px floor
  // and the button row.
  int ancho = std::max(
      {texto + static_cast<int>(tamMensaje.cx) + margen,
       texto + std::min(static_cast<int>(tamResumenSinCortar.cx), px(ui::informe::kSummaryWidth)) +
           margen,
       px(330) + 2 * margen, anchoFila});
  // A dialog with a list is at least kAnchoConTabla wide, before the screen's limit is applied.
  if (table_ != nullptr) ancho = std::max(ancho, px(ui::informe::kAnchoConTabla));
  ancho = std::min(ancho, maxAncho);
  // The summary is measured again, wrapped to the final text column, for its height.
  const SIZE tamResumen = TextExtent(font, resumen_, ancho - texto - margen);
  int alto = margen + std::max<int>(icono, tamMensaje.cy + px(6) + tamResumen.cy) + margen +
             px(kButtonHeight) + margen;
  if (table_ != nullptr) alto = std::max(alto, px(ui::informe::kAltoConTabla));
  // When the height is clamped here, PlaceControls gives the list less room, down to its 60-px
  // floor.
  alto = std::min(alto, maxAlto);
  SetClientSizePx(dialog, ancho, alto);
  PlaceControls();
  SizeColumns();
}

// Places every control in the current client area; it runs after Layout and on each WM_SIZE, so it
// reads the client size rather than computing one.
void ReportDialog::PlaceControls() {
  HWND dialog = Handle();
  const UINT dpi = DpiOf(dialog);
  auto px = [dpi](int value) { return Scale(value, dpi); };
  const HFONT font = FontAt(FontMsSansSerif(11), dpi);
  RECT client{};
  GetClientRect(dialog, &client);
  const int ancho = client.right;
  const int alto = client.bottom;
  const int margen = px(kMargin);
  const int boton = px(kButtonHeight);
  const SIZE tamMensaje = TextExtent(font, mensaje_);
  const int icono = GetSystemMetrics(SM_CXICON);
  const int texto = margen + icono + margen;
  // The text column never drops below 40 px, even in a very narrow window.
  const int anchoTexto = std::max(px(40), ancho - texto - margen);
  const SIZE tamResumen = TextExtent(font, resumen_, anchoTexto);
  // arriba is the top of the list's label: below the icon or below the message and summary,
  // whichever is taller.
  const int arriba = margen + std::max<int>(icono, tamMensaje.cy + px(6) + tamResumen.cy) + margen;

  auto place = [dialog](int id, int left, int top, int width, int height) {
    if (HWND control = GetDlgItem(dialog, id)) {
      SetWindowPos(control, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  };
  place(kIdIcon, margen, margen, icono, icono);
  place(kIdMessage, texto, margen, anchoTexto, tamMensaje.cy);
  place(kIdSummary, texto, margen + tamMensaje.cy + px(6), anchoTexto, tamResumen.cy);
  // The button row sits one margin above the bottom edge.
  const int top = alto - margen - boton;
  if (table_ != nullptr) {
    // The label, the list, and three lines of the selected item's text.
    const int etiqueta = TextExtent(font, L"Ag").cy;
    const int detalle = 3 * etiqueta;
    place(kIdTableLabel, margen, arriba, ancho - 2 * margen, etiqueta);
    // The list gets what is left between its label and the detail lines, at least 60 px: with top
    // 400, arriba 100, margen 12, a 16-px line and gaps of 6 and 4 px, 400-12-48-6-100-16-4 = 214
    // px.
    const int lista = std::max(px(60), top - margen - detalle - px(6) - arriba - etiqueta - px(4));
    place(kIdReport, margen, arriba + etiqueta + px(4), ancho - 2 * margen, lista);
    place(kIdDetail, margen, arriba + etiqueta + px(4) + lista + px(6), ancho - 2 * margen,
          detalle);
  }
  // Copiar, Guardar informe… and Deshacer on the left; Aceptar on the right.
  int left = margen;
  // A missing button, such as the undo button without xtemp_, is skipped and leaves no gap.
  for (int id : {kIdCopy, kIdSave, kIdUndo, IDOK}) {
    HWND b = GetDlgItem(dialog, id);
    if (b == nullptr) continue;
    const int w = std::max(px(75), static_cast<int>(TextExtent(font, WindowText(b)).cx) + px(16));
    if (id == IDOK) {
      place(id, ancho - margen - w, top, w, boton);
    } else {
      place(id, left, top, w, boton);
      left += w + px(10);
    }
  }
}

namespace {

// The item a row of the list stands for: its index in the report, or a
// heading (-1 - its kind).
struct RowOf {
  int kind;
  int index;  // -1 for the heading
};

// Puts the kind in the bits from 24 up and index + 1 in the low 24, so a heading (index -1) stores
// 0 there; kind 2, index 5 gives 2<<24 | 6.
LPARAM Encode(int kind, int index) {
  return static_cast<LPARAM>(kind) << 24 | static_cast<LPARAM>(index + 1);
}

// Reverses Encode: low bits 6 give index 5, low bits 0 give -1, a heading.
RowOf Decode(LPARAM value) {
  return {static_cast<int>(value >> 24), static_cast<int>(value & 0xFFFFFF) - 1};
}

}  // namespace

// Adds the columns, then for each kind with items a heading row followed by one row per item: the
// first column as the item's text, the others as subitems, and Encode(kind, index) as the row's
// lParam.
void ReportDialog::FillTable() {
  namespace informe = ui::informe;
  for (int c = 0; c < informe::kColumnas; ++c) {
    std::wstring title = Wide(informe::kTitulosColumnas[c]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = title.data();
    // A starting width only; SizeColumns sets the real ones.
    column.cx = 80;
    column.iSubItem = c;
    SendMessageW(table_, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
  int row = 0;
  // Kinds follow kApartados; a kind without items gets no heading.
  for (ItemKind kind : informe::kApartados) {
    const auto items = report_.ItemsOf(kind);
    if (items.empty()) continue;
    std::wstring heading = HeadingText(kind);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row++;
    item.pszText = heading.data();
    item.lParam = Encode(static_cast<int>(kind), -1);
    SendMessageW(table_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (const ReportItem* i : items) {
      // The item's position in report_.items, found from its address, so the row reaches its item
      // again after sorting.
      const int index = static_cast<int>(i - report_.items.data());
      std::wstring first = Wide(informe::CellText(*i, 0));
      LVITEMW cell{};
      cell.mask = LVIF_TEXT | LVIF_PARAM;
      cell.iItem = row;
      cell.pszText = first.data();
      cell.lParam = Encode(static_cast<int>(kind), index);
      // LVM_INSERTITEMW returns the row the item landed at; its subitems are set on that row.
      const int at = static_cast<int>(
          SendMessageW(table_, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&cell)));
      for (int c = 1; c < informe::kColumnas; ++c) {
        std::wstring text = Wide(informe::CellText(*i, c));
        LVITEMW sub{};
        sub.iSubItem = c;
        sub.pszText = text.data();
        SendMessageW(table_, LVM_SETITEMTEXTW, at, reinterpret_cast<LPARAM>(&sub));
      }
      ++row;
    }
  }
}

// Fits the column widths to the list's current client width so that no horizontal scroll bar is
// needed.
void ReportDialog::SizeColumns() {
  if (table_ == nullptr) return;
  namespace informe = ui::informe;
  const UINT dpi = DpiOf(Handle());
  auto px = [dpi](int value) { return Scale(value, dpi); };
  const HFONT font = FontAt(FontMsSansSerif(11), dpi);
  RECT client{};
  GetClientRect(table_, &client);
  const int count = static_cast<int>(SendMessageW(table_, LVM_GETITEMCOUNT, 0, 0));
  // Each cell's widest text, headings aside (they run over the row).
  std::vector<int> widest(informe::kColumnas, 0);
  std::vector<int> titles(informe::kColumnas, 0);
  for (int c = 0; c < informe::kColumnas; ++c) {
    // A column starts at its title's width; titles keeps that as the least a column keeps when
    // room runs short.
    widest[c] = TextExtent(font, Wide(informe::kTitulosColumnas[c])).cx + px(16);
    titles[c] = widest[c];
    for (int r = 0; r < count; ++r) {
      LVITEMW item{};
      item.mask = LVIF_PARAM;
      item.iItem = r;
      SendMessageW(table_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
      const RowOf of = Decode(item.lParam);
      if (of.index < 0) {
        continue;
      }
      widest[c] = std::max<int>(
          widest[c],
          TextExtent(font, Wide(informe::CellText(report_.items[of.index], c))).cx + px(12));
    }
  }
  int used = 0;
  // Columns other than 6 and 7 are capped at kAnchoMaximoDato; used is their sum.
  for (int c = 0; c < informe::kColumnas - 2; ++c) {
    widest[c] = std::min(widest[c], px(informe::kAnchoMaximoDato));
    used += widest[c];
  }
  // Room for a vertical scroll bar, whether it shows yet or not: the columns
  // never need a horizontal one.
  const bool scrolls = (GetWindowLongPtrW(table_, GWL_STYLE) & WS_VSCROLL) != 0;
  const int avail =
      static_cast<int>(client.right) - px(4) - (scrolls ? 0 : GetSystemMetrics(SM_CXVSCROLL));
  const int minText = px(informe::kAnchoMinimoTexto);
  // What happened and why keep at least kAnchoMinimoTexto each: the other
  // columns give up what they have beyond their titles, in proportion.
  const int needs = std::min(widest[6], minText) + minText;
  // Example: avail 600, used 560, minText 150, widest[6] 200: needs is 300, the space 40, so
  // deficit is min(beyond, 260).
  if (avail - used < needs) {
    int beyond = 0;
    for (int c = 0; c < informe::kColumnas - 2; ++c)
      beyond += widest[c] - std::min(widest[c], titles[c]);
    const int deficit = std::min(beyond, needs - (avail - used));
    int total = 0;
    for (int c = 0; c < informe::kColumnas - 2; ++c) {
      const int extra = widest[c] - std::min(widest[c], titles[c]);
      // Each column gives up a share of deficit in proportion to its width beyond its title, the
      // product taken in 64 bits: extras 100 and 300 with deficit 200 lose 50 and 150.
      widest[c] -= static_cast<int>(static_cast<long long>(extra) * deficit / std::max(1, beyond));
      total += widest[c];
    }
    used = total;
  }
  // What happened as wide as it asks while why keeps its share; why takes
  // the rest, the selected item's whole line showing below the list.
  const int rest = std::max(0, avail - used);
  int what = widest[6];
  // Example: rest 400, widest[6] 300, widest[7] 500, minText 150: 400*300/800 = 150, so what is
  // 150 and column 7 gets 250.
  if (widest[6] + widest[7] > rest) {
    what = std::min(widest[6], std::max(std::min(widest[6], minText),
                                        rest * widest[6] / std::max(1, widest[6] + widest[7])));
  }
  // On a narrow screen the two share what there is, rather than scroll.
  if (rest - what < minText) what = std::min(what, std::max(rest - minText, rest / 2));
  widest[6] = what;
  // Column 7 takes the rest, at least 40 px.
  widest[7] = std::max(px(40), rest - what);
  for (int c = 0; c < informe::kColumnas; ++c) {
    SendMessageW(table_, LVM_SETCOLUMNWIDTH, c, widest[c]);
  }
}

// Sorts the items by the clicked column within their groups.
void ReportDialog::Sort(int column) {
  if (table_ == nullptr) return;
  // The same column again reverses the direction; another column starts ascending.
  sortDown_ = column == sortColumn_ ? !sortDown_ : false;
  sortColumn_ = column;
  struct Context {
    const Report* report;
    int column;
    bool down;
  } context{&report_, column, sortDown_};
  SendMessageW(
      table_, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&context),
      reinterpret_cast<LPARAM>(+[](LPARAM a, LPARAM b, LPARAM data) -> int {
        const auto* c = reinterpret_cast<const Context*>(data);
        const RowOf x = Decode(a), y = Decode(b);
        // Each heading stays above its own items.
        if (x.kind != y.kind) return x.kind < y.kind ? -1 : 1;
        // A heading goes before any item of its kind; these checks return before the direction is
        // applied, so groups and headings keep their places when sorting downwards.
        if (x.index < 0 || y.index < 0) return x.index < 0 ? -1 : 1;
        const std::wstring kx = Wide(ui::informe::SortKey(c->report->items[x.index], c->column));
        const std::wstring ky = Wide(ui::informe::SortKey(c->report->items[y.index], c->column));
        int order =
            CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, kx.c_str(), -1, ky.c_str(), -1) -
            CSTR_EQUAL;
        // Equal keys fall back to report order, so the outcome does not depend on the list's
        // current order.
        if (order == 0) order = x.index < y.index ? -1 : 1;
        return c->down ? -order : order;
      }));
  // The header shows which way.
  HWND header = reinterpret_cast<HWND>(SendMessageW(table_, LVM_GETHEADER, 0, 0));
  for (int c = 0; c < ui::informe::kColumnas; ++c) {
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, c, reinterpret_cast<LPARAM>(&item));
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (c == column) item.fmt |= sortDown_ ? HDF_SORTDOWN : HDF_SORTUP;
    SendMessageW(header, HDM_SETITEMW, c, reinterpret_cast<LPARAM>(&item));
  }
}

// Returns the row's lParam, the Encode value FillTable stored.
LPARAM ReportDialog::ParamOf(int row) const {
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  SendMessageW(table_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  return item.lParam;
}

// Custom-draws heading rows: it asks for per-item notifications, leaves item rows to the list, and
// paints each heading itself, skipping the list's own drawing of that row.
LRESULT ReportDialog::DrawHeading(NMLVCUSTOMDRAW& draw) {
  if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  const int row = static_cast<int>(draw.nmcd.dwItemSpec);
  const RowOf of = Decode(ParamOf(row));
  if (of.index >= 0) return CDRF_DODEFAULT;
  // A heading: across the whole row, in bold, on the dialog's colour.
  RECT bounds{};
  // LVM_GETITEMRECT reads from left which rectangle to return, here the whole row's bounds.
  bounds.left = LVIR_BOUNDS;
  SendMessageW(table_, LVM_GETITEMRECT, static_cast<WPARAM>(row),
               reinterpret_cast<LPARAM>(&bounds));
  RECT client{};
  GetClientRect(table_, &client);
  // Widened to the client's right edge, so the band covers the row even when the columns are
  // narrower than the list.
  bounds.right = std::max(bounds.right, client.right);
  FillRect(draw.nmcd.hdc, &bounds, GetSysColorBrush(COLOR_BTNFACE));
  const HFONT font = reinterpret_cast<HFONT>(SendMessageW(table_, WM_GETFONT, 0, 0));
  // A bold copy of the list's font is kept in headingFont_ and remade only when the list's font
  // changes; the destructor deletes the last one.
  if (font != headingBase_ || headingFont_ == nullptr) {
    LOGFONTW look{};
    GetObjectW(font, sizeof(look), &look);
    look.lfWeight = FW_BOLD;
    if (headingFont_ != nullptr) DeleteObject(headingFont_);
    headingFont_ = CreateFontIndirectW(&look);
    headingBase_ = font;
  }
  const HGDIOBJ old = SelectObject(draw.nmcd.hdc, headingFont_);
  SetBkMode(draw.nmcd.hdc, TRANSPARENT);
  SetTextColor(draw.nmcd.hdc, GetSysColor(COLOR_BTNTEXT));
  const std::wstring text = HeadingText(static_cast<ItemKind>(of.kind));
  // Indented by 6 px at the dialog's dpi.
  bounds.left += Scale(6, DpiOf(Handle()));
  DrawTextW(draw.nmcd.hdc, text.c_str(), -1, &bounds,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(draw.nmcd.hdc, old);
  return CDRF_SKIPDEFAULT;
}

// Example: a kind with 3 items reads its heading followed by " (3)".
std::wstring ReportDialog::HeadingText(ItemKind kind) const {
  return Wide(std::string(HeadingOf(kind)) + " (" + std::to_string(report_.ItemsOf(kind).size()) +
              ")");
}

// Puts the selected item's whole line in the detail text; with no selection, or a heading
// selected, the text is emptied.
void ReportDialog::ShowSelected() {
  const int selected = static_cast<int>(
      SendMessageW(table_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  std::wstring text;
  if (selected >= 0) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = selected;
    SendMessageW(table_, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    const RowOf of = Decode(item.lParam);
    if (of.index >= 0) text = Wide(report_.items[of.index].line);
  }
  SetWindowTextW(GetDlgItem(Handle(), kIdDetail), text.c_str());
}

LRESULT ReportDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Only a dialog with a list has a sizable frame, so only then are the controls placed again;
    // the repaint clears what the old layout left.
    case WM_SIZE:
      if (table_ != nullptr) {
        PlaceControls();
        SizeColumns();
        InvalidateRect(Handle(), nullptr, TRUE);
      }
      break;
    case WM_GETMINMAXINFO: {
      // Keeps the list dialog from shrinking below kAnchoMinimo by kAltoMinimo, scaled; while
      // Handle() is not yet set, 96 dpi is used.
      if (table_ == nullptr) break;
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      const UINT dpi = Handle() != nullptr ? DpiOf(Handle()) : 96;
      limits->ptMinTrackSize.x = Scale(ui::informe::kAnchoMinimo, dpi);
      limits->ptMinTrackSize.y = Scale(ui::informe::kAltoMinimo, dpi);
      return 0;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (table_ != nullptr && header->hwndFrom == table_) {
        if (header->code == LVN_COLUMNCLICK) {
          Sort(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
          return 0;
        }
        if (header->code == LVN_ITEMCHANGING) {
          // A heading is not an item: it takes no selection.
          const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
          const bool selects =
              (change->uChanged & LVIF_STATE) != 0 && (change->uNewState & LVIS_SELECTED) != 0;
          // Returning true from LVN_ITEMCHANGING refuses the change, so a heading row cannot
          // become selected.
          return selects && change->iItem >= 0 && Decode(ParamOf(change->iItem)).index < 0;
        }
        if (header->code == LVN_ITEMCHANGED) {
          ShowSelected();
          return 0;
        }
        if (header->code == NM_CUSTOMDRAW) {
          return DrawHeading(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
        }
      }
      break;
    }
    default:
      break;
  }
  // Everything else, WM_CLOSE and WM_COMMAND included, goes to ModalWindow, which calls CloseBox
  // or Command.
  return ModalWindow::HandleMessage(message, wParam, lParam);
}

// Base handling first; then Layout works out the window's size and the column widths again at the
// new dpi.
void ReportDialog::DpiChanged(UINT dpi) {
  ModalWindow::DpiChanged(dpi);
  Layout(dpi);
}

ReportDialog::~ReportDialog() {
  if (headingFont_ != nullptr) DeleteObject(headingFont_);
}

// Focuses Aceptar and beeps, then blocks in the modal loop until Command or the close box calls
// Close.
void ReportDialog::ShowModal() {
  SetFocus(GetDlgItem(Handle(), IDOK));
  MessageBeep(MB_ICONINFORMATION);
  RunModalLoop();
}

// Puts the full report text, with CR LF line ends, on the clipboard as Unicode text; if the
// clipboard cannot be opened nothing happens.
void ReportDialog::Copy() {
  if (!OpenClipboard(Handle())) return;
  EmptyClipboard();
  const std::size_t bytes = (informe_.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory != nullptr) {
    std::copy_n(informe_.c_str(), informe_.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    // After a successful SetClipboardData the clipboard owns the memory; it is freed here only
    // when that call fails.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

// Asks for a file name starting on archivo_, writes the report as a spreadsheet or as text, and
// shows either the error or where it was saved.
void ReportDialog::Guardar() {
  // The same name the Qt program offers: beside the document, named after it.
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring nombre = archivo_.wstring();
  // The name is cut short if needed to leave room for the closing null in the buffer.
  std::copy(nombre.begin(), nombre.begin() + std::min(nombre.size(), file.size() - 1),
            file.begin());
  // "Hoja de cálculo (*.csv)" first, then "Texto (*.txt)".
  std::wstring filtro;
  for (const char* f : {ui::informe::kFiltroHojaDeCalculo, ui::informe::kFiltroTexto}) {
    const std::wstring texto = Wide(f);
    const auto abre = texto.find(L'(');
    // Each entry is the display text, then the pattern between its parentheses, each ended by a
    // null: "Texto (*.txt)" gives "Texto (*.txt)\0*.txt\0"; the extra null after the loop closes
    // the list.
    filtro += texto + L'\0' + texto.substr(abre + 1, texto.size() - abre - 2) + L'\0';
  }
  filtro += L'\0';
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = Handle();
  dialog.lpstrFilter = filtro.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  const std::wstring titulo = Wide(ui::informe::kTituloGuardar);
  dialog.lpstrTitle = titulo.c_str();
  const std::wstring extension = Wide(ui::informe::kExtension);
  // A name typed without an extension gets kExtension.
  dialog.lpstrDefExt = extension.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  CentreOnOwner(dialog);
  if (!GetSaveFileNameW(&dialog)) return;
  const std::filesystem::path elegido(file.data());
  std::wstring ext = elegido.extension().wstring();
  for (wchar_t& c : ext) c = static_cast<wchar_t>(towlower(c));
  // A .txt name is written as text and a .csv one as a spreadsheet, whatever the filter; any other
  // extension follows the filter, index 2 meaning text.
  const ReportFormat formato = ext == L".txt" || (ext != L".csv" && dialog.nFilterIndex == 2)
                                   ? ReportFormat::Text
                                   : ReportFormat::Spreadsheet;
  try {
    // On a thrown error the message is shown and the success notice is skipped.
    WriteFileAtomically(elegido, ReportFileText(report_, formato));
  } catch (const std::exception& e) {
    MessageBoxW(Handle(), Wide(e.what()).c_str(), kApplicationTitle.c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  MessageBoxW(Handle(), Wide(ui::informe::SavedText(Utf8(elegido.wstring()))).c_str(),
              kApplicationTitle.c_str(), MB_OK | MB_ICONINFORMATION);
}

// Undoes the conversion at most once, and only when UndoLastConversion reports success; after a
// failure the button stays enabled for another try.
void ReportDialog::Undo() {
  if (!xtemp_ || deshecha_) return;
  if (!UndoLastConversion(Handle(), *xtemp_)) return;
  // Once: the conversion is no longer there to undo. The focus, if it was
  // on the button, goes to Aceptar.
  deshecha_ = true;
  HWND button = GetDlgItem(Handle(), kIdUndo);
  // Moving the focus first keeps it on an enabled control once the button is disabled.
  if (GetFocus() == button) SetFocus(GetDlgItem(Handle(), IDOK));
  EnableWindow(button, FALSE);
}

// IDCANCEL comes from Escape, IDOK from Enter or Aceptar; both only close, as the close box does
// through CloseBox.
bool ReportDialog::Command(int id, WORD /*code*/) {
  switch (id) {
    case IDOK:
    case IDCANCEL:
      Close();
      return true;
    case kIdCopy:
      Copy();
      return true;
    case kIdSave:
      Guardar();
      return true;
    case kIdUndo:
      Undo();
      return true;
    default:
      return false;
  }
}

}  // namespace velmora::win

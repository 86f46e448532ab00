#pragma once
// Help: "ITACA.chm" beside the program, opened by the HTML Help viewer at a
// topic's context number. Each control may carry a context number (its
// context help id); F1 opens the topic of the control it is pressed on, or of
// its nearest parent that has one.
#include <windows.h>

#include <string>

#include "ayuda/temas_ayuda.h"  // the topics' numbers (IDH_...)

namespace velmora::win {

inline constexpr DWORD kHelpContents = 0;  // the help file's first page
// The window's topic: its own page, if it has one.
inline constexpr DWORD kHelpWindows = IDH_VENTANAS;
inline constexpr DWORD kHelpButtons = IDH_PANELES_Y_BOTONES;  // panels and buttons
inline constexpr DWORD kHelpReport = IDH_INFORME;             // the final report's page
// Each window's own page.
inline constexpr DWORD kHelpMainWindow = IDH_VENTANA_PRINCIPAL;
inline constexpr DWORD kHelpPlantillas = IDH_PLANTILLAS;
inline constexpr DWORD kHelpCursoDestino = IDH_CURSO_DESTINO;
inline constexpr DWORD kHelpPreguntas = IDH_PREGUNTAS;  // the questions' page

void SetHelpContext(HWND window, DWORD context);
// The window's own number, else its nearest parent's (within this program),
// else 0.
DWORD HelpContextOf(HWND window);

// The page of the manual a top-level window has of its own.
void SetWindowTopic(HWND window, DWORD topic);
// What F1 on `window` opens: a context number of its own other than the
// windows' (kHelpWindows) opens that page; anything else, the page of the
// window it is in (as the Qt program does: TopicInWindow).
DWORD HelpTopicOf(HWND window);
// The page of the help file that a topic opens.
std::wstring HelpPage(DWORD topic);

// The outermost window of this program that holds `window`.
HWND OwnTopWindow(HWND window);

// Opens the help file at a topic. A missing file, or a viewer that cannot
// show it, is told in a message box owned by `owner`.
void ShowHelp(HWND owner, DWORD context);

}  // namespace velmora::win

// The Windows desktop program velmora.exe. Tabulix starts it with a verb and
// the handle of its window; on its own it takes no parameters.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "formats/files/file_bytes.h"
#include "formats/i18n/translate.h"
#include "win32/mainform.h"
#include "win32/message_loop.h"

int wmain(int argc, wchar_t* argv[]) {
  velmora::WritesBeyondSizeLimitFail();
  velmora::StartInterfaceLanguage();
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  std::vector<std::wstring> params(argv + 1, argv + argc);
  velmora::win::TMForm mForm(params);
  mForm.Start();
  return velmora::win::RunMessageLoop();
}

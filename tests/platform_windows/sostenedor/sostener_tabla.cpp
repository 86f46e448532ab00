// A stand-in for Tabulix's table engine: holds a table the way it does until
// killed, and says so by creating the file named third.
//   velmora_sostener_tabla compartir-nada TABLA LISTO   (opened sharing nothing)
//   velmora_sostener_tabla rango-dbase TABLA LISTO      (LockFileEx at 0xEFFFFFFE)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) return 2;
  const std::wstring modo = argv[1];
  const bool compartirNada = modo == L"compartir-nada";
  HANDLE tabla = ::CreateFileW(argv[2], GENERIC_READ | GENERIC_WRITE,
                               compartirNada ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (tabla == INVALID_HANDLE_VALUE) return 1;
  if (!compartirNada) {
    OVERLAPPED en{};
    en.Offset = 0xEFFFFFFE;
    if (!::LockFileEx(tabla, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &en))
      return 1;
  }
  HANDLE listo = ::CreateFileW(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  ::CloseHandle(listo);
  ::Sleep(INFINITE);
  return 0;
}

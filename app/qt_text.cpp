/*
 * Converts between QString and the program's byte strings. Code page 1252 and UTF-8 go through the
 * text helpers. Paths use wide strings on Windows and Qt's local file-name encoding on other
 * systems.
 */
#include "app/qt_text.h"

#include <QFile>

#include "formats/text/text.h"

namespace velmora {

QString FromCp(const std::string& cp1252) {
  return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

std::string ToCp(const QString& text) {
  return Utf8ToCp1252(text.toStdString());
}

QString FromUtf8(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

std::filesystem::path ToPath(const QString& path) {
#ifdef Q_OS_WIN
  return std::filesystem::path(path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString FromPath(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
  return QString::fromStdWString(path.wstring());
#else
  return QFile::decodeName(QByteArray::fromStdString(path.string()));
#endif
}

}  // namespace velmora

#pragma once
// The application's title: the title of its information messages.
#include <QString>

#include "ui/version.h"

namespace velmora {

inline const QString kApplicationTitle = QString::fromUtf8(ui::kApplicationTitle);

// Start-up of the application: its title and name, its icon, and the toolkit
// speaking Spanish.
void PrepareApplication();

}  // namespace velmora

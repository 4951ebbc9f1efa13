// Program-wide names of the frame: where the per-user values live.
#pragma once

#include <QString>

namespace frame {

// The per-user store's application and section, set by start-up before anything reads it.
struct RegistryNames
{
    QString appName = QStringLiteral("MERU Investor Software");
    QString section = QStringLiteral("MERU Charting System");
};

RegistryNames& registryNames();

} // namespace frame

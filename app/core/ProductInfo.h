#pragma once

#include <QString>

namespace zo {

// The product's public web site, shown in the about window and in the
// messages that send the user looking for a missing plug-in.
inline const QString kSiteAddress = QStringLiteral("https://zo2.example.org/");

}  // namespace zo

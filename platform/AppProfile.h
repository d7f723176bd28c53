#pragma once
// The program's own settings, kept across runs: an ini file in the user's configuration folder
// under the profile key the application sets at start-up ("<config>/<key>/TarvixPro.ini").
// A missing or unreadable profile reads as empty.
#include <QString>

namespace tarvix::AppProfile {

inline const QString ProfileKey = QStringLiteral("应用程序向导生成的本地应用程序");

QString readString(const QString& section, const QString& key);
void writeString(const QString& section, const QString& key, const QString& value);

} // namespace tarvix::AppProfile

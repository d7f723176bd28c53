#include "platform/AppProfile.h"

#include <QSettings>

namespace tarvix::AppProfile {

namespace {

// Named explicitly, so the profile is the same whatever the application object was told.
QSettings profile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, ProfileKey, QStringLiteral("TarvixPro"));
}

QString entry(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

QString readString(const QString& section, const QString& key)
{
    return profile().value(entry(section, key)).toString();
}

void writeString(const QString& section, const QString& key, const QString& value)
{
    QSettings settings = profile();
    settings.setValue(entry(section, key), value);
}

} // namespace tarvix::AppProfile

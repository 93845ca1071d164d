/*
 * Keeps per-user settings in an INI file that QSettings places under organisation "Fundara" and
 * the application name given with each call. It also provides the user's writable data folder,
 * creating it when missing.
 */
#include "app/ui/QtSettings.h"
#include "workbook/ui/FormRoutines.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace fundara::ui {

namespace {

// Builds a fresh QSettings for each call, so nothing is cached between calls; a Set's value is
// written out when the object is destroyed.
QSettings Store(const std::string& app) {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Fundara"), Q(app));
}

}  // namespace

std::string QtSettingsStore::Get(const std::string& app, const std::string& section,
                                 const std::string& key, const std::string& defaultValue) {
    QSettings s = Store(app);
    s.beginGroup(Q(section));
    // Returns the default when the key is absent from the section.
    return s.value(Q(key), Q(defaultValue)).toString().toStdString();
}

void QtSettingsStore::Set(const std::string& app, const std::string& section,
                          const std::string& key, const std::string& value) {
    QSettings s = Store(app);
    s.beginGroup(Q(section));
    s.setValue(Q(key), Q(value));
}

std::string DataFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // mkpath creates any missing parent folders as well.
    QDir().mkpath(folder);
    return folder.toStdString();
}

}  // namespace fundara::ui

#pragma once
// The per-user settings in an INI file of the user (QSettings, organisation and application
// "Fundara").
#include "app/Shell.h"

namespace fundara::ui {

class QtSettingsStore : public SettingsStore {
public:
    std::string Get(const std::string& app, const std::string& section, const std::string& key,
                    const std::string& defaultValue) override;
    void Set(const std::string& app, const std::string& section, const std::string& key,
             const std::string& value) override;
};

// The per-user data folder (created when missing).
std::string DataFolder();

}  // namespace fundara::ui

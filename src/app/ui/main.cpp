// Fundara: starts the program.
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "analysis/ui/SpringNoticeForms.h"
#include "app/Shell.h"
#include "app/ui/FundaraApplication.h"
#include "app/ui/FundaraWindow.h"
#include "app/ui/QtPlatform.h"
#include "app/ui/QtSettings.h"
#include "app/ui/frmSplash.h"
#include "diagrams/ui/Diagram.h"
#include "report/DesignSections.h"
#include "report/ReportManager.h"
#include "report/ReportView.h"
#include "workbook/common/MainWindowServices.h"
#include "workbook/ui/FormRoutines.h"
#include "workbook/ui/SheetPrinter.h"

namespace {

// Start-up's windows: the splash and the main window.
class Startup : public fundara::StartupUi {
public:
    explicit Startup(fundara::SettingsStore& settings) : settings_(settings) {}
    void ShowSplash() override {
        splash_ = new fundara::ui::frmSplash;
        splash_->setAttribute(Qt::WA_DeleteOnClose);
        fundara::ui::CenterForm(splash_);
        splash_->show();
    }
    void LoadMainWindow() override {
        auto window = std::make_unique<fundara::ui::FundaraWindow>(settings_);
        window_ = window.get();
        // The main window serves the core from now on; it lives until the program ends.
        fundara::setMainWindow(std::unique_ptr<fundara::MainWindowServices>(window.release()));
    }
    void HideSplash() override {
        if (splash_) splash_->move(-20000, splash_->y());
    }
    void ShowMainWindow() override { window_->show(); }
    void UnloadSplash() override {
        if (splash_) splash_->close();
    }

private:
    fundara::SettingsStore& settings_;
    QPointer<fundara::ui::frmSplash> splash_;
    fundara::ui::FundaraWindow* window_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    fundara::ui::FundaraApplication app(argc, argv);
    QApplication::setApplicationName("Fundara");
    QApplication::setOrganizationName("Fundara");
    fundara::ui::InstallQtPlatform();
    fundara::ui::InstallSpringNotices();
    fundara::ui::InstallPlanViewPreview([] { return fundara::shell().AppPath; });
    fundara::setDesignSections(std::make_unique<fundara::AciDesignSections>());
    fundara::InstallReportBuilder();
    fundara::setReportTextWidth(fundara::ui::ShownTextWidth());
    fundara::ui::QtSettingsStore settings;
    Startup startup(settings);
    fundara::StartupMain(startup, settings, fundara::ui::DataFolder());
    // The last wait runs from the event loop, where a command chosen meanwhile (File > Exit
    // included) runs as it would later.
    QTimer::singleShot(0, [&startup] { fundara::StartupFinish(startup); });
    const int rc = QApplication::exec();
    fundara::setMainWindow(nullptr);  // the main window goes before the application object
    return rc;
}

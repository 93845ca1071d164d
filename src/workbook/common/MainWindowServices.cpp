/*
 * Keeps one installed main window in a function-local static, created as a RecordingMainWindow on
 * first use. setMainWindow replaces it, and a reference mainWindow returned earlier then refers to
 * the destroyed object.
 */
#include "workbook/common/MainWindowServices.h"

namespace fundara {
namespace {

std::unique_ptr<MainWindowServices>& installed() {
    static std::unique_ptr<MainWindowServices> services = std::make_unique<RecordingMainWindow>();
    return services;
}

}  // namespace

MainWindowServices& mainWindow() { return *installed(); }

void setMainWindow(std::unique_ptr<MainWindowServices> services) {
    installed() = services ? std::move(services) : std::make_unique<RecordingMainWindow>();
}

}  // namespace fundara

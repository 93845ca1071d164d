// Fundara: starts the program.
#include <QApplication>
#include <QMainWindow>

#include "analysis/ui/SpringNoticeForms.h"
#include "app/ui/QtPlatform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Fundara");
    fundara::ui::InstallQtPlatform();
    fundara::ui::InstallSpringNotices();
    QMainWindow window;
    window.setWindowTitle("Fundara");
    window.resize(900, 650);
    window.show();
    return QApplication::exec();
}

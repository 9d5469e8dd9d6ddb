#include <QApplication>
#include <string>
#include <vector>

#include "app/Startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("LATHPAD");
    QApplication::setOrganizationName("LATHPAD");
    QApplication::setApplicationVersion("1.0.0");
    // Paths are handed to the program as the bytes the system gave them.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return lathpad::RunLathpad(app, arguments);
}

// Pelvane: irrigation scheduling for growers.

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>

#include "app/command_line.h"
#include "core/context.h"
#include "core/data_location.h"
#include "core/screens/all_forms.h"
#include "platform/clock.h"
#include "platform/qt/qt_documents.h"
#include "platform/qt/qt_downloader.h"
#include "platform/qt/qt_messages.h"
#include "platform/qt/qt_printer.h"
#include "platform/qt/qt_screens.h"
#include "version.h"

namespace {

// The program's icon from its resources: the SVG for any size, the drawn PNGs where a size matches.
QIcon programIcon() {
    QIcon icon(":/pelvane/icons/" PELVANE_APP_ID ".svg");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/pelvane/icons/%1/" PELVANE_APP_ID ".png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    // One level of names: the settings are ~/.config/pelvane/pelvane.conf.
    QCoreApplication::setApplicationName("pelvane");
    QCoreApplication::setOrganizationName("pelvane");
    QCoreApplication::setApplicationVersion(PELVANE_VERSION);
    if (std::optional<int> status = pelvane::handleCommandLine(argc, argv)) return *status;

    QApplication app(argc, argv);
    Q_INIT_RESOURCE(pelvane);  // the pictures live in the static screens library
    QGuiApplication::setDesktopFileName(PELVANE_APP_ID);
    QApplication::setWindowIcon(programIcon());
    // The main window hides while a working screen is open; the program ends only by its shut-down.
    QApplication::setQuitOnLastWindowClosed(false);

    pelvane::QtMessages messages;
    pelvane::QtDownloader downloader;  // before the screens: it outlives every window
    pelvane::QtScreens screens;
    pelvane::SystemClock clock;
    pelvane::QtDocuments documents;
    pelvane::QtPrinter printer;
    pelvane::Context ctx(messages, screens, clock);
    ctx.downloader = &downloader;
    ctx.documents = &documents;
    ctx.printer = &printer;
    screens.attach(ctx);
    pelvane::registerAllForms(screens);

    // On first start the default data folder, ~/.local/share/pelvane, is made and seeded from the
    // distributed data: the installed copy, or the source tree's when the program runs from its build folder.
    // A data folder and settings of an earlier version move here first.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QString folder = data + "/pelvane";
    for (auto [from, to] : {std::pair{data + "/Pelvane/Pelvane", folder},
                            std::pair{config + "/Pelvane/Pelvane.conf", config + "/pelvane/pelvane.conf"}})
        if (pelvane::Status moved = pelvane::moveEarlierLocation(from.toStdString(), to.toStdString());
            !moved)
            messages.show(moved.error(), "Data Folder", pelvane::Buttons::Ok, pelvane::Icon::Exclamation);
    auto sources = pelvane::distributedDataFolders(QCoreApplication::applicationDirPath().toStdString(),
                                                   PELVANE_DATA_FROM_BINDIR);
    if (pelvane::Status seeded = pelvane::seedDataFolder(folder.toStdString(), sources); !seeded)
        messages.show(seeded.error(), "Data Folder", pelvane::Buttons::Ok, pelvane::Icon::Exclamation);
    ctx.state.DefaultDataFolder = QDir(folder).absolutePath().toStdString() + "/";

    screens.showModeless("frmPelvane");
    if (screens.programEnded()) return 0;
    return app.exec();
}

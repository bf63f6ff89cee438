// Pelvane: irrigation scheduling for growers.

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

#include "core/context.h"
#include "core/data_location.h"
#include "core/screens/all_forms.h"
#include "platform/clock.h"
#include "platform/qt/look.h"
#include "platform/qt/qt_downloader.h"
#include "platform/qt/qt_messages.h"
#include "platform/qt/qt_screens.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(pelvane);  // the pictures live in the static screens library
    QApplication::setApplicationName("Pelvane");
    QApplication::setOrganizationName("Pelvane");
    QApplication::setApplicationVersion(PELVANE_VERSION);
    // The main window hides while a working screen is open; the program ends only by its shut-down.
    QApplication::setQuitOnLastWindowClosed(false);
    pelvane::pinStandardPalette();

    pelvane::QtMessages messages;
    pelvane::QtDownloader downloader;  // before the screens: it outlives every window
    pelvane::QtScreens screens;
    pelvane::SystemClock clock;
    pelvane::Context ctx(messages, screens, clock);
    ctx.downloader = &downloader;
    screens.attach(ctx);
    pelvane::registerAllForms(screens);

    // On first start the default data folder is made and seeded from the distributed data: the
    // installed copy, or the source tree's when the program runs from its build folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    std::vector<std::filesystem::path> sources{PELVANE_INSTALLED_DATA_DIR, PELVANE_SOURCE_DATA_DIR};
    if (pelvane::Status seeded = pelvane::seedDataFolder(folder.toStdString(), sources); !seeded)
        messages.show(seeded.error(), "Data Folder", pelvane::Buttons::Ok, pelvane::Icon::Exclamation);
    ctx.state.DefaultDataFolder = QDir(folder).absolutePath().toStdString() + "/";

    screens.showModeless("frmPelvane");
    if (screens.programEnded()) return 0;
    return app.exec();
}

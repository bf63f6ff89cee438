#include "platform/qt/qt_documents.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

namespace pelvane {

QtDocuments::~QtDocuments() {
    // No answer after this: the screen that asked may be gone. An opener still running is ended; the
    // application it started, if any, is its own process and stays.
    for (QProcess* p : openers.findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        p->disconnect();
        p->kill();
        p->waitForFinished(1000);
    }
}

void QtDocuments::open(const std::filesystem::path& file, std::function<void(bool opened)> done) {
    const QString path = QFileInfo(QString::fromStdString(file.string())).absoluteFilePath();
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty()) {
        done(QDesktopServices::openUrl(QUrl::fromLocalFile(path)));
        return;
    }
    auto* p = new QProcess(&openers);
    p->setProgram(opener);
    p->setArguments({path});
    // What the opener says goes where the program's own output goes; it needs no input.
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    p->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(p, &QProcess::finished, p, [p, done](int code, QProcess::ExitStatus status) {
        p->deleteLater();
        done(status == QProcess::NormalExit && code == 0);
    });
    // A start that fails gives no finished signal.
    QObject::connect(p, &QProcess::errorOccurred, p, [p, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        p->deleteLater();
        done(false);
    });
    p->start();
}

}  // namespace pelvane

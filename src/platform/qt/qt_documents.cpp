#include "platform/qt/qt_documents.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace pelvane {

bool QtDocuments::open(const std::filesystem::path& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace pelvane

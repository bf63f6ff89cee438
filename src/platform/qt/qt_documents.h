#pragma once
// Documents on Qt. Where the desktop has xdg-open, it runs as a child process and its exit status is the
// answer (QDesktopServices starts it detached and reports success whatever becomes of it); elsewhere
// QDesktopServices answers.

#include <QObject>

#include "platform/documents.h"

namespace pelvane {

class QtDocuments : public Documents {
public:
    ~QtDocuments() override;
    void open(const std::filesystem::path& file, std::function<void(bool opened)> done) override;

private:
    QObject openers;  // the parent of the xdg-open processes still running
};

}  // namespace pelvane

#include "support/qt/ui.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

namespace pelvane::test {

QWidget* control(QWidget& window, const char* name) {
    auto* w = window.findChild<QWidget*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "No control named " << name << " in " << window.objectName().toStdString();
    return w;
}

static void ensureShown(QWidget& window) {
    if (!window.isVisible()) window.show();
    window.activateWindow();
    (void)QTest::qWaitForWindowExposed(&window, 1000);
}

void click(QWidget& window, const char* name) {
    QWidget* w = control(window, name);
    if (!w) return;
    ensureShown(window);
    // Through the window, as the window system delivers a person's click.
    QWidget* top = w->window();
    QPoint at = w->mapTo(top, w->rect().center());
    if (QWindow* handle = top->windowHandle())
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, at);
    else
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

void moveFocus(QWidget& window, const char* name) {
    click(window, name);
}

void typeInto(QWidget& window, const char* name, const QString& text) {
    auto* box = control<QLineEdit>(window, name);
    if (!box) return;
    click(window, name);
    if (QApplication::focusWidget() != box) return;  // the focus was refused elsewhere
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

void pressTab() {
    QWidget* w = QApplication::focusWidget();
    if (!w) return;
    if (QWindow* handle = w->window()->windowHandle())
        QTest::keyClick(handle, Qt::Key_Tab);
    else
        QTest::keyClick(w, Qt::Key_Tab);
}

void trigger(QWidget& window, const char* actionName) {
    auto* a = window.findChild<QAction*>(QString::fromLatin1(actionName));
    if (!a) {
        ADD_FAILURE() << "No menu entry named " << actionName;
        return;
    }
    a->trigger();
}

QString textOf(QWidget& window, const char* name) {
    QWidget* w = control(window, name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (w) return w->property("text").toString();
    return {};
}

ScreenContext::ScreenContext() {
    screens.attach(ctx);
    screens.scriptedOnly = true;
    ctx.state.DataFolder = folder.withSeparator();
}

void boxesTakeTheFocus(FakeMessages& messages) {
    messages.whileShown = [](std::string_view text) {
        QMessageBox box(QMessageBox::NoIcon, "Pelvane",
                        QString::fromUtf8(text.data(), qsizetype(text.size())));
        box.setWindowModality(Qt::ApplicationModal);  // as its exec() makes it
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box, 1000));
        box.hide();
    };
}

void saveScreenshot(QWidget& window, const std::string& fileName) {
    // A run under a font configuration of its own (the DejaVu-only and no-Noto runs) keeps its pictures
    // apart: they show other faces, and the runs go side by side, so one file would be written by both.
    QString folder = "screenshots";
    const QString fonts = qEnvironmentVariable("FONTCONFIG_FILE");
    if (!fonts.isEmpty()) folder += "/" + QFileInfo(fonts).completeBaseName();
    QDir().mkpath(folder);
    window.grab().save(folder + "/" + QString::fromStdString(fileName));
}

}  // namespace pelvane::test

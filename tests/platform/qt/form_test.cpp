// The window life cycle and the Validate behaviour, on a small window of the test's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/form.h"
#include "support/qt/ui.h"

namespace pelvane {
namespace {

class frmProbe : public Form {
public:
    static constexpr const char* kName = "frmProbe";
    explicit frmProbe(Context& c) : Form(c, kName) {
        auto* layout = new QVBoxLayout(this);
        txtA = new QLineEdit(this);
        txtA->setObjectName("txtA");
        txtB = new QLineEdit(this);
        txtB->setObjectName("txtB");
        cmd_OK = new QPushButton("OK", this);
        cmd_OK->setObjectName("cmd_OK");
        layout->addWidget(txtA);
        layout->addWidget(txtB);
        layout->addWidget(cmd_OK);
        setValidateHandler(txtA, [this] {
            ++validations;
            return txtA->text() != "bad";
        });
        connect(cmd_OK, &QPushButton::clicked, this, [this] { ++okClicks; });
    }
    void Form_Load() override { ++loads; }
    void Form_Activate() override { ++activations; }
    void Form_QueryUnload(bool& cancel) override { cancel = refuseUnload; }
    void Form_Unload(bool&) override { ++unloads; }

    QLineEdit* txtA;
    QLineEdit* txtB;
    QPushButton* cmd_OK;
    int loads = 0, activations = 0, unloads = 0, validations = 0, okClicks = 0;
    bool refuseUnload = false;
};

class FormTest : public ::testing::Test {
protected:
    FormTest() { s.screens.registerForm<frmProbe>(); }
    frmProbe& probe() { return s.screens.get<frmProbe>(); }
    test::ScreenContext s;
};

TEST_F(FormTest, RefusedValueKeepsFocusSelectsTextAndSwallowsTheClick) {
    s.screens.showModeless(frmProbe::kName);
    frmProbe& f = probe();
    test::typeInto(f, "txtA", "bad");
    test::click(f, "cmd_OK");
    EXPECT_EQ(f.okClicks, 0);
    EXPECT_EQ(QApplication::focusWidget(), f.txtA);
    EXPECT_EQ(f.txtA->selectedText(), "bad");

    test::pressTab();
    EXPECT_EQ(QApplication::focusWidget(), f.txtA) << "Tab must not leave a refused box either";

    test::typeInto(f, "txtA", "good");
    test::click(f, "cmd_OK");
    EXPECT_EQ(f.okClicks, 1);
    EXPECT_EQ(QApplication::focusWidget(), f.cmd_OK);
}

TEST_F(FormTest, ValidationRunsOnlyWhenTheFocusLeavesTheBox) {
    s.screens.showModeless(frmProbe::kName);
    frmProbe& f = probe();
    test::typeInto(f, "txtB", "anything");
    int leftA = f.validations;  // the window opened with the focus in txtA
    test::click(f, "cmd_OK");
    EXPECT_EQ(f.validations, leftA) << "leaving a box without a handler validates nothing";
    test::typeInto(f, "txtA", "x");
    test::click(f, "txtA");  // clicking inside the same box moves nothing
    EXPECT_EQ(f.validations, leftA);
    test::moveFocus(f, "txtB");
    EXPECT_EQ(f.validations, leftA + 1);
    EXPECT_EQ(QApplication::focusWidget(), f.txtB);
}

TEST_F(FormTest, LoadOnceActivateOnEachShowUnloadAndReload) {
    EXPECT_FALSE(s.screens.isLoaded(frmProbe::kName));
    s.screens.unload(frmProbe::kName);  // not loaded: nothing happens
    frmProbe& f = probe();              // access loads
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.activations, 0);
    s.screens.showModeless(frmProbe::kName);
    s.screens.hide(frmProbe::kName);
    s.screens.showModeless(frmProbe::kName);
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.activations, 2);

    f.refuseUnload = true;
    f.close();  // the close box asks QueryUnload, which refuses
    EXPECT_TRUE(s.screens.isLoaded(frmProbe::kName));
    EXPECT_EQ(f.unloads, 0);

    f.refuseUnload = false;
    f.close();
    EXPECT_FALSE(s.screens.isLoaded(frmProbe::kName));
    EXPECT_EQ(f.unloads, 1);
    EXPECT_FALSE(f.isVisible());

    frmProbe& again = probe();  // a fresh window with its own Load
    EXPECT_EQ(again.loads, 1);
}

TEST_F(FormTest, ModalShowingRunsTheScriptAndEndsHidden) {
    bool ran = false;
    s.screens.onModal(frmProbe::kName, [&](Form& f) {
        ran = true;
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.windowModality(), Qt::ApplicationModal);
    });
    s.screens.showModal(frmProbe::kName);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(s.screens.isLoaded(frmProbe::kName));
    EXPECT_FALSE(probe().isVisible());
}

TEST_F(FormTest, UnregisteredWindowsAreNeverShown) {
    s.screens.showModal("frmNothing");
    s.screens.showModeless("frmNothing");
    EXPECT_FALSE(s.screens.isLoaded("frmNothing"));
    EXPECT_TRUE(s.screens.unscriptedModals.empty());
}

}  // namespace
}  // namespace pelvane

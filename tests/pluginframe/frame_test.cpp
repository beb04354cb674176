#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include "../support/GuiTestApp.h"
#include "DialogHandle.h"
#include "PluginHelp.h"
#include "PropertyDialog.h"
#include "zo/Dialogs.h"

using namespace zo::frame;

namespace {

struct RecordingStarter : ProcessStarter {
    bool succeeds = true;
    std::vector<std::pair<QString, QStringList>> started;
    bool startDetached(const QString& program, const QStringList& arguments) override {
        started.emplace_back(program, arguments);
        return succeeds;
    }
};

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Help : ::testing::Test {
    Help() {
        setProcessStarter(starter);
        zo::setDialogs(scripted);
    }
    ~Help() override {
        setProcessStarter(nullptr);
        zo::setDialogs(nullptr);
        setTextEditor(QString());
    }
    std::shared_ptr<RecordingStarter> starter = std::make_shared<RecordingStarter>();
    std::shared_ptr<zo::ScriptedDialogs> scripted = std::make_shared<zo::ScriptedDialogs>();
};

const char anchorInThisProgram = 0;

}  // namespace

TEST(PropertyDialog, TopStripWithAndWithoutSliders) {
    PropertyDialog with({.caption = "Talbrino Prova 1.0", .topMost = true});
    ZoSlide* energia = with.addSlider(QStringLiteral("Energia"), 1000);
    with.addSlider(QStringLiteral("Morsi"), 200);
    ASSERT_NE(with.presetBox(), nullptr);
    EXPECT_EQ(with.presetBox()->currentText(), QStringLiteral("Predefinito"));
    EXPECT_EQ(with.presetBox()->count(), 0);
    EXPECT_EQ(with.okButton()->text(), QStringLiteral("Ok"));
    EXPECT_EQ(with.helpButton()->text(), QStringLiteral("?"));
    EXPECT_EQ(with.windowTitle(), QStringLiteral("Talbrino Prova 1.0"));
    EXPECT_EQ(with.sliderCount(), 2);
    EXPECT_EQ(with.slider(0), energia);
    EXPECT_EQ(energia->Text(), QStringLiteral("Energia"));
    EXPECT_EQ(energia->Max, 1000);
    EXPECT_EQ(with.slider(1)->Max, 200);

    const Qt::WindowFlags f = with.windowFlags();
    EXPECT_TRUE(f & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(with.isModal());
    with.present();
    EXPECT_EQ(with.minimumSize(), with.maximumSize());  // fixed size

    PropertyDialog without({.caption = "Talbrino Muro 1.0", .withSliders = false});
    EXPECT_EQ(without.presetBox(), nullptr);
    EXPECT_EQ(without.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(without.helpButton()->text(), QStringLiteral("Help"));
    EXPECT_FALSE(without.windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST(PropertyDialog, OkHidesAndClosesOrOnlyHides) {
    QPointer<PropertyDialog> closing = new PropertyDialog({.ok = OkAction::HideAndClose});
    closing->present();
    closing->okButton()->click();
    flushDeletes();
    EXPECT_TRUE(closing.isNull());

    QPointer<PropertyDialog> hiding = new PropertyDialog({.ok = OkAction::HideOnly});
    hiding->present();
    hiding->okButton()->click();
    flushDeletes();
    ASSERT_FALSE(hiding.isNull());
    EXPECT_FALSE(hiding->isVisible());
    // The close box unloads every dialog.
    hiding->present();
    hiding->close();
    flushDeletes();
    EXPECT_TRUE(hiding.isNull());
}

TEST(DialogHandle, LoadsOnceReloadsAfterCloseAndGoesWithItsOwner) {
    QPointer<PropertyDialog> first;
    int made = 0;
    auto make = [&] {
        ++made;
        return new PropertyDialog({});
    };
    {
        DialogHandle<PropertyDialog> ciao;
        EXPECT_EQ(ciao.loaded(), nullptr);
        first = ciao.load(make);
        EXPECT_EQ(ciao.load(make), first.data());
        EXPECT_EQ(made, 1);
        first->present();
        first->close();
        flushDeletes();
        EXPECT_EQ(ciao.loaded(), nullptr);
        QPointer<PropertyDialog> second = ciao.load(make);
        EXPECT_EQ(made, 2);
        first = second;
    }
    EXPECT_TRUE(first.isNull());
}

TEST_F(Help, StartsTheEditorWithTheHelpFile) {
    const QString file = QStringLiteral("/nessuna/cartella/Talbrino_Prova.Txt");  // need not exist
    PropertyDialog d({.helpFile = file});
    d.helpButton()->click();
    ASSERT_EQ(starter->started.size(), 1u);
    EXPECT_EQ(starter->started[0].first, defaultTextEditor());
    EXPECT_EQ(starter->started[0].second, QStringList{file});
    EXPECT_TRUE(scripted->messages.empty());

    setTextEditor(QStringLiteral("mousepad"));
    showHelp(file);
    EXPECT_EQ(starter->started.back().first, QStringLiteral("mousepad"));
}

TEST_F(Help, TellsTheUserWhenNoEditorStarts) {
    starter->succeeds = false;
    PropertyDialog d({.helpFile = "Talbrino_Prova.Txt", .withSliders = false});
    d.helpButton()->click();
    ASSERT_EQ(scripted->messages.size(), 1u);
    EXPECT_EQ(scripted->messages[0].text,
              QStringLiteral("Non è disponibile Help per questa macchina"));
    EXPECT_EQ(scripted->messages[0].title, QStringLiteral("Attenzione!"));
    EXPECT_EQ(scripted->messages[0].buttons, zo::Buttons::Ok);
}

TEST_F(Help, RealStarterNeverUsesAShell) {
    setProcessStarter(nullptr);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // A file name full of shell syntax reaches the program as one argument.
    const QString odd = dir.filePath("a b; touch preso $(id) `id` | cat");
    setTextEditor(QStringLiteral("touch"));
    showHelp(odd);
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(odd) && t.elapsed() < 10000) QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(odd));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(odd).fileName()});
    EXPECT_TRUE(scripted->messages.empty());

    setTextEditor(dir.filePath("nessun-editor"));
    showHelp(odd);
    ASSERT_EQ(scripted->messages.size(), 1u);
    EXPECT_EQ(scripted->messages[0].title, QStringLiteral("Attenzione!"));
}

TEST(PluginHelp, HelpFileLiesBesideTheLibrary) {
    EXPECT_EQ(defaultTextEditor(), QStringLiteral("xdg-open"));
    EXPECT_EQ(textEditor(), defaultTextEditor());
    EXPECT_EQ(helpFileOf(&anchorInThisProgram, QStringLiteral("Talbrino_Moto")),
              QDir(QCoreApplication::applicationDirPath()).filePath("Talbrino_Moto.Txt"));
    EXPECT_EQ(QDir(libraryFolderOf(reinterpret_cast<const void*>(&showHelp))).canonicalPath(),
              QDir(QStringLiteral(ZO_PROGRAM_DIR)).canonicalPath());
}

#include "data/listnames.h"
#include "dataeditors/clnames.h"

#include "frame/settings.h"
#include "platform/savelock.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/usersettings.h"
#include "support/holdingchild.h"
#include "support/testframe.h"

#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>

using namespace data;
using platform::dialogLog;
using platform::MsgAnswer;
using platform::script;

namespace {

// The frame the window lives in; the program's own frame is not part of this library.
using testsupport::TestFrame;

// A per-user store of the test's own, so "nothing stored" means nothing stored.
class ListNames : public ::testing::Test
{
protected:
    void SetUp() override
    {
        had_ = qEnvironmentVariableIsSet("LUMO_REGISTRY_DIR");
        old_ = qgetenv("LUMO_REGISTRY_DIR");
        qputenv("LUMO_REGISTRY_DIR", QFile::encodeName(dir_.path()));
        platform::formInstance<TestFrame>();
        dialogLog().clear();
        script().clear();
    }
    void TearDown() override
    {
        CLNames& window = CLNames::instance();
        if (window.isLoaded()) {
            if (window.changed()) {
                script().answer(MsgAnswer::No);
            }
            window.unload();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::setSaveLockPassOverForTests(std::nullopt);
        if (had_) {
            qputenv("LUMO_REGISTRY_DIR", old_);
        } else {
            qunsetenv("LUMO_REGISTRY_DIR");
        }
        EXPECT_TRUE(script().empty());
    }

    // The stored value, or "(none)".
    static QString stored(const QString& name)
    {
        const frame::RegistryNames& names = frame::registryNames();
        return platform::getSetting(names.appName, names.section, name, QStringLiteral("(none)"));
    }

    QTemporaryDir dir_;
    bool had_ = false;
    QByteArray old_;
};

} // namespace

TEST_F(ListNames, NamesAndDefaultsFollowThePickerOrder)
{
    const QStringList names = readSubListNames();
    ASSERT_EQ(names.size(), ChartListCount);
    EXPECT_EQ(names[0], "Chart List A");
    EXPECT_EQ(names[7], "Chart List H");
    EXPECT_EQ(names[8], "Chart List J"); // no list I
    EXPECT_EQ(names[9], "Chart List K");
    EXPECT_EQ(subListValueName(8), "SubListJ");

    frame::SaveSetting(QStringLiteral("SubListD"), QStringLiteral("  as stored  "));
    EXPECT_EQ(readSubListNames()[3], "  as stored  "); // read exactly, not trimmed
}

TEST_F(ListNames, OpeningShowsTheDefaultsAndSaveWritesThem)
{
    CLNames& window = CLNames::instance();
    window.show();
    EXPECT_EQ(window.caption(), "Rename Chart Lists");
    EXPECT_EQ(window.window()->parentWidget()->parentWidget(),
              static_cast<QWidget*>(platform::Form::mdiFrame()->mdiArea()));
    EXPECT_EQ(window.left(), 0);
    EXPECT_EQ(window.top(), 0);
    EXPECT_EQ(window.Label1[8]->text(), "List J");
    EXPECT_EQ(window.Text1[0]->text(), "Chart List A");
    EXPECT_EQ(window.Text1[9]->text(), "Chart List K");
    EXPECT_EQ(window.Text1[4]->maxLength(), 20);
    EXPECT_FALSE(window.changed()); // filling the boxes is no change
    EXPECT_EQ(stored("SubListA"), "(none)");

    window.Command1[0]->press();
    EXPECT_FALSE(window.isLoaded());
    EXPECT_TRUE(dialogLog().empty()); // nothing asked
    for (int i = 0; i < ChartListCount; ++i) {
        EXPECT_EQ(stored(subListValueName(i)), defaultSubListName(i));
    }
}

TEST_F(ListNames, SaveTrimsNamesAndGivesAnEmptiedNameItsDefault)
{
    CLNames& window = CLNames::instance();
    window.show();
    window.Text1[2]->setText(QStringLiteral("  Banks  "));
    window.Text1[8]->setText(QString());
    window.Text1[9]->setText(QStringLiteral("    "));
    EXPECT_TRUE(window.changed());
    window.Command1[0]->press();

    EXPECT_EQ(stored("SubListC"), "Banks");
    EXPECT_EQ(stored("SubListJ"), "Chart List J");
    EXPECT_EQ(stored("SubListK"), "Chart List K");
    EXPECT_EQ(readSubListNames()[2], "Banks"); // the next picker shows it at position 2
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(ListNames, ClosingWithAChangedNameAsks)
{
    struct Case
    {
        const char* how;
        MsgAnswer answer;
        const char* expected;
    };
    const Case cases[] = {
        {"Cancel", MsgAnswer::No, "(none)"},
        {"Cancel", MsgAnswer::Yes, "Miners"},
        {"close box", MsgAnswer::No, "(none)"},
        {"frame", MsgAnswer::Yes, "Miners"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.how << (c.answer == MsgAnswer::Yes ? " Yes" : " No"));
        QTemporaryDir store;
        qputenv("LUMO_REGISTRY_DIR", QFile::encodeName(store.path()));
        dialogLog().clear();
        CLNames& window = CLNames::instance();
        window.show();
        window.Text1[0]->setText(QStringLiteral("Miners"));
        script().answer(c.answer);
        const QString how = QString::fromLatin1(c.how);
        if (how == "Cancel") {
            window.Command1[1]->press();
        } else if (how == "close box") {
            window.window()->close();
        } else {
            platform::Form::mdiFrame()->unload();
        }
        EXPECT_FALSE(window.isLoaded());
        ASSERT_EQ(dialogLog().size(), 1u);
        EXPECT_EQ(dialogLog()[0].text, "Save changes ?");
        EXPECT_EQ(dialogLog()[0].title, "Sub-List Names");
        EXPECT_EQ(dialogLog()[0].buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(stored("SubListA"), c.expected);
        EXPECT_EQ(stored("SubListB"), c.answer == MsgAnswer::Yes ? "Chart List B" : "(none)");
    }

    // Unchanged: closes without a word.
    dialogLog().clear();
    CLNames::instance().show();
    CLNames::instance().Command1[1]->press();
    EXPECT_TRUE(dialogLog().empty());
}

TEST_F(ListNames, ALongerStoredNameIsShownInFullAndKept)
{
    const QString longName = QStringLiteral("A name of twenty-six chars");
    frame::SaveSetting(QStringLiteral("SubListE"), longName);
    CLNames& window = CLNames::instance();
    window.show();
    EXPECT_EQ(window.Text1[4]->text(), longName);
    window.Command1[0]->press();
    EXPECT_EQ(stored("SubListE"), longName);
}

TEST_F(ListNames, ASaveBesideAHolderThatKeepsTheStoresLockWaitsForItOnce)
{
    // Another copy of Lumo holds the store's lock and keeps it (stopped in a debugger, say). Save
    // stores ten names: it waits for that holder once, not once a name, and so does nothing after
    // it while the holder keeps the lock; every name is stored. A holder is passed over here at
    // once rather than after 30 s, and the waits are counted.
    platform::setSaveLockPassOverForTests(std::chrono::milliseconds(0));
    const QByteArray lock = QFile::encodeName(dir_.path() + "/.lumo-settings-lock");
    const int start = platform::saveLockWaitsPassedOver();
    CLNames& window = CLNames::instance();
    {
        testsupport::HoldingChild holder([&] {
            static std::unique_ptr<platform::SaveLock> held;
            held = std::make_unique<platform::SaveLock>(dir_.path());
            return held->held() ? 'y' : 'n';
        });
        ASSERT_EQ(holder.answer(), 'y');
        window.show();
        window.Text1[1]->setText(QStringLiteral("Bond Funds"));
        window.Command1[0]->press();
        EXPECT_FALSE(window.isLoaded());
        EXPECT_EQ(platform::saveLockWaitsPassedOver() - start, 1);
        EXPECT_EQ(stored("SubListA"), "Chart List A");
        EXPECT_EQ(stored("SubListB"), "Bond Funds");
        EXPECT_EQ(stored("SubListK"), "Chart List K");

        // Closed with a changed name and saved: the same holder is not waited for again.
        window.show();
        window.Text1[2]->setText(QStringLiteral("Miners"));
        script().answer(MsgAnswer::Yes);
        window.window()->close();
        EXPECT_FALSE(window.isLoaded());
        EXPECT_EQ(platform::saveLockWaitsPassedOver() - start, 1);
        EXPECT_EQ(stored("SubListC"), "Miners");
    }

    // The holder has let go: the next Save takes the lock, which stamps its file anew (dated a
    // day back here, so that the new stamp differs however coarse the clock's steps).
    const timespec dated[2] = {{::time(nullptr) - 86400, 0}, {::time(nullptr) - 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, lock.constData(), dated, 0), 0);
    window.show();
    window.Text1[3]->setText(QStringLiteral("Oil and Gas"));
    window.Command1[0]->press();
    EXPECT_EQ(platform::saveLockWaitsPassedOver() - start, 1);
    struct stat st = {};
    ASSERT_EQ(::stat(lock.constData(), &st), 0);
    EXPECT_NE(st.st_mtim.tv_sec, dated[0].tv_sec) << "the Save did not take the lock";
    EXPECT_EQ(stored("SubListB"), "Bond Funds");
    EXPECT_EQ(stored("SubListD"), "Oil and Gas");
}

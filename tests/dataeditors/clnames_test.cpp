#include "data/listnames.h"
#include "dataeditors/clnames.h"

#include "frame/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/usersettings.h"
#include "support/testframe.h"

#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

// The fixture of the tests of the name file and chart list windows: a data folder, a Windows
// folder (meru.ini) and a per-user store of the test's own, a frame for the child windows, the
// program-wide groups reset around each test, and byte-level writers of the name file and the
// chart lists. Every code is an invented one.
#pragma once

#include "data/current.h"
#include "data/records.h"
#include "frame/folders.h"
#include "frame/framestate.h"
#include "frame/runstate.h"
#include "frame/settings.h"
#include "frame/taskbox.h"
#include "frame/taskcancel.h"
#include "frame/yestoall.h"
#include "platform/paths.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/runtime.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include "listbytes.h"
#include "support/testframe.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace datatest {

// The frame the child windows live in; the program's own frame is not part of this library.
using testsupport::TestFrame;

using listbytes::Entries;
using listbytes::listBytes;

// The entries of a list box as it shows them.
inline QStringList entries(const platform::ListBox& box)
{
    QStringList all;
    for (int i = 0; i < box.listCount(); ++i) {
        all.append(box.list(i));
    }
    return all;
}

inline data::NameRecord security(const QString& code, qint16 category = 1, qint16 type = 4)
{
    data::NameRecord r;
    r.Code = code;
    r.RecordType = type;
    r.Category = category;
    r.Name = code + QStringLiteral(" HOLDINGS");
    r.IndustryClass = QStringLiteral("000");
    r.GicsCode = QStringLiteral("0000");
    r.Reserved = 0.05f;
    return r;
}

class DataFolderTest : public ::testing::Test
{
protected:
    DataFolderTest()
        : windows_("LUMO_WINDOWS_DIR", root_.path() + QStringLiteral("/windows/")),
          registry_("LUMO_REGISTRY_DIR", root_.path() + QStringLiteral("/registry/"))
    {
        QDir().mkpath(folder());
        savedFolders_ = frame::folders();
        frame::folders().ChtDataPath = folder();
        data::current() = {};
        frame::frameState() = {};
        frame::runState() = {};
        frame::TaskCancel() = false;
        platform::formInstance<TestFrame>();
        platform::dialogLog().clear();
        platform::script().clear();
        platform::resetBeepCount();
        platform::clearPathCache();
    }
    ~DataFolderTest() override
    {
        for (platform::Form* form : {static_cast<platform::Form*>(&frame::TaskBox::instance()),
                                     static_cast<platform::Form*>(&frame::YesToAll::instance())}) {
            if (form->isLoaded()) {
                form->unload();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(platform::script().empty());
        platform::script().clear();
        frame::folders() = savedFolders_;
        data::current() = {};
        frame::frameState() = {};
        platform::setScreenMousePointer(platform::PointerDefault);
    }

    // Closes a window the test left open; the derived fixture answers its questions first.
    static void closeWindow(platform::Form& form)
    {
        if (form.isLoaded()) {
            form.unload();
        }
    }

    QString folder() const { return root_.path() + QStringLiteral("/data/"); }
    QString path(const QString& name) const { return folder() + name; }
    QString list(char letter) const { return path(data::chartListFileName(QLatin1Char(letter))); }

    void names(std::initializer_list<const char*> codes)
    {
        std::vector<data::NameRecord> records;
        for (const char* code : codes) {
            records.push_back(security(QString::fromLatin1(code)));
        }
        data::rewriteRecords(path(QStringLiteral("Names.dat")), records);
    }
    void priceFiles(std::initializer_list<const char*> fileNames)
    {
        for (const char* name : fileNames) {
            testutil::writeBytes(path(QString::fromLatin1(name)));
        }
    }
    std::vector<data::NameRecord> nameFile() const
    {
        return data::readAllRecords<data::NameRecord>(path(QStringLiteral("Names.dat")));
    }
    QStringList nameCodes() const
    {
        QStringList codes;
        for (const data::NameRecord& r : nameFile()) {
            codes.append(r.Code.trimmed());
        }
        return codes;
    }
    static QString ini(const char* section, const char* key)
    {
        return frame::ReadIni(QString::fromLatin1(section), QString::fromLatin1(key));
    }
    static void writeIni(const char* section, const char* key, const QString& value)
    {
        qint16 written = 0;
        frame::WriteIni(QString::fromLatin1(section), QString::fromLatin1(key), value, written);
    }

private:
    QTemporaryDir root_;
    testutil::EnvOverride windows_;
    testutil::EnvOverride registry_;
    frame::Folders savedFolders_;
};

} // namespace datatest

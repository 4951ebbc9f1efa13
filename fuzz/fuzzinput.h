// What the fuzz targets share: one input split into the parts a target feeds its reader, files
// in a scratch folder of the run's own, and the check that stops the run when a promise of the
// code under test is broken.
//
// An input's parts are separated by a line "%%" ("\n%%\n"), so the seeds stay readable text;
// parts the input does not reach are empty.
#pragma once

#include "platform/codepage.h"
#include "platform/errors.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace fuzzinput {

// The first `count` parts of the input (see above); the last one takes the rest.
inline std::vector<QByteArray> split(const uint8_t* data, size_t size, std::size_t count)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray separator("\n%%\n");
    std::vector<QByteArray> parts;
    qsizetype from = 0;
    while (parts.size() + 1 < count) {
        const qsizetype at = input.indexOf(separator, from);
        if (at < 0) {
            break;
        }
        parts.push_back(input.mid(from, at - from));
        from = at + separator.size();
    }
    parts.push_back(input.mid(from));
    parts.resize(count);
    return parts;
}

// A part as text, read as the files hold text.
inline QString text(const QByteArray& part)
{
    return platform::fromCp1252(part);
}

// A folder of the run's own, ending with "/", removed when the run ends.
inline const QString& scratchFolder()
{
    static QTemporaryDir dir;
    static const QString folder = dir.path() + QLatin1Char('/');
    return folder;
}

// Writes `bytes` as the whole file `name` of the scratch folder; its path.
inline QString writeScratch(const QString& name, const QByteArray& bytes)
{
    const QString path = scratchFolder() + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// Ends the run as a crash, naming the broken promise, when `ok` is false.
inline void require(bool ok, const char* promise)
{
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

// Runs a step that may raise one of the runtime's errors, as its callers expect; any other
// failure (a crash, a sanitizer report) ends the run.
template <typename Step> void mayRaise(Step step)
{
    try {
        step();
    } catch (const platform::RuntimeError&) {
    }
}

// The value whose bytes stand at `at` in `bytes`, as the machine holds it (NaNs, infinities and
// extremes included); 0 when the bytes do not reach that far.
template <typename T> T rawNumber(const QByteArray& bytes, qsizetype at)
{
    T value{};
    if (bytes.size() >= at + qsizetype(sizeof(T))) {
        std::memcpy(&value, bytes.constData() + at, sizeof(T));
    }
    return value;
}

} // namespace fuzzinput

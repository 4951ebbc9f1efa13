// Chart list files written by hand, for the tests that check what is written to them.
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <utility>
#include <vector>

namespace listbytes {

using Entries = std::vector<std::pair<qint16, const char*>>;

// List entries encoded by hand: a little-endian record number, then the code padded to 6.
inline QByteArray listBytes(const Entries& entries)
{
    QByteArray bytes;
    for (const auto& [number, code] : entries) {
        char no[2];
        qToLittleEndian<qint16>(number, no);
        bytes += QByteArray(no, 2) + QByteArray(code).leftJustified(6, ' ');
    }
    return bytes;
}

} // namespace listbytes
